#pragma once

#include "store/PhotoDecoder.h"

#include <QToolButton>

class QMimeData;

namespace adrelo {

// The editor's photo: shows a preview, and takes a picture from a file
// (its menu's Choose), a drop or the clipboard; Remove clears it. Every
// picture goes through PhotoDecoder; one it refuses is named in a message
// and the photo stays as it was.
class PhotoButton : public QToolButton {
    Q_OBJECT
public:
    explicit PhotoButton(QWidget* parent = nullptr);

    // The stored photo of the contact being edited (null: none).
    void load(const ContactPhoto& photo);
    const ContactPhoto& photo() const { return m_photo; }
    bool changed() const { return m_changed; }

    // The picture in a file, as Choose and a dropped file take it; false,
    // with a message, when it was not taken.
    bool takeFile(const QString& path);
    bool takeMimeData(const QMimeData& data);
    void remove();

    QAction* ActionPhotoChoose = nullptr;
    QAction* ActionPhotoPaste = nullptr;
    QAction* ActionPhotoRemove = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void choose();
    bool take(const QByteArray& bytes);
    void showPreview();

    ContactPhoto m_photo;
    bool m_changed = false;
};

} // namespace adrelo
