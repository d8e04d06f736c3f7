#include "PhoneChooser.h"

#include "CallHost.h"
#include "ChooserFrame.h"
#include "LinkLabel.h"
#include "PhoneNumber.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/GuardedConnect.h"

#include <QGroupBox>
#include <QLabel>

namespace adrelo {

namespace {
constexpr int kMargin = 8;
constexpr int kTitleLeft = 16;
constexpr int kNumberLeft = 96;
constexpr int kFirstRowTop = 26;
constexpr int kRowStep = 28;
constexpr int kUpperHeight = 96;

QLabel* rowTitle(QGroupBox* box, const char* name, const char* text, int top) {
    auto* label = new QLabel(QString::fromLatin1(text), box);
    label->setObjectName(QString::fromLatin1(name));
    label->move(kTitleLeft, top);
    label->adjustSize();
    return label;
}
} // namespace

PhoneChooser::PhoneChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSkype"));
    setWindowTitle(QStringLiteral("Select Phone"));
    ChooserFrame::setUp(*this, QSize(464, 243));

    const int boxWidth = width() - 2 * kMargin;
    sGroupBox1 = new QGroupBox(QStringLiteral("Personal"), this);
    sGroupBox1->setObjectName(QStringLiteral("sGroupBox1"));
    sGroupBox1->setGeometry(kMargin, kMargin, boxWidth, kUpperHeight);
    const int lowerTop = 2 * kMargin + kUpperHeight;
    sGroupBox2 = new QGroupBox(QStringLiteral("Business"), this);
    sGroupBox2->setObjectName(QStringLiteral("sGroupBox2"));
    sGroupBox2->setGeometry(kMargin, lowerTop, boxWidth, height() - lowerTop - kMargin);

    auto number = [&](QGroupBox* box, QLabel* title, const char* name,
                      void (PhoneChooser::*onClick)()) {
        auto* label = new LinkLabel(LinkLabel::Look::Clickable, box);
        label->setObjectName(QString::fromLatin1(name));
        label->setMaximumWidth(boxWidth - kNumberLeft - kMargin);
        label->move(kNumberLeft, title->y());
        label->setField(box->title() + QLatin1Char(' ') + title->text());
        connectGuarded(label, &LinkLabel::clicked, this, onClick);
        return label;
    };
    sLabel1 = rowTitle(sGroupBox1, "sLabel1", "Phone", kFirstRowTop);
    LabelPersonalPhone =
        number(sGroupBox1, sLabel1, "LabelPersonalPhone", &PhoneChooser::LabelPersonalPhoneClick);
    sLabel2 = rowTitle(sGroupBox1, "sLabel2", "Mobile", kFirstRowTop + kRowStep);
    LabelPersonalMobile =
        number(sGroupBox1, sLabel2, "LabelPersonalMobile", &PhoneChooser::LabelPersonalMobileClick);
    sLabel3 = rowTitle(sGroupBox2, "sLabel3", "Phone 1", kFirstRowTop);
    LabelBusinessPhone1 =
        number(sGroupBox2, sLabel3, "LabelBusinessPhone1", &PhoneChooser::LabelBusinessPhone1Click);
    sLabel4 = rowTitle(sGroupBox2, "sLabel4", "Phone 2", kFirstRowTop + kRowStep);
    LabelBusinessPhone2 =
        number(sGroupBox2, sLabel4, "LabelBusinessPhone2", &PhoneChooser::LabelBusinessPhone2Click);
    sLabel5 = rowTitle(sGroupBox2, "sLabel5", "Mobile", kFirstRowTop + 2 * kRowStep);
    LabelBusinessMobile =
        number(sGroupBox2, sLabel5, "LabelBusinessMobile", &PhoneChooser::LabelBusinessMobileClick);
}

void PhoneChooser::showModalFor(CallHost& host) {
    m_host = &host;
    exec();
}

void PhoneChooser::showEvent(QShowEvent* event) {
    ChooserFrame::centreOnScreen(*this);
    FormShow();
    QDialog::showEvent(event);
}

void PhoneChooser::FormShow() {
    if (!m_host) return;
    const TableCursor& table = m_host->callee();
    LabelPersonalPhone->setCaption(table.text(fieldName(Field::PersonalHomePhone)));
    LabelPersonalMobile->setCaption(table.text(fieldName(Field::PersonalMobilePhone)));
    LabelBusinessPhone1->setCaption(table.text(fieldName(Field::BusinessPhone1)));
    LabelBusinessPhone2->setCaption(table.text(fieldName(Field::BusinessPhone2)));
    LabelBusinessMobile->setCaption(table.text(fieldName(Field::BusinessMobile)));
    // Enter calls the first number there is, never the one shown last time.
    for (LinkLabel* number : {LabelPersonalPhone, LabelPersonalMobile, LabelBusinessPhone1,
                              LabelBusinessPhone2, LabelBusinessMobile})
        if (!number->isEmpty()) {
            number->setFocus();
            break;
        }
}

void PhoneChooser::LabelPersonalPhoneClick() {
    pick(Field::PersonalHomePhone);
}

void PhoneChooser::LabelPersonalMobileClick() {
    pick(Field::PersonalMobilePhone);
}

void PhoneChooser::LabelBusinessPhone1Click() {
    pick(Field::BusinessPhone1);
}

void PhoneChooser::LabelBusinessPhone2Click() {
    pick(Field::BusinessPhone2);
}

void PhoneChooser::LabelBusinessMobileClick() {
    pick(Field::BusinessMobile);
}

void PhoneChooser::pick(Field number) {
    // An empty number is never dialled: that would call the code alone.
    if (m_host && !m_host->callee().text(fieldName(number)).trimmed().isEmpty()) {
        const TableCursor& table = m_host->callee();
        const Field code = ContactFields::callingCode(ContactFields::info(number).side);
        m_host->setNumSkipe(PhoneNumber::ComposeNumSkipe(table.text(fieldName(code)),
                                                         table.text(fieldName(number))));
        CallNow();
    }
    close();
}

void PhoneChooser::CallNow() {
    if (!m_host) return;
    try {
        m_host->CallSkype();
    } catch (...) {
        // Failures of the telephony layer are not reported.
    }
}

} // namespace adrelo
