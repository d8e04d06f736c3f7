/*
 * Builds the phone chooser: two frames hold five rows, and each row has a title, a clickable
 * number and that number's international form in a muted colour. Each showing refills the rows
 * from the host's current contact and puts the focus on the first number that is offered. A
 * completed click composes a dial target from that number, the calling code of its side and, for
 * business phone 1 only, the extension. If the target is dialable, it is handed to the host and a
 * call is asked for; the dialog then closes. Filling and dialling both do nothing until
 * showModalFor has set a host.
 */
#include "PhoneChooser.h"

#include "CallHost.h"
#include "ChooserFrame.h"
#include "LinkLabel.h"
#include "PhoneNumber.h"
#include "contacts/PhoneNumberService.h"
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
// The numbers' column leaves room for their international forms.
constexpr int kNumberWidth = 196;
// The international column starts at 96 + 196 + 4 = 296, beside the widest number.
constexpr int kIntlLeft = kNumberLeft + kNumberWidth + 4;

// The title is sized to its text, and the number and international labels in the same row take
// their position from it.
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
    // The lower frame starts at 8 + 96 + 8 = 112. With the designed 243 height it is 243 − 112 − 8
    // = 123 tall.
    const int lowerTop = 2 * kMargin + kUpperHeight;
    sGroupBox2 = new QGroupBox(QStringLiteral("Business"), this);
    sGroupBox2->setObjectName(QStringLiteral("sGroupBox2"));
    sGroupBox2->setGeometry(kMargin, lowerTop, boxWidth, height() - lowerTop - kMargin);

    auto international = [&](QGroupBox* box, QLabel* title, const char* name) {
        auto* label = new QLabel(box);
        label->setObjectName(QString::fromLatin1(name));
        // For a 448-wide frame this label is 448 − 296 − 8 = 144 wide, at the title's height.
        label->setGeometry(kIntlLeft, title->y(), boxWidth - kIntlLeft - kMargin, title->height());
        // The placeholder colour sets the international form apart from the clickable number.
        label->setForegroundRole(QPalette::PlaceholderText);
        return label;
    };
    auto number = [&](QGroupBox* box, QLabel* title, const char* name,
                      void (PhoneChooser::*onClick)()) {
        auto* label = new LinkLabel(LinkLabel::Look::Clickable, box);
        label->setObjectName(QString::fromLatin1(name));
        label->setMaximumWidth(kNumberWidth);
        label->move(kNumberLeft, title->y());
        // The accessible description joins the frame and row titles, e.g. "Business Phone 1".
        label->setField(box->title() + QLatin1Char(' ') + title->text());
        // Only a completed click (released over the number) dials; a bare press does not.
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
    LabelPersonalPhoneIntl = international(sGroupBox1, sLabel1, "LabelPersonalPhoneIntl");
    LabelPersonalMobileIntl = international(sGroupBox1, sLabel2, "LabelPersonalMobileIntl");
    LabelBusinessPhone1Intl = international(sGroupBox2, sLabel3, "LabelBusinessPhone1Intl");
    LabelBusinessPhone2Intl = international(sGroupBox2, sLabel4, "LabelBusinessPhone2Intl");
    LabelBusinessMobileIntl = international(sGroupBox2, sLabel5, "LabelBusinessMobileIntl");
}

void PhoneChooser::showModalFor(CallHost& host) {
    // The host is stored before exec, because exec shows the dialog, and showEvent fills the rows
    // from this host. The pointer stays set after the dialog closes.
    m_host = &host;
    exec();
}

void PhoneChooser::showEvent(QShowEvent* event) {
    ChooserFrame::centreOnScreen(*this);
    // Filling happens at every showing, so each call of showModalFor shows the host's contact as
    // it is now.
    FormShow();
    QDialog::showEvent(event);
}

void PhoneChooser::FormShow() {
    // Without a host the rows keep whatever they showed before.
    if (!m_host) return;
    fill(LabelPersonalPhone, LabelPersonalPhoneIntl, Field::PersonalHomePhone);
    fill(LabelPersonalMobile, LabelPersonalMobileIntl, Field::PersonalMobilePhone);
    fill(LabelBusinessPhone1, LabelBusinessPhone1Intl, Field::BusinessPhone1);
    fill(LabelBusinessPhone2, LabelBusinessPhone2Intl, Field::BusinessPhone2);
    fill(LabelBusinessMobile, LabelBusinessMobileIntl, Field::BusinessMobile);
    // Enter calls the first number there is, never the one shown last time.
    for (LinkLabel* number : {LabelPersonalPhone, LabelPersonalMobile, LabelBusinessPhone1,
                              LabelBusinessPhone2, LabelBusinessMobile})
        if (!number->isEmpty()) {
            // Labels without a caption are inert and take no focus, so the first one with a
            // caption gets it.
            number->setFocus();
            break;
        }
}

void PhoneChooser::fill(LinkLabel* label, QLabel* international, Field number) {
    // The number's stored text and its side's calling code are read from the host's current
    // contact.
    const TableCursor& table = m_host->callee();
    const QString stored = table.text(fieldName(number));
    // A number without a digit has nothing to dial: it is not offered.
    const PhoneFacts facts = PhoneNumberService::facts(
        table.text(fieldName(ContactFields::callingCode(ContactFields::info(number).side))),
        stored);
    // No target is set here, so an emptied caption leaves the label empty: it takes no Tab focus,
    // and mouse and keys do nothing on it.
    label->setCaption(facts.dial.isEmpty() ? QString() : stored);
    // The international form is shown whether or not the number is offered.
    international->setText(facts.display);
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
    if (m_host) {
        const TableCursor& table = m_host->callee();
        // The calling code belongs to the number's side, Personal or Business.
        const Field code = ContactFields::callingCode(ContactFields::info(number).side);
        const QString target = PhoneNumber::ComposeNumSkipe(
            table.text(fieldName(code)), table.text(fieldName(number)),
            number == Field::BusinessPhone1 ? table.text(fieldName(Field::BusinessExt))
                                            : QString());
        // An empty number is never dialled: that would call the code alone.
        if (PhoneNumber::isDialable(target)) {
            // The host receives the target first, and CallNow then has it placed through the
            // host's CallSkype.
            m_host->setNumSkipe(target);
            CallNow();
        }
    }
    // The chooser closes in every case, even with no host or nothing to dial.
    close();
}

void PhoneChooser::CallNow() {
    if (!m_host) return;
    // Any exception from the host's call is caught here and dropped.
    try {
        m_host->CallSkype();
    } catch (...) {
        // Failures of the telephony layer are not reported.
    }
}

} // namespace adrelo
