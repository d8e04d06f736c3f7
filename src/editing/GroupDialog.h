#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace adrelo {

// The new-group dialog. Created once at start, hidden, and reused; what it
// holds after Cancel is shown again the next time.
class GroupDialog : public QDialog {
    Q_OBJECT
public:
    explicit GroupDialog(QWidget* parent = nullptr);

    // False keeps the dialog open with what was typed.
    using AddGroup = std::function<bool(const QString& name, bool business)>;

    // Shows the dialog modally; its Ok hands the name and kind to addGroup,
    // and the dialog closes once that has gone through.
    void ask(AddGroup addGroup);

    QCheckBox* CheckBusiness = nullptr;
    QLineEdit* EditGroupName = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

public slots:
    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AddGroup m_addGroup;
};

} // namespace adrelo
