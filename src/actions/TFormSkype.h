#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;

namespace adrelo {

class LinkLabel;
class TFormMain;

// The phone number chooser. Created once at start, hidden, and reused; its
// numbers are refilled from the main window's current contact at every showing.
class TFormSkype : public QDialog {
    Q_OBJECT
public:
    explicit TFormSkype(QWidget* parent = nullptr);

    // Shows the chooser modally for the contact on which `main`'s Table stands.
    void showModalFor(TFormMain& main);

    QGroupBox* sGroupBox1 = nullptr;
    QLabel* sLabel1 = nullptr;
    LinkLabel* LabelPersonalPhone = nullptr;
    QLabel* sLabel2 = nullptr;
    LinkLabel* LabelPersonalMobile = nullptr;
    QGroupBox* sGroupBox2 = nullptr;
    QLabel* sLabel3 = nullptr;
    LinkLabel* LabelBusinessPhone1 = nullptr;
    QLabel* sLabel4 = nullptr;
    LinkLabel* LabelBusinessPhone2 = nullptr;
    QLabel* sLabel5 = nullptr;
    LinkLabel* LabelBusinessMobile = nullptr;

public slots:
    void FormShow();
    void LabelPersonalPhoneClick();
    void LabelPersonalMobileClick();
    void LabelBusinessPhone1Click();
    void LabelBusinessPhone2Click();
    void LabelBusinessMobileClick();
    // Runs the main window's CallSkype; whatever fails in it is dropped unseen.
    void CallNow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick(const char* numberField, const char* codeField);

    TFormMain* m_main = nullptr;
};

} // namespace adrelo
