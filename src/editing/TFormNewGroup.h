#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace adrelo {

class TFormMain;

// The new-group dialog. Created once at start, hidden, and reused; what it
// holds after Cancel is shown again the next time.
class TFormNewGroup : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewGroup(QWidget* parent = nullptr);

    TFormMain* mainForm() const;

    QCheckBox* CheckBusiness = nullptr;
    QLineEdit* EditGroupName = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

public slots:
    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace adrelo
