#pragma once

#include "ContactExport.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

namespace adrelo {

// Which contacts to export, and in which format.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Scope { All, Group, Shown };
    struct Choice {
        Scope scope = Scope::All;
        ContactExport::Format format = ContactExport::Format::VCard40;
    };

    explicit ExportDialog(QWidget* parent = nullptr);

    // `group` empty: no group is chosen, so that choice is not offered.
    std::optional<Choice> choose(const QString& group, int shownCount, int allCount);

private:
    QRadioButton* m_all;
    QRadioButton* m_group;
    QRadioButton* m_shown;
    QComboBox* m_format;
    QLabel* m_photoNote;
};

} // namespace adrelo
