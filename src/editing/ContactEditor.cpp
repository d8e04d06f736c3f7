#include "ContactEditor.h"

#include "ContactFieldRows.h"
#include "EditingRules.h"
#include "PhotoButton.h"
#include "contacts/ContactList.h"
#include "contacts/PhoneCodeList.h"
#include "store/ContactFields.h"
#include "store/DateValue.h"
#include "store/PhotoStore.h"
#include "store/TableCursor.h"
#include "store/UndoJournal.h"
#include "widgets/AccessKeys.h"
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
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace adrelo {

namespace {

constexpr int kClientWidth = 723;
constexpr int kClientHeight = 461;

QLabel* label(const QString& field, const QString& caption, QWidget* buddy) {
    auto* text = new QLabel(caption, buddy->parentWidget());
    text->setObjectName(QStringLiteral("Label") + field);
    text->setBuddy(buddy);
    return text;
}

// Column 0 and 2 hold labels, 1 and 3 edits; a line spans columns 1 to 3.
void place(QGridLayout& grid, const FieldRow& row, QLineEdit* edit) {
    const int line = row.place == FieldPlace::Right ? grid.rowCount() - 1 : grid.rowCount();
    QLabel* text = label(fieldName(row.field), row.caption, edit);
    switch (row.place) {
    case FieldPlace::Line:
        grid.addWidget(text, line, 0);
        grid.addWidget(edit, line, 1, 1, 3);
        break;
    case FieldPlace::Left:
        grid.addWidget(text, line, 0);
        grid.addWidget(edit, line, 1);
        break;
    case FieldPlace::Right:
        grid.addWidget(text, line, 2, Qt::AlignRight);
        grid.addWidget(edit, line, 3);
        // A narrow right half leaves the room to its left partner.
        if (row.width > 0) grid.setColumnStretch(3, 0);
        break;
    }
}

} // namespace

ContactEditor::ContactEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewEditContact"));
    setWindowTitle(QStringLiteral("New / Edit Contact"));
    // No close box: the dialog is left through Save or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* top = new QHBoxLayout;
    ButtonPhoto = new PhotoButton(this);
    top->addWidget(ButtonPhoto, 0, Qt::AlignTop);
    top->addWidget(buildFrame(QStringLiteral("GroupBoxName"), ContactFieldRows::names(), this), 3);
    top->addWidget(buildGroupFrame(), 2);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (const ContactSide& side : ContactFieldRows::sides())
        PageControl->addTab(buildSideTab(side), side.name);
    ComboPersonalPhoneCode = m_codeBoxes.value(0).first;
    ComboBusinessPhoneCode = m_codeBoxes.value(1).first;
    PageControl->addTab(buildNotesTab(), QStringLiteral("Notes"));
    PageControl->addTab(buildBirthdayTab(), QStringLiteral("Birthday"));

    ButtonAdd = new QPushButton(QStringLiteral("Add another contact"), this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonSave = new QPushButton(QStringLiteral("Save"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {ButtonAdd, ButtonSave, ButtonCancel})
        button->setAutoDefault(false);
    connectGuarded(ButtonAdd, &QPushButton::clicked, this, &ContactEditor::ButtonAddClick);
    connectGuarded(ButtonSave, &QPushButton::clicked, this, &ContactEditor::ButtonSaveClick);
    connectGuarded(ButtonCancel, &QPushButton::clicked, this, &ContactEditor::ButtonCancelClick);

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
    giveAccessKeys();
    const QSize hint = sizeHint();
    setFixedSize(qMax(kClientWidth, hint.width()), qMax(kClientHeight, hint.height()));
    FormCreate();
}

void ContactEditor::edit(ContactList& list, ContactDraft draft, const QStringList& groups) {
    m_list = &list;
    m_draft = std::move(draft);
    m_groups = groups;
    exec();
    m_draft.reset();
}

TableCursor& ContactEditor::table() const {
    return m_list->table();
}

void ContactEditor::writeDraft(ContactDraft& draft) {
    // The contact and its photo are one step for Undo.
    const UndoJournal::Step step(table().database(), draft.stepLabel());
    draft.write(table());
    if (!ButtonPhoto->changed()) return;
    PhotoStore(table().database())
        .put(table().text(fieldName(Field::Id)).toLongLong(), ButtonPhoto->photo());
    ButtonPhoto->load(ButtonPhoto->photo());
}

QComboBox* ContactEditor::codeBox(const ContactSide& side, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("Combo") + fieldName(side.codeField()));
    box->setEditable(side.typedCode);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->addItems(PhoneCodeList::entries());
    m_codeBoxes.append({box, side.codeField()});
    return box;
}

void ContactEditor::addRows(QGridLayout& grid, const FieldFrame& frame) {
    for (const FieldRow& row : frame.rows) {
        auto* edit = new QLineEdit(grid.parentWidget());
        const QString& field = fieldName(row.field);
        edit->setObjectName(QStringLiteral("Edit") + field);
        if (row.width > 0) edit->setMaximumWidth(row.width);
        // A blank caption says nothing; a screen reader still says what it is.
        if (!row.spoken.isEmpty()) edit->setAccessibleName(row.spoken);
        m_binder.bind(
            row.field, [edit] { return edit->text(); },
            [edit](const QString& text) { edit->setText(text); });
        m_edits.insert(field, edit);
        if (row.digitsOnly) {
            m_digitEdits << edit;
            QAction* hint = edit->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                            QLineEdit::TrailingPosition);
            hint->setObjectName(QStringLiteral("Hint") + field);
            hint->setVisible(false);
            m_phoneHints.insert(edit, {row.field, hint});
        }
        place(grid, row, edit);
    }
}

// A captioned frame of labelled edits; a side's first frame starts with its
// calling-code box.
QWidget* ContactEditor::buildFrame(const QString& name, const FieldFrame& frame, QWidget* parent,
                                   const ContactSide* codeSide) {
    auto* box = new QGroupBox(frame.name, parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    if (codeSide) {
        QComboBox* code = codeBox(*codeSide, box);
        grid->addWidget(
            label(fieldName(codeSide->codeField()), QStringLiteral("Country Phone Code"), code), 0,
            0);
        grid->addWidget(code, 0, 1, 1, 3);
    }
    addRows(*grid, frame);
    return box;
}

QWidget* ContactEditor::buildGroupFrame() {
    auto* box = new QGroupBox(QStringLiteral("Group"), this);
    box->setObjectName(QStringLiteral("GroupBoxGroup"));
    auto* layout = new QHBoxLayout(box);
    ComboCategorie = new QComboBox(box);
    ComboCategorie->setObjectName(QStringLiteral("ComboCategorie"));
    ComboCategorie->setEditable(false);
    layout->addWidget(ComboCategorie);
    return box;
}

// The personal and the business tab alike: the last frame (the address)
// stands on the right, the others stack on the left.
QWidget* ContactEditor::buildSideTab(const ContactSide& side) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet") + side.name);
    auto* left = new QVBoxLayout;
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    for (int i = 0; i < side.frames.size(); ++i) {
        const FieldFrame& frame = side.frames[i];
        QWidget* box = buildFrame(QStringLiteral("GroupBox") + side.name + frame.name, frame, page,
                                  i == 0 ? &side : nullptr);
        if (i + 1 < side.frames.size()) {
            left->addWidget(box);
        } else {
            auto* grid = static_cast<QGridLayout*>(box->layout());
            grid->setRowStretch(grid->rowCount(), 1);
            layout->addWidget(box, 1);
        }
    }
    left->addStretch(1);
    return page;
}

QWidget* ContactEditor::buildNotesTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetNotes"));
    Notes = new QPlainTextEdit(page);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setAccessibleName(tr("Notes"));
    m_binder.bind(
        Field::Notes, [this] { return Notes->toPlainText(); },
        [this](const QString& text) { Notes->setPlainText(text); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Notes);
    return page;
}

QWidget* ContactEditor::buildBirthdayTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBirthday"));
    auto* box = new QGroupBox(QStringLiteral("Birthday"), page);
    box->setObjectName(QStringLiteral("GroupBoxBirthday"));
    CheckBoxAnnif = new QCheckBox(QStringLiteral("Known"), box);
    CheckBoxAnnif->setObjectName(QStringLiteral("CheckBoxAnnif"));
    CheckBoxNoYear = new QCheckBox(QStringLiteral("Year unknown"), box);
    CheckBoxNoYear->setObjectName(QStringLiteral("CheckBoxNoYear"));
    BirthCal = new QCalendarWidget(box);
    BirthCal->setObjectName(QStringLiteral("BirthCal"));
    BirthCal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    BirthCal->setGridVisible(true);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(CheckBoxAnnif);
    inner->addWidget(CheckBoxNoYear);
    inner->addWidget(BirthCal);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

void ContactEditor::FormCreate() {
    for (const auto& [box, field] : std::as_const(m_codeBoxes))
        box->setCurrentIndex(0);
    for (QLineEdit* edit : std::as_const(m_digitEdits)) {
        edit->installEventFilter(this);
        keepInsertedDigits(*edit);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { updatePhoneHint(*edit); });
    }
    for (const auto& [box, field] : std::as_const(m_codeBoxes))
        connect(box, &QComboBox::currentTextChanged, this, [this] {
            for (QLineEdit* edit : std::as_const(m_digitEdits))
                updatePhoneHint(*edit);
        });
    PageControl->setCurrentIndex(0);
}

// Text that enters a phone edit otherwise than by typing (a paste, a drop)
// keeps its digits only; what the edit held before stays as it was. The
// edit announces an edit before its change, so `before` still holds the
// text as it was.
void ContactEditor::keepInsertedDigits(QLineEdit& edit) {
    auto before = std::make_shared<QString>(edit.text());
    // A change made inside the edit handler is followed by a late signal
    // with the text before it: read the edit itself.
    connect(&edit, &QLineEdit::textChanged, this, [&edit, before] { *before = edit.text(); });
    connectGuarded(&edit, &QLineEdit::textEdited, this, [&edit, before](const QString& text) {
        const EditingRules::PhoneEdit kept = EditingRules::keepInsertedDigits(*before, text);
        if (kept.text == text) return;
        edit.setText(kept.text);
        edit.setCursorPosition(kept.cursor);
    });
}

QComboBox* ContactEditor::codeBoxFor(Field phone) const {
    const Field code = ContactFields::callingCode(ContactFields::info(phone).side);
    for (const auto& [box, field] : m_codeBoxes)
        if (field == code) return box;
    return nullptr;
}

// Says, without stopping anything, when a number is not one of the country
// chosen.
void ContactEditor::updatePhoneHint(QLineEdit& edit) {
    const auto it = m_phoneHints.constFind(&edit);
    if (it == m_phoneHints.cend()) return;
    const QComboBox* box = codeBoxFor(it->first);
    const QString hint = EditingRules::phoneHint(edit.text(), box ? box->currentText() : QString());
    it->second->setToolTip(hint);
    it->second->setText(hint);
    it->second->setVisible(!hint.isEmpty());
}

void ContactEditor::settlePhones(const ContactDraft& loaded) {
    for (auto it = m_phoneHints.cbegin(); it != m_phoneHints.cend(); ++it) {
        QLineEdit* edit = it.key();
        const Field field = it->first;
        // A number left as it was loaded stays as it is stored.
        if (edit->text() == loaded.text(field)) continue;
        QComboBox* box = codeBoxFor(field);
        const EditingRules::StoredPhone stored =
            EditingRules::storedPhone(edit->text(), box ? box->currentText() : QString());
        if (box && !stored.codeEntry.isEmpty()) {
            box->setCurrentIndex(int(PhoneCodeList::find(stored.codeEntry)));
            if (box->isEditable()) box->setEditText(stored.codeEntry);
        }
        edit->setText(stored.number);
    }
}

// Each edit takes no more characters than its field holds, so nothing is cut
// when the record is posted.
void ContactEditor::capTextLengths() {
    auto cap = [this](const QString& field) {
        const int width = table().fieldWidth(field);
        return width > 0 ? width : 32767;
    };
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setMaxLength(cap(it.key()));
    // Every list entry fits its code column, so capping a typed code never
    // cuts an entry picked from the list.
    for (const auto& [box, field] : std::as_const(m_codeBoxes))
        if (box->isEditable()) box->lineEdit()->setMaxLength(cap(fieldName(field)));
}

// A stored code is shown as it stands: the list entry equal to it, in the
// editable business box the typed text itself, and in the personal list box
// an entry of its own after the list's, for this contact only.
void ContactEditor::showStoredCode(QComboBox& box, Field field) {
    dropStoredEntry(box);
    const QString stored = m_draft->text(field);
    box.setCurrentIndex(int(PhoneCodeList::find(stored)));
    if (box.currentIndex() >= 0 || stored.isEmpty()) return;
    if (box.isEditable()) {
        box.setEditText(stored);
    } else {
        box.addItem(stored);
        box.setCurrentIndex(box.count() - 1);
    }
}

void ContactEditor::dropStoredEntry(QComboBox& box) {
    while (box.count() > PhoneCodeList::entries().size())
        box.removeItem(box.count() - 1);
}

void ContactEditor::fillGroupBox() {
    ComboCategorie->clear();
    ComboCategorie->addItems(m_groups);
}

void ContactEditor::showGroup(const QString& group) {
    ComboCategorie->setCurrentIndex(
        ComboCategorie->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ContactEditor::FormShow() {
    if (!m_list || !m_draft) return;
    const ContactDraft& draft = *m_draft;
    CheckBoxAnnif->setChecked(false);
    CheckBoxNoYear->setChecked(false);
    BirthCal->setSelectedDate(QDate::currentDate());
    capTextLengths();

    const bool inserting = draft.isNew();
    setWindowTitle(inserting ? QStringLiteral("New Contact") : QStringLiteral("Edit Contact"));
    ComboCategorie->setEnabled(true);
    ButtonAdd->setEnabled(inserting);
    if (inserting) {
        for (const auto& [box, field] : std::as_const(m_codeBoxes)) {
            dropStoredEntry(*box);
            box->setCurrentIndex(0);
        }
    } else {
        for (const auto& [box, field] : std::as_const(m_codeBoxes))
            showStoredCode(*box, field);
        if (draft.birthday()) {
            const QDate day = *draft.birthday();
            const bool noYear = day.year() == DateValue::kNoYear;
            BirthCal->setSelectedDate(noYear ? dayThisYear(day) : day);
            CheckBoxAnnif->setChecked(true);
            CheckBoxNoYear->setChecked(noYear);
        }
    }
    m_binder.load(draft);
    ButtonPhoto->load(draft.isNew() ? ContactPhoto()
                                    : PhotoStore(table().database())
                                          .photo(table().text(fieldName(Field::Id)).toLongLong()));

    if (!m_groups.isEmpty()) {
        fillGroupBox();
        // Editing keeps the contact in its own group, whatever group is shown.
        showGroup(draft.text(Field::CategorieName));
        fieldEdit(fieldName(Field::Firstname))->setFocus();
    }
    m_shown = snapshot();
}

void ContactEditor::writeCode(QComboBox& box, Field field) {
    // A list box showing nothing holds a stored code outside the list: keep it.
    if (!box.isEditable() && box.currentIndex() < 0 && !m_draft->isNew()) return;
    m_draft->setText(field, box.currentText());
}

void ContactEditor::collect(ContactDraft& draft) {
    settlePhones(draft);
    m_binder.store(draft);
    for (const auto& [box, field] : std::as_const(m_codeBoxes))
        writeCode(*box, field);
    // A stored group that is not in the box is kept rather than emptied.
    if (ComboCategorie->currentIndex() >= 0 || draft.isNew())
        draft.setText(Field::CategorieName, ComboCategorie->currentText());
    draft.setBirthday(CheckBoxAnnif->isChecked() ? std::optional(chosenBirthday()) : std::nullopt);
}

// The calendar shows a day without a year in the latest year that has it.
QDate ContactEditor::dayThisYear(const QDate& day) {
    int year = QDate::currentDate().year();
    while (!QDate(year, day.month(), day.day()).isValid())
        --year;
    return QDate(year, day.month(), day.day());
}

QDate ContactEditor::chosenBirthday() const {
    const QDate day = BirthCal->selectedDate();
    return CheckBoxNoYear->isChecked() ? QDate(DateValue::kNoYear, day.month(), day.day()) : day;
}

QStringList ContactEditor::snapshot() const {
    QStringList shown;
    for (QLineEdit* edit : m_edits)
        shown << edit->text();
    for (const auto& [box, field] : m_codeBoxes)
        shown << box->currentText();
    shown << Notes->toPlainText() << ComboCategorie->currentText();
    if (CheckBoxAnnif->isChecked()) shown << chosenBirthday().toString(Qt::ISODate);
    if (ButtonPhoto->changed()) shown << QString::fromLatin1(ButtonPhoto->photo().bytes.toBase64());
    return shown;
}

void ContactEditor::ButtonSaveClick() {
    if (!m_draft) return;
    ContactDraft& draft = *m_draft;
    collect(draft);
    if (const std::optional<QString> problem = draft.problem()) {
        MessageBoxes::info(this, *problem);
        return;
    }
    writeDraft(draft);
    leave(QDialog::Accepted);
}

// Saves the contact being typed, as Save does, then starts a blank one in
// its group; with nothing typed it stays on the blank one.
void ContactEditor::ButtonAddClick() {
    if (!m_draft || !m_draft->isNew()) return;
    if (snapshot() != m_shown) {
        collect(*m_draft);
        if (const std::optional<QString> problem = m_draft->problem()) {
            MessageBoxes::info(this, *problem);
            return;
        }
        writeDraft(*m_draft);
        m_list->commandDone();
    }
    m_draft = ContactDraft::newContact(ComboCategorie->currentText());
    FormShow();
}

void ContactEditor::ButtonCancelClick() {
    m_draft.reset();
    leave(QDialog::Rejected);
}

void ContactEditor::leave(int result) {
    m_leaving = true;
    done(result);
    m_leaving = false;
}

void ContactEditor::reject() {
    if (m_leaving) {
        QDialog::reject();
        return;
    }
    if (!m_draft) return;
    if (snapshot() == m_shown ||
        MessageBoxes::yesNo(this, tr("Discard the changes to this contact?"),
                            MessageBoxes::DefaultNo))
        ButtonCancelClick();
}

// Every caption gets an access key: first those always on view (the buttons,
// the tabs, the name and group frames), then each tab's own, which may share
// keys with the other tabs but not with those always on view.
void ContactEditor::giveAccessKeys() {
    // A caption and how to write it back: a button, a tab, a label, a frame
    // without labels of its own (whose title then leads to its control), a
    // check box.
    struct Captioned {
        QObject* holder;
        int tab;
        QString text;
    };
    auto captionsOf = [](QWidget* area) {
        QList<Captioned> found;
        auto frames = area->findChildren<QGroupBox*>();
        if (auto* self = qobject_cast<QGroupBox*>(area)) frames.prepend(self);
        for (QGroupBox* frame : frames)
            if (frame->findChildren<QLabel*>().isEmpty()) found.append({frame, -1, frame->title()});
        for (QLabel* label : area->findChildren<QLabel*>())
            if (!label->text().trimmed().isEmpty()) found.append({label, -1, label->text()});
        for (QCheckBox* check : area->findChildren<QCheckBox*>())
            found.append({check, -1, check->text()});
        return found;
    };
    auto give = [this](AccessKeys& keys, const QList<Captioned>& captioned) {
        QStringList texts;
        for (const Captioned& c : captioned)
            texts << c.text;
        texts = keys.assign(texts);
        for (qsizetype i = 0; i < captioned.size(); ++i) {
            QObject* holder = captioned[i].holder;
            if (captioned[i].tab >= 0)
                PageControl->setTabText(captioned[i].tab, texts[i]);
            else if (auto* button = qobject_cast<QAbstractButton*>(holder))
                button->setText(texts[i]);
            else if (auto* label = qobject_cast<QLabel*>(holder))
                label->setText(texts[i]);
            else if (auto* frame = qobject_cast<QGroupBox*>(holder))
                frame->setTitle(texts[i]);
        }
        return texts;
    };
    // What is always on view (the buttons, the tabs, the name and group
    // frames) is given keys together with the busiest tab, so that both have
    // enough; the other tabs then share keys with one another but not with
    // what is always on view.
    // Save and Add keep their first letters; Cancel takes none, Escape being
    // its key: the letters of the busiest tab's captions do not go round one
    // more.
    AccessKeys together;
    for (QPushButton* button : {ButtonSave, ButtonAdd})
        button->setText(together.assign(button->text()));
    QList<Captioned> always;
    for (int i = 0; i < PageControl->count(); ++i)
        always.append({PageControl, i, PageControl->tabText(i)});
    for (const char* frame : {"GroupBoxName", "GroupBoxGroup"})
        always += captionsOf(findChild<QGroupBox*>(QLatin1String(frame)));
    int busiest = 0;
    for (int i = 1; i < PageControl->count(); ++i)
        if (captionsOf(PageControl->widget(i)).size() >
            captionsOf(PageControl->widget(busiest)).size())
            busiest = i;
    const QStringList given = give(together, always + captionsOf(PageControl->widget(busiest)));
    QSet<QChar> alwaysKeys{AccessKeys::keyOf(ButtonSave->text()),
                           AccessKeys::keyOf(ButtonAdd->text())};
    for (qsizetype i = 0; i < always.size(); ++i)
        alwaysKeys.insert(AccessKeys::keyOf(given[i]));
    for (int i = 0; i < PageControl->count(); ++i) {
        if (i == busiest) continue;
        AccessKeys page(alwaysKeys);
        give(page, captionsOf(PageControl->widget(i)));
    }
}

// Ctrl+S, Ctrl+Return and Ctrl+Enter save from any field.
bool ContactEditor::isSaveKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Save)) return true;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void ContactEditor::keyPressEvent(QKeyEvent* event) {
    if (isSaveKey(*event)) {
        event->accept();
        ErrorBox::guard(this, [this] { ButtonSaveClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void ContactEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void ContactEditor::closeEvent(QCloseEvent* event) {
    if (m_leaving)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// The filter of the five phone edits: printable characters other than
// digits, blanks, "+", "-", "." and brackets never reach the edit. Navigation, editing and shortcut
// keys (Tab, Enter, Escape, Delete, Ctrl+C, ...) pass, so the keyboard can always leave the field.
bool ContactEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        m_digitEdits.contains(qobject_cast<QLineEdit*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shortcut =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString typed = key->text();
        if (!shortcut && !typed.isEmpty() && !EditingRules::isPhoneKeyAccepted(typed.front()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace adrelo
