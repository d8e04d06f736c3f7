#pragma once

#include <QLabel>

namespace adrelo {

class LinkOpener;

// A label that acts on the mouse: its target goes to the opener when the
// button goes down on it, and a completed click (released over it) is
// signalled, so a chooser can close after the link has been handed on.
// From the keyboard it is reached by Tab and followed by Enter or Space; a
// screen reader meets it as a link named by its text, described by its field.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    enum class Look {
        Link,     // bold and underlined, plain while the pointer is over it
        Clickable // bold
    };
    explicit LinkLabel(Look look, QWidget* parent = nullptr);

    // The text given (line breaks CR LF included); it shows cut to the
    // label's maximum width, whole in the tooltip.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // What the link is, e.g. "Personal Phone": its accessible description.
    void setField(const QString& field);
    // The text handed to the opener; an empty target opens nothing.
    QString target() const { return m_target; }
    void setTarget(const QString& target) { m_target = target; }
    void setLinkOpener(LinkOpener* opener) { m_opener = opener; }
    // What a press and release over the label do, at once. An empty link
    // (neither caption nor target, as a missing phone number) is no link: it
    // does nothing, by mouse or keyboard.
    void activate();
    bool isEmpty() const;

signals:
    void pressed();
    // The opener handed the target nowhere: no program is set up for it.
    void notOpened(const QString& target);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void follow();
    void applyLook(bool pointerOver);
    void updateAccessibleName();
    void showCaption();

    Look m_look;
    QString m_caption;
    QString m_target;
    QString m_field;
    LinkOpener* m_opener = nullptr;
    bool m_buttonDown = false;
};

} // namespace adrelo
