/*
 * The contact editor dialog, laid out in code and working on the current row of the contact list's
 * table cursor. Most line edits are registered with m_binder under their field name, so FormShow
 * loads them from the row and ButtonSaveClick stores them back. The phone code boxes, the group
 * box and the birthday are read and written by hand, because they can hold a value outside their
 * list or a null. edit must supply the list before the dialog shows, since FormShow and every
 * button reach the cursor through m_list. The dialog closes only through leave, which Save and
 * Cancel call after posting or cancelling the row.
 */
#include "TFormNewEditContact.h"

#include "EditingRules.h"
#include "PhoneCodeList.h"
#include "contacts/ContactList.h"
#include "store/DateValue.h"
#include "store/TableCursor.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace adrelo {

namespace {

// Designed client size; the fixed size set in the constructor is never smaller than this.
constexpr int kClientWidth = 723;
constexpr int kClientHeight = 461;
// Keeps the extension edit narrow beside Phone 1.
constexpr int kNarrowWidth = 90;

// Fields read and written directly by this dialog rather than through the binder.
const QString kPersonalPhoneCode = QStringLiteral("PersonalPhoneCode");
const QString kBusinessPhoneCode = QStringLiteral("BusinessPhoneCode");
const QString kCategorieName = QStringLiteral("CategorieName");
const QString kBirthday = QStringLiteral("Birthday");

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The label is placed in the buddy's parent and named "Label" plus the field; as buddy, its access
// key moves focus to the control.
QLabel* label(const QString& field, const QString& caption, QWidget* buddy) {
    auto* text = new QLabel(caption, buddy->parentWidget());
    text->setObjectName(QStringLiteral("Label") + field);
    text->setBuddy(buddy);
    return text;
}

// One labelled row of a frame's grid: label in column 0, the control across
// the remaining three columns.
void addRow(QGridLayout& grid, const QString& field, const QString& caption, QWidget* control) {
    // Appends the row below those already in the grid, so rows appear in call order.
    const int row = grid.rowCount();
    grid.addWidget(label(field, caption, control), row, 0);
    grid.addWidget(control, row, 1, 1, 3);
}

// Two narrow labelled controls side by side.
void addPair(QGridLayout& grid, const QString& field1, const QString& caption1, QWidget* control1,
             const QString& field2, const QString& caption2, QWidget* control2) {
    const int row = grid.rowCount();
    grid.addWidget(label(field1, caption1, control1), row, 0);
    grid.addWidget(control1, row, 1);
    grid.addWidget(label(field2, caption2, control2), row, 2, Qt::AlignRight);
    grid.addWidget(control2, row, 3);
}

// The control columns 1 and 3 share any spare width; the label columns 0 and 2 keep their natural
// width.
QGridLayout* frameGrid(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

} // namespace

TFormNewEditContact::TFormNewEditContact(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewEditContact"));
    setWindowTitle(QStringLiteral("New / Edit Contact"));
    // No close box: the dialog is left through Save or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* top = new QHBoxLayout;
    top->addWidget(buildNameFrame(), 3);
    top->addWidget(buildGroupFrame(), 2);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildPersonalTab(), QStringLiteral("Personal"));
    PageControl->addTab(buildBusinessTab(), QStringLiteral("Business"));
    PageControl->addTab(buildNotesTab(), QStringLiteral("Notes"));
    PageControl->addTab(buildBirthdayTab(), QStringLiteral("Birthday"));

    ButtonAdd = new QPushButton(QStringLiteral("Add another contact"), this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonSave = new QPushButton(QStringLiteral("Save"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // With no button becoming the default on focus, Enter in a field does not press Save, Add or
    // Cancel.
    for (QPushButton* button : {ButtonAdd, ButtonSave, ButtonCancel})
        button->setAutoDefault(false);
    connectGuarded(ButtonAdd, &QPushButton::clicked, this, &TFormNewEditContact::ButtonAddClick);
    connectGuarded(ButtonSave, &QPushButton::clicked, this, &TFormNewEditContact::ButtonSaveClick);
    connectGuarded(ButtonCancel, &QPushButton::clicked, this,
                   &TFormNewEditContact::ButtonCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    // Not resizable: the designed size, or more when the system font needs it.
    const QSize hint = sizeHint();
    // If the hint is 700 by 500, the dialog becomes 723 by 500.
    setFixedSize(qMax(kClientWidth, hint.width()), qMax(kClientHeight, hint.height()));
    // Runs after every build step, because it uses the code boxes, m_digitEdits and PageControl
    // those steps create.
    FormCreate();
}

void TFormNewEditContact::edit(ContactList& list, const QStringList& groups) {
    // Set before exec, because the show event that exec triggers runs FormShow, which reads the
    // cursor through m_list.
    m_list = &list;
    m_groups = groups;
    exec();
}

TableCursor& TFormNewEditContact::table() const {
    return m_list->table();
}

QLineEdit* TFormNewEditContact::boundEdit(const QString& field) {
    auto* edit = new QLineEdit(this);
    // capTextLengths strips this four-letter "Edit" prefix to find the field, so the name must
    // keep this form.
    edit->setObjectName(QStringLiteral("Edit") + field);
    m_binder.bind(
        field, [edit] { return edit->text(); },
        [edit](const QString& text) { edit->setText(text); });
    // Collected only so capTextLengths can cap their lengths.
    m_boundEdits << edit;
    return edit;
}

QComboBox* TFormNewEditContact::codeBox(const QString& name, bool editable) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(editable);
    // Typed text never becomes an item, so a box holds the list's entries plus at most the one
    // stored entry showStoredCode adds; dropStoredEntry relies on that count.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->addItems(PhoneCodeList::entries());
    return box;
}

QWidget* TFormNewEditContact::buildNameFrame() {
    QGroupBox* box = frame(QStringLiteral("GroupBoxName"), QStringLiteral("Name"), this);
    auto* grid = new QGridLayout(box);
    EditFirstname = boundEdit(QStringLiteral("Firstname"));
    EditLastname = boundEdit(QStringLiteral("Lastname"));
    grid->addWidget(label(QStringLiteral("Firstname"), QStringLiteral("First"), EditFirstname), 0,
                    0);
    grid->addWidget(EditFirstname, 0, 1);
    grid->addWidget(label(QStringLiteral("Lastname"), QStringLiteral("Last "), EditLastname), 0, 2);
    grid->addWidget(EditLastname, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* TFormNewEditContact::buildGroupFrame() {
    QGroupBox* box = frame(QStringLiteral("GroupBoxGroup"), QStringLiteral("Group"), this);
    auto* layout = new QHBoxLayout(box);
    ComboCategorie = new QComboBox(box);
    ComboCategorie->setObjectName(QStringLiteral("ComboCategorie"));
    ComboCategorie->setEditable(false);
    layout->addWidget(ComboCategorie);
    return box;
}

QWidget* TFormNewEditContact::buildPersonalTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetPersonal"));

    QGroupBox* phones =
        frame(QStringLiteral("GroupBoxPersonalPhones"), QStringLiteral("Phones"), page);
    QGridLayout* phoneGrid = frameGrid(phones);
    // The personal box accepts list entries only; the business box below is editable and takes any
    // typed code.
    ComboPersonalPhoneCode = codeBox(QStringLiteral("ComboPersonalPhoneCode"), false);
    EditPersonalHomePhone = boundEdit(QStringLiteral("PersonalHomePhone"));
    EditPersonalMobilePhone = boundEdit(QStringLiteral("PersonalMobilePhone"));
    addRow(*phoneGrid, kPersonalPhoneCode, QStringLiteral("Country Phone Code"),
           ComboPersonalPhoneCode);
    addRow(*phoneGrid, QStringLiteral("PersonalHomePhone"), QStringLiteral("Home"),
           EditPersonalHomePhone);
    addRow(*phoneGrid, QStringLiteral("PersonalMobilePhone"), QStringLiteral("Mobile"),
           EditPersonalMobilePhone);

    QGroupBox* internet =
        frame(QStringLiteral("GroupBoxPersonalInternet"), QStringLiteral("Internet"), page);
    QGridLayout* netGrid = frameGrid(internet);
    EditPersonalEmail1 = boundEdit(QStringLiteral("PersonalEmail1"));
    EditPersonalEmail2 = boundEdit(QStringLiteral("PersonalEmail2"));
    EditPersonalWebPage = boundEdit(QStringLiteral("PersonalWebPage"));
    addRow(*netGrid, QStringLiteral("PersonalEmail1"), QStringLiteral("EMail"), EditPersonalEmail1);
    addRow(*netGrid, QStringLiteral("PersonalEmail2"), QStringLiteral("Add Email"),
           EditPersonalEmail2);
    addRow(*netGrid, QStringLiteral("PersonalWebPage"), QStringLiteral("WebPage"),
           EditPersonalWebPage);

    QGroupBox* address =
        frame(QStringLiteral("GroupBoxPersonalAddress"), QStringLiteral("Address"), page);
    QGridLayout* addressGrid = frameGrid(address);
    EditPersonalAddress1 = boundEdit(QStringLiteral("PersonalAddress1"));
    EditPersonalAddress2 = boundEdit(QStringLiteral("PersonalAddress2"));
    EditPersonalCity = boundEdit(QStringLiteral("PersonalCity"));
    EditPersonalState = boundEdit(QStringLiteral("PersonalState"));
    EditPersonalZip = boundEdit(QStringLiteral("PersonalZip"));
    EditPersonalCountry = boundEdit(QStringLiteral("PersonalCountry"));
    addRow(*addressGrid, QStringLiteral("PersonalAddress1"), QStringLiteral("Address "),
           EditPersonalAddress1);
    addRow(*addressGrid, QStringLiteral("PersonalAddress2"), QStringLiteral(" "),
           EditPersonalAddress2);
    // Its caption is blank on screen; a screen reader still says what it is.
    EditPersonalAddress2->setAccessibleName(tr("Address, second line"));
    addRow(*addressGrid, QStringLiteral("PersonalCity"), QStringLiteral("City"), EditPersonalCity);
    addPair(*addressGrid, QStringLiteral("PersonalState"), QStringLiteral("State/Province"),
            EditPersonalState, QStringLiteral("PersonalZip"), QStringLiteral("Zip/Postal CODE"),
            EditPersonalZip);
    addRow(*addressGrid, QStringLiteral("PersonalCountry"), QStringLiteral("Country"),
           EditPersonalCountry);
    // An empty stretching row under the last one keeps the address rows packed at the top.
    addressGrid->setRowStretch(addressGrid->rowCount(), 1);

    // These edits get the key filter and the insert filter in FormCreate.
    m_digitEdits << EditPersonalHomePhone << EditPersonalMobilePhone;

    auto* left = new QVBoxLayout;
    left->addWidget(phones);
    left->addWidget(internet);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(address, 1);
    return page;
}

QWidget* TFormNewEditContact::buildBusinessTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBusiness"));

    QGroupBox* phones =
        frame(QStringLiteral("GroupBoxBusinessPhones"), QStringLiteral("Phones"), page);
    QGridLayout* phoneGrid = frameGrid(phones);
    ComboBusinessPhoneCode = codeBox(QStringLiteral("ComboBusinessPhoneCode"), true);
    EditBusinessPhone1 = boundEdit(QStringLiteral("BusinessPhone1"));
    EditBusinessExt = boundEdit(QStringLiteral("BusinessExt"));
    EditBusinessPhone2 = boundEdit(QStringLiteral("BusinessPhone2"));
    EditBusinessMobile = boundEdit(QStringLiteral("BusinessMobile"));
    EditBusinessFax = boundEdit(QStringLiteral("BusinessFax"));
    EditBusinessExt->setMaximumWidth(kNarrowWidth);
    addRow(*phoneGrid, kBusinessPhoneCode, QStringLiteral("Country Phone Code"),
           ComboBusinessPhoneCode);
    {
        const int row = phoneGrid->rowCount();
        phoneGrid->addWidget(
            label(QStringLiteral("BusinessPhone1"), QStringLiteral("Phone 1"), EditBusinessPhone1),
            row, 0);
        phoneGrid->addWidget(EditBusinessPhone1, row, 1);
        phoneGrid->addWidget(
            label(QStringLiteral("BusinessExt"), QStringLiteral("Ext_"), EditBusinessExt), row, 2,
            Qt::AlignRight);
        phoneGrid->addWidget(EditBusinessExt, row, 3);
    }
    addRow(*phoneGrid, QStringLiteral("BusinessPhone2"), QStringLiteral("Phone 2"),
           EditBusinessPhone2);
    addRow(*phoneGrid, QStringLiteral("BusinessMobile"), QStringLiteral("Mobile"),
           EditBusinessMobile);
    addRow(*phoneGrid, QStringLiteral("BusinessFax"), QStringLiteral("Fax"), EditBusinessFax);
    // Column 3 stops stretching so the narrow extension edit keeps its width and Phone 1 takes the
    // extra space.
    phoneGrid->setColumnStretch(3, 0);

    QGroupBox* internet =
        frame(QStringLiteral("GroupBoxBusinessInternet"), QStringLiteral("Internet"), page);
    QGridLayout* netGrid = frameGrid(internet);
    EditBusinessEmail = boundEdit(QStringLiteral("BusinessEmail"));
    EditBusinessWebPage = boundEdit(QStringLiteral("BusinessWebPage"));
    addRow(*netGrid, QStringLiteral("BusinessEmail"), QStringLiteral("Email"), EditBusinessEmail);
    addRow(*netGrid, QStringLiteral("BusinessWebPage"), QStringLiteral("WebPage"),
           EditBusinessWebPage);

    QGroupBox* address =
        frame(QStringLiteral("GroupBoxBusinessAddress"), QStringLiteral("Address"), page);
    QGridLayout* addressGrid = frameGrid(address);
    EditBusinessTitle = boundEdit(QStringLiteral("BusinessTitle"));
    EditBusinessDepartment = boundEdit(QStringLiteral("BusinessDepartment"));
    EditBusinessCompany = boundEdit(QStringLiteral("BusinessCompany"));
    EditBusinessAddress1 = boundEdit(QStringLiteral("BusinessAddress1"));
    EditBusinessAddress2 = boundEdit(QStringLiteral("BusinessAddress2"));
    EditBusinessCity = boundEdit(QStringLiteral("BusinessCity"));
    EditBusinessState = boundEdit(QStringLiteral("BusinessState"));
    EditBusinessZip = boundEdit(QStringLiteral("BusinessZip"));
    EditBusinessCountry = boundEdit(QStringLiteral("BusinessCountry"));
    addRow(*addressGrid, QStringLiteral("BusinessTitle"), QStringLiteral("Title"),
           EditBusinessTitle);
    addRow(*addressGrid, QStringLiteral("BusinessDepartment"), QStringLiteral("Department"),
           EditBusinessDepartment);
    addRow(*addressGrid, QStringLiteral("BusinessCompany"), QStringLiteral("Company"),
           EditBusinessCompany);
    addRow(*addressGrid, QStringLiteral("BusinessAddress1"), QStringLiteral("Adrdress"),
           EditBusinessAddress1);
    addRow(*addressGrid, QStringLiteral("BusinessAddress2"), QStringLiteral(" "),
           EditBusinessAddress2);
    EditBusinessAddress2->setAccessibleName(tr("Address, second line"));
    addRow(*addressGrid, QStringLiteral("BusinessCity"), QStringLiteral("City"), EditBusinessCity);
    addPair(*addressGrid, QStringLiteral("BusinessState"), QStringLiteral("State/Province"),
            EditBusinessState, QStringLiteral("BusinessZip"), QStringLiteral("Zip/Postal Code"),
            EditBusinessZip);
    addRow(*addressGrid, QStringLiteral("BusinessCountry"), QStringLiteral("Country"),
           EditBusinessCountry);
    addressGrid->setRowStretch(addressGrid->rowCount(), 1);

    m_digitEdits << EditBusinessPhone1 << EditBusinessPhone2 << EditBusinessMobile;

    auto* left = new QVBoxLayout;
    left->addWidget(phones);
    left->addWidget(internet);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(address, 1);
    return page;
}

QWidget* TFormNewEditContact::buildNotesTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetNotes"));
    Notes = new QPlainTextEdit(page);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setAccessibleName(tr("Notes"));
    // Notes is bound as plain text, so it is loaded and stored through the binder with the line
    // edits.
    m_binder.bind(
        QStringLiteral("Notes"), [this] { return Notes->toPlainText(); },
        [this](const QString& text) { Notes->setPlainText(text); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Notes);
    return page;
}

QWidget* TFormNewEditContact::buildBirthdayTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBirthday"));
    QGroupBox* box = frame(QStringLiteral("GroupBoxBirthday"), QStringLiteral("Birthday"), page);
    CheckBoxAnnif = new QCheckBox(QStringLiteral("Known"), box);
    CheckBoxAnnif->setObjectName(QStringLiteral("CheckBoxAnnif"));
    BirthCal = new QCalendarWidget(box);
    BirthCal->setObjectName(QStringLiteral("BirthCal"));
    BirthCal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    BirthCal->setGridVisible(true);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(CheckBoxAnnif);
    inner->addWidget(BirthCal);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

void TFormNewEditContact::FormCreate() {
    ComboPersonalPhoneCode->setCurrentIndex(0);
    ComboBusinessPhoneCode->setCurrentIndex(0);
    // The event filter handles typed keys; keepInsertedDigits handles text that arrives any other
    // way.
    for (QLineEdit* edit : std::as_const(m_digitEdits)) {
        edit->installEventFilter(this);
        keepInsertedDigits(*edit);
    }
    PageControl->setCurrentIndex(0);
}

// Text that enters a phone edit otherwise than by typing (a paste, a drop)
// keeps its digits only; what the edit held before stays as it was. The
// edit announces an edit before its change, so `before` still holds the
// text as it was.
void TFormNewEditContact::keepInsertedDigits(QLineEdit& edit) {
    // Shared by both handlers and kept alive by them after this function returns.
    auto before = std::make_shared<QString>(edit.text());
    // A change made inside the edit handler is followed by a late signal
    // with the text before it: read the edit itself.
    connect(&edit, &QLineEdit::textChanged, this, [&edit, before] { *before = edit.text(); });
    // textEdited fires only for user changes, not for setText, so the setText below does not
    // re-enter this handler; textChanged still fires and updates before.
    connect(&edit, &QLineEdit::textEdited, this, [&edit, before](const QString& text) {
        const EditingRules::PhoneEdit kept = EditingRules::keepInsertedDigits(*before, text);
        // Typed digits, or an insertion that was digits only, leave the text as the rules return
        // it, so nothing is rewritten.
        if (kept.text == text) return;
        edit.setText(kept.text);
        edit.setCursorPosition(kept.cursor);
    });
}

// Each edit takes no more characters than its field holds, so nothing is cut
// when the record is posted.
void TFormNewEditContact::capTextLengths() {
    TableCursor& table = this->table();
    for (QLineEdit* edit : std::as_const(m_boundEdits)) {
        // "EditPersonalCity" gives "PersonalCity"; a width of zero or less falls back to 32767,
        // QLineEdit's default maximum length.
        const int width = table.fieldWidth(edit->objectName().mid(4));
        edit->setMaxLength(width > 0 ? width : 32767);
    }
    // Every list entry fits the code column, so capping the typed code never
    // cuts an entry picked from the list.
    const int codeWidth = table.fieldWidth(kBusinessPhoneCode);
    // Only the business box is editable and so has a line edit to cap; the personal box offers
    // list entries only.
    ComboBusinessPhoneCode->lineEdit()->setMaxLength(codeWidth > 0 ? codeWidth : 32767);
}

// A stored code is shown as it stands: the list entry equal to it, in the
// editable business box the typed text itself, and in the personal list box
// an entry of its own after the list's, for this contact only.
void TFormNewEditContact::showStoredCode(QComboBox& box, const QString& field) {
    TableCursor& table = this->table();
    // Removes the entry added for an earlier contact first, so a box never holds more than one
    // stored entry.
    dropStoredEntry(box);
    // A table without the field shows the first entry.
    if (table.fieldIndex(field) < 0) {
        box.setCurrentIndex(0);
        return;
    }
    const QString stored = table.text(field);
    box.setCurrentIndex(int(PhoneCodeList::find(stored)));
    // Found in the list, or nothing stored: nothing more to show.
    if (box.currentIndex() >= 0 || stored.isEmpty()) return;
    if (box.isEditable()) {
        box.setEditText(stored);
    } else {
        // With a list of 200 entries and stored code "999", the code becomes item 200 and is
        // selected; the next dropStoredEntry removes it.
        box.addItem(stored);
        box.setCurrentIndex(box.count() - 1);
    }
}

void TFormNewEditContact::dropStoredEntry(QComboBox& box) {
    // Everything past the list's own entries is a stored entry, and it is removed from the end.
    while (box.count() > PhoneCodeList::entries().size())
        box.removeItem(box.count() - 1);
}

void TFormNewEditContact::fillGroupBox() {
    ComboCategorie->clear();
    ComboCategorie->addItems(m_groups);
}

void TFormNewEditContact::showGroup(const QString& group) {
    // findText gives -1 for a group not in the box, leaving the box blank; Save then keeps the
    // stored group.
    ComboCategorie->setCurrentIndex(
        ComboCategorie->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TFormNewEditContact::FormShow() {
    // Without a list from edit there is no row to show, so nothing is loaded.
    if (!m_list) return;
    TableCursor& table = this->table();
    // Reset on every show, so a contact without a birthday shows today's date unchecked rather
    // than the previous contact's.
    CheckBoxAnnif->setChecked(false);
    BirthCal->setSelectedDate(QDate::currentDate());
    // Capped on each show, since the widths come from the table behind the current list.
    capTextLengths();

    // A row in Insert state is a new contact; only then is Add another contact enabled.
    const bool inserting = table.state() == CursorState::Insert;
    setWindowTitle(inserting ? QStringLiteral("New Contact") : QStringLiteral("Edit Contact"));
    ComboCategorie->setEnabled(true);
    ButtonAdd->setEnabled(inserting);
    if (inserting) {
        // Clears a stored entry left from an earlier edit before a new contact shows the first
        // code.
        dropStoredEntry(*ComboPersonalPhoneCode);
        ComboPersonalPhoneCode->setCurrentIndex(0);
        ComboBusinessPhoneCode->setCurrentIndex(0);
    } else {
        showStoredCode(*ComboPersonalPhoneCode, kPersonalPhoneCode);
        showStoredCode(*ComboBusinessPhoneCode, kBusinessPhoneCode);
        // A null birthday leaves the box unchecked with today's date.
        if (!table.isNull(kBirthday)) {
            BirthCal->setSelectedDate(DateValue::toDate(table.asDateTime(kBirthday)));
            CheckBoxAnnif->setChecked(true);
        }
    }
    m_binder.load(table);

    // The group box is refilled, and focus given to the first name, only when groups were given;
    // otherwise the box keeps its earlier items.
    if (!m_groups.isEmpty()) {
        fillGroupBox();
        // Editing keeps the contact in its own group, whatever group is shown.
        showGroup(inserting ? m_list->activeGroup() : table.text(kCategorieName));
        EditFirstname->setFocus();
    }
}

void TFormNewEditContact::writeCode(QComboBox& box, const QString& field) {
    TableCursor& table = this->table();
    // A list box showing nothing holds a stored code outside the list: keep it.
    if (!box.isEditable() && box.currentIndex() < 0 && table.state() == CursorState::Edit) return;
    table.setValue(field, box.currentText());
}

void TFormNewEditContact::ButtonSaveClick() {
    // Both names empty: a message, nothing stored, and the dialog stays open.
    if (EditFirstname->text().isEmpty() && EditLastname->text().isEmpty()) {
        MessageBoxes::info(this, EditingRules::missingNameMessage());
        return;
    }
    TableCursor& table = this->table();
    // The bound fields go first, then codes, group and birthday, and only then is the row posted.
    m_binder.store(table);
    writeCode(*ComboPersonalPhoneCode, kPersonalPhoneCode);
    writeCode(*ComboBusinessPhoneCode, kBusinessPhoneCode);
    // A stored group that is not in the box is kept rather than emptied.
    if (ComboCategorie->currentIndex() >= 0 || table.state() == CursorState::Insert)
        table.setValue(kCategorieName, ComboCategorie->currentText());
    // An unchecked box clears the field, so a birthday can be removed.
    if (CheckBoxAnnif->isChecked())
        table.setValue(kBirthday, BirthCal->selectedDate());
    else
        table.clearField(kBirthday);
    table.post();
    leave(QDialog::Accepted);
}

void TFormNewEditContact::ButtonAddClick() {
    TableCursor& table = this->table();
    // The row being inserted is cancelled, not posted, and a fresh insert begins; only the bound
    // fields and the group are reloaded, while codes and birthday keep what was shown.
    table.cancel();
    table.insert();
    m_binder.load(table);
    showGroup(m_list->activeGroup());
}

void TFormNewEditContact::ButtonCancelClick() {
    TableCursor& table = this->table();
    // Cancel only when the cursor is inserting or editing; otherwise there is no change to drop.
    if (table.state() == CursorState::Insert || table.state() == CursorState::Edit) table.cancel();
    leave(QDialog::Rejected);
}

void TFormNewEditContact::leave(int result) {
    // Lets reject and closeEvent pass only while done runs; Escape and close requests at any other
    // time are ignored.
    m_leaving = true;
    done(result);
    m_leaving = false;
}

void TFormNewEditContact::reject() {
    // Escape calls reject; outside leave it does nothing, so the row is never left half-edited.
    if (m_leaving) QDialog::reject();
}

void TFormNewEditContact::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore; only a show from
    // exec reloads the row.
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void TFormNewEditContact::closeEvent(QCloseEvent* event) {
    // Close requests from the window system are ignored unless they come through leave.
    if (m_leaving)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// The digits filter of the five phone edits: printable characters other
// than 0 to 9 never reach the edit. Navigation, editing and shortcut keys
// (Tab, Enter, Escape, Delete, Ctrl+C, ...) pass, so the keyboard can always
// leave the field.
bool TFormNewEditContact::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        m_digitEdits.contains(qobject_cast<QLineEdit*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl, Alt or Meta always pass, so shortcuts such as Ctrl+V work; pasted text
        // is then filtered by keepInsertedDigits.
        const bool shortcut =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString typed = key->text();
        // Returning true consumes the key before the edit sees it.
        if (!shortcut && !typed.isEmpty() && !EditingRules::isPhoneKeyAccepted(typed.front()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace adrelo
