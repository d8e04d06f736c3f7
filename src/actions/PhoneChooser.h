#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;

namespace adrelo {

enum class Field : int;

class CallHost;
class LinkLabel;

// The phone number chooser. Created once at start, hidden, and reused; its
// numbers are refilled from the main window's current contact at every showing.
class PhoneChooser : public QDialog {
    Q_OBJECT
public:
    explicit PhoneChooser(QWidget* parent = nullptr);

    // Shows the chooser modally for the host's contact.
    void showModalFor(CallHost& host);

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
    // Beside each number, its international form ("+44 20 7946 0000").
    QLabel* LabelPersonalPhoneIntl = nullptr;
    QLabel* LabelPersonalMobileIntl = nullptr;
    QLabel* LabelBusinessPhone1Intl = nullptr;
    QLabel* LabelBusinessPhone2Intl = nullptr;
    QLabel* LabelBusinessMobileIntl = nullptr;

public slots:
    void FormShow();
    void LabelPersonalPhoneClick();
    void LabelPersonalMobileClick();
    void LabelBusinessPhone1Click();
    void LabelBusinessPhone2Click();
    void LabelBusinessMobileClick();
    // Runs the host's CallSkype; whatever fails in it is dropped unseen.
    void CallNow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Dials a phone field with its side's calling code.
    void pick(Field number);
    // A number's label and the international form beside it.
    void fill(LinkLabel* label, QLabel* international, Field number);

    CallHost* m_host = nullptr;
};

} // namespace adrelo
