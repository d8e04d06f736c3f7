/*
 * Exercises the contact editor dialog end to end through the main window, with Google Test
 * fixtures driving real widgets via QTest key and mouse events. Each test builds the sample data,
 * starts the window, picks a tree node or contact, and triggers a menu or tool action. That action
 * opens the single modal editor, and a step callback fills it in and closes it with Save or
 * Cancel. The tests then read the outcome back from the grid, the status text, the prompt
 * responder's recorded messages, or the database columns through the fixture's query helpers.
 * Parameterised suites reuse the same flow for lists of key presses.
 */
#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "WindowTestMain.h"
#include "contacts/PhoneCodeList.h"
#include "editing/ContactFieldRows.h"
#include "editing/EditingRules.h"
#include "store/DateValue.h"
#include "store/TableCursor.h"
#include "widgets/AccessKeys.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// A bound edit of the editor, found by its name.
QLineEdit* edit(const ContactEditor& e, const char* name) {
    // Looks the edit up by object name, so a renamed widget shows up as a failure labelled with
    // that name. EXPECT_NE records the failure without stopping the test, and the null pointer is
    // still returned.
    auto* found = e.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Adds to the shared window fixture a way to run one editor session, plus one-line Save and Cancel
// helpers that press the real buttons so their signal wiring is exercised too.
class EditingWindowTest : public EditingWindowFixture {
protected:
    // Opens the editor by the action, lets the step fill it; the step ends
    // with Save or Cancel.
    void runEditor(const char* action, std::function<void(ContactEditor&)> step) {
        // The handler is registered before the action fires because the action is what shows the
        // editor, and the step has to run while that dialog is up.
        whenModal([this, step](QWidget& dialog) {
            // Every session must bring up the same editor instance that editor() returns, so the
            // step can work on it through that reference.
            EXPECT_EQ(&dialog, &editor());
            step(editor());
        });
        trigger(action);
    }
    // Save and Cancel are clicked rather than called directly, so the tests also cover that each
    // button is connected.
    static void save(ContactEditor& e) { QTest::mouseClick(e.ButtonSave, Qt::LeftButton); }
    static void cancel(ContactEditor& e) { QTest::mouseClick(e.ButtonCancel, Qt::LeftButton); }
};

// With no groups, the toolbar button and the menu item each refuse with the same message, which is
// why the expected list holds that text twice. The editor stays hidden and the cursor stays in
// Browse, so no insert is left half open.
TEST_F(EditingWindowTest, NewContactWithoutAnyGroupShowsTheMessageOnly) {
    m_data.create({}, {});
    start();
    trigger("ToolButtonNewContact");
    trigger("M_NewContact");
    EXPECT_EQ(m_responder.texts(),
              QStringList(2, QStringLiteral("Before adding the first contact, please add at "
                                            "least one contact group ")));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(form().table().state(), CursorState::Browse);
}

// A last name alone is enough to save. The fields left untouched take the form's defaults: UK
// (+44) for both phone codes and the group selected in the tree for the category.
TEST_F(EditingWindowTest, NewContactWithOnlyALastNameIsSavedWithTheDefaultCodes) {
    createFixture();
    start();
    clickNode(3); // Friends
    runEditor("M_NewContact", [](ContactEditor& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("New Contact"));
        EXPECT_TRUE(e.ButtonAdd->isEnabled());
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Friends"));
        // Both code boxes hold the same 223 entries. Only the business box accepts typing, and the
        // personal box is fixed to the list.
        EXPECT_EQ(e.ComboPersonalPhoneCode->count(), 223);
        EXPECT_EQ(e.ComboBusinessPhoneCode->count(), 223);
        EXPECT_FALSE(e.ComboPersonalPhoneCode->isEditable());
        EXPECT_TRUE(e.ComboBusinessPhoneCode->isEditable());
        // The cap of 50 comes from the table column's width, as the last test in this file checks
        // for every bound edit.
        EXPECT_EQ(edit(e, "EditLastname")->maxLength(), 50);
        QTest::keyClicks(edit(e, "EditLastname"), QStringLiteral("Zeta"));
        save(e);
    });
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));
    // The grid shows only the Friends group, now three rows, while the table grows from the
    // fixture's five contacts to six.
    EXPECT_EQ(gridNames().size(), 3);
    EXPECT_EQ(contactCount(), 6);
    const QVariantMap where{{QStringLiteral("L"), QStringLiteral("Zeta")}};
    // A first name that was never typed is stored as NULL, not as an empty string.
    EXPECT_TRUE(
        dbValue(QStringLiteral("select Firstname as V from _contacts where Lastname=:L"), where)
            .isNull());
    EXPECT_EQ(
        dbValue(QStringLiteral("select PersonalPhoneCode as V from _contacts where Lastname=:L"),
                where),
        QVariant(QStringLiteral("UK (+44)")));
    EXPECT_EQ(
        dbValue(QStringLiteral("select BusinessPhoneCode as V from _contacts where Lastname=:L"),
                where),
        QVariant(QStringLiteral("UK (+44)")));
    EXPECT_EQ(dbValue(QStringLiteral("select CategorieName as V from _contacts where Lastname=:L"),
                      where),
              QVariant(QStringLiteral("Friends")));
    // Nothing was ticked on the Birthday page, so the new contact has no birthday at all.
    EXPECT_TRUE(
        dbValue(QStringLiteral("select Birthday as V from _contacts where Lastname=:L"), where)
            .isNull());
}

// Neither name is filled, so Save is refused and the editor stays open. Cancelling afterwards
// leaves the cursor in Browse with nothing written.
TEST_F(EditingWindowTest, NewContactWithNeitherNameIsRefusedAndNothingIsWritten) {
    createFixture();
    start();
    clickNode(1);
    runEditor("PopupNewContact", [this](ContactEditor& e) {
        QTest::keyClicks(edit(e, "EditPersonalCity"), QStringLiteral("Leeds"));
        save(e);
        // The message appears while the dialog is still open, and the row count is checked at that
        // point to show nothing was posted before the refusal.
        EXPECT_EQ(m_responder.texts(),
                  QStringList{QStringLiteral("Enter at least First name or Last Name")});
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(contactCount(), 5);
        cancel(e);
    });
    EXPECT_EQ(form().table().state(), CursorState::Browse);
    EXPECT_EQ(contactCount(), 5);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Eve")});
}

// Numbers are typed as people write them and stored as digits; one with a
// code of its own sets its side's code box; a hint says when a number does
// not fit the country, and Save goes on all the same.
TEST_F(EditingWindowTest, PhoneEditsTakeNumbersAsTypedAndStoreTheirDigits) {
    // The node 2 group supplies the default UK (+44) codes that the typed numbers are judged
    // against.
    createFixture();
    start();
    clickNode(2);
    runEditor("M_NewContact", [](ContactEditor& e) {
        // The +33 prefix switches the personal code box to France (+33). The number is then stored
        // as 0123456789, with the leading 0 taking the place of the country code.
        QTest::keyClicks(edit(e, "EditPersonalHomePhone"), QStringLiteral("+33 1 23 45 67 89"));
        // The letters of "ext" are swallowed, but the blank typed before them stays. The stored
        // value drops the brackets, blank and dash, giving 02079460000.
        QTest::keyClicks(edit(e, "EditBusinessPhone1"), QStringLiteral("(020) 7946-0000 ext"));
        QTest::keyClicks(edit(e, "EditBusinessMobile"), QStringLiteral("07700 9001234"));
        // Backspace removes the last typed digit, so the shown value ends in 900123 and the stored
        // value is 07700900123.
        QTest::keyClick(edit(e, "EditBusinessMobile"), Qt::Key_Backspace);
        QTest::keyClicks(edit(e, "EditBusinessPhone2"), QStringLiteral("12"));
        // The fax edit takes every character: letters and all, the text stays as typed and is
        // stored unchanged.
        const QString fax = QStringLiteral("+44 (020) 7946-0000 ext");
        QTest::keyClicks(edit(e, "EditBusinessFax"), fax);
        EXPECT_EQ(edit(e, "EditPersonalHomePhone")->text(), QStringLiteral("+33 1 23 45 67 89"));
        EXPECT_EQ(edit(e, "EditBusinessPhone1")->text(), QStringLiteral("(020) 7946-0000 "));
        EXPECT_EQ(edit(e, "EditBusinessMobile")->text(), QStringLiteral("07700 900123"));
        EXPECT_EQ(edit(e, "EditBusinessFax")->text(), fax);
        auto* hint = e.findChild<QAction*>(QStringLiteral("HintBusinessPhone2"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        // "12" gets a hint action whose tooltip names the business side's current code. The
        // well-formed Phone1 number gets no hint.
        EXPECT_EQ(hint->toolTip(), QStringLiteral("Not a valid number for UK (+44)"));
        EXPECT_FALSE(e.findChild<QAction*>(QStringLiteral("HintBusinessPhone1"))->isVisible());
        QTest::keyClicks(edit(e, "EditFirstname"), QStringLiteral("Phil"));
        // Save goes ahead even though the Phone2 hint is showing.
        save(e);
        EXPECT_FALSE(e.isVisible());
    });
    // Each business field shares the single business code, and only the personal side changed
    // country.
    const QList<QPair<const char*, const char*>> stored{
        {"PersonalPhoneCode", "France (+33)"},     {"PersonalHomePhone", "0123456789"},
        {"BusinessPhoneCode", "UK (+44)"},         {"BusinessPhone1", "02079460000"},
        {"BusinessMobile", "07700900123"},         {"BusinessPhone2", "12"},
        {"BusinessFax", "+44 (020) 7946-0000 ext"}};
    // The field name is streamed after each check so a failing column can be identified.
    for (const auto& [field, value] : stored)
        EXPECT_EQ(contactField(QStringLiteral("Phil"), QString::fromLatin1(field)),
                  QVariant(QString::fromUtf8(value)))
            << field;
}

// The editing keys keep working in a phone field.
struct PhoneKeyCase {
    // Also becomes the generated test's name through the lambda given to INSTANTIATE_TEST_SUITE_P,
    // so each value must be unique and contain only letters, digits or underscores.
    const char* name;
    // Keys pressed one after another once "020 7946" has been typed, with the cursor at the end.
    QList<QKeyCombination> keys;
    const char* text; // what the field holds afterwards
    // True when the keys are expected to move focus out of the phone edit.
    bool focusLeaves;
    // Lets Google Test print a failing case by its name instead of dumping the raw struct bytes.
    friend void PrintTo(const PhoneKeyCase& c, std::ostream* os) { *os << c.name; }
};

class PhoneFieldKeys : public EditingWindowTest,
                       public ::testing::WithParamInterface<PhoneKeyCase> {};

TEST_P(PhoneFieldKeys, EditingKeysWork) {
    const PhoneKeyCase& c = GetParam();
    createFixture();
    start();
    clickNode(2);
    runEditor("M_NewContact", [&c](ContactEditor& e) {
        QLineEdit* phone = edit(e, "EditPersonalHomePhone");
        phone->setFocus();
        // Focus is set first so the navigation keys act on this edit and the focus check is
        // meaningful.
        QTest::keyClicks(phone, QStringLiteral("020 7946"));
        // Each combination is split into key and modifiers because QTest::keyClick takes them as
        // separate arguments.
        for (const QKeyCombination key : c.keys)
            QTest::keyClick(phone, key.key(), key.keyboardModifiers());
        EXPECT_EQ(phone->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(e.focusWidget() != phone, c.focusLeaves);
        cancel(e);
    });
}

// Starting from "020 7946": Backspace gives "020 794", Home then Delete gives "20 7946", and Left
// then Plus inserts the plus before the final 6. Ctrl+A then Delete empties the field, a letter
// leaves it unchanged, and Tab or Shift+Tab keep the text but move focus.
INSTANTIATE_TEST_SUITE_P(
    Keys, PhoneFieldKeys,
    ::testing::Values(
        PhoneKeyCase{"Backspace", {QKeyCombination(Qt::Key_Backspace)}, "020 794", false},
        PhoneKeyCase{"HomeThenDelete",
                     {QKeyCombination(Qt::Key_Home), QKeyCombination(Qt::Key_Delete)},
                     "20 7946",
                     false},
        PhoneKeyCase{"LeftThenPlus",
                     {QKeyCombination(Qt::Key_Left), QKeyCombination(Qt::Key_Plus)},
                     "020 794+6",
                     false},
        PhoneKeyCase{
            "SelectAllThenDelete",
            {QKeyCombination(Qt::ControlModifier, Qt::Key_A), QKeyCombination(Qt::Key_Delete)},
            "",
            false},
        PhoneKeyCase{"LetterIsSwallowed", {QKeyCombination(Qt::Key_X)}, "020 7946", false},
        PhoneKeyCase{"Tab", {QKeyCombination(Qt::Key_Tab)}, "020 7946", true},
        PhoneKeyCase{
            "BackTab", {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)}, "020 7946", true}),
    [](const ::testing::TestParamInfo<PhoneKeyCase>& info) {
        // The case name serves as the parameter suffix, which gives readable names such as
        // Keys/PhoneFieldKeys.EditingKeysWork/Tab.
        return std::string(info.param.name);
    });

// "Add another contact" saves the current entry and clears the fields for a new one, but keeps the
// chosen group. A second press with nothing typed neither saves nor warns.
TEST_F(EditingWindowTest, AddAnotherContactSavesTheTypedOneAndStartsABlankOne) {
    createFixture();
    start();
    clickNode(3);
    runEditor("M_NewContact", [this](ContactEditor& e) {
        // The group is switched away from the tree's Friends node, so keeping "Work" afterwards
        // shows the combo choice carries over rather than being reset from the tree.
        e.ComboCategorie->setCurrentIndex(e.ComboCategorie->findText(QStringLiteral("Work")));
        QTest::keyClicks(edit(e, "EditFirstname"), QStringLiteral("Kept"));
        QTest::keyClicks(edit(e, "EditPersonalCity"), QStringLiteral("Leeds"));
        QTest::mouseClick(e.ButtonAdd, Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(edit(e, "EditFirstname")->text().isEmpty());
        EXPECT_TRUE(edit(e, "EditPersonalCity")->text().isEmpty());
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Work"));
        // Checked while the dialog is still open: the first contact is already in the table, five
        // plus one.
        EXPECT_EQ(contactCount(), 6);
        // Nothing typed: the button leaves the blank contact as it is.
        QTest::mouseClick(e.ButtonAdd, Qt::LeftButton);
        EXPECT_EQ(contactCount(), 6);
        EXPECT_TRUE(m_responder.texts().isEmpty());
        cancel(e);
    });
    EXPECT_EQ(contactCount(), 6);
    EXPECT_EQ(contactField(QStringLiteral("Kept"), QStringLiteral("PersonalCity")),
              QVariant(QStringLiteral("Leeds")));
    EXPECT_EQ(contactField(QStringLiteral("Kept"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Work")));
}

// Without either name the add is refused with the same message as Save, and the typed city stays
// in place so nothing is lost.
TEST_F(EditingWindowTest, AddAnotherContactWithoutANameKeepsWhatWasTyped) {
    createFixture();
    start();
    clickNode(3);
    runEditor("M_NewContact", [this](ContactEditor& e) {
        QTest::keyClicks(edit(e, "EditPersonalCity"), QStringLiteral("Leeds"));
        QTest::mouseClick(e.ButtonAdd, Qt::LeftButton);
        EXPECT_EQ(m_responder.texts(),
                  QStringList{QStringLiteral("Enter at least First name or Last Name")});
        EXPECT_EQ(edit(e, "EditPersonalCity")->text(), QStringLiteral("Leeds"));
        EXPECT_EQ(contactCount(), 5);
        cancel(e);
    });
    EXPECT_EQ(contactCount(), 5);
}

// Escape is Cancel; once something was typed it asks first, No by default.
TEST_F(EditingWindowTest, EscapeCancelsAndAsksOnlyWhenSomethingWasTyped) {
    createFixture();
    start();
    clickNode(3);
    // Captured by reference, so the responder's reply can be changed from inside the second editor
    // session.
    QVariant answer = false;
    PromptResponder asking{[&answer](const PromptResponder::Prompt&) { return answer; }};
    // Kept as a reference to the responder's list, so it reflects every prompt recorded after this
    // point.
    const QList<MessageBoxes::Prompt>& asked = asking.prompts;
    runEditor("M_NewContact", [](ContactEditor& e) {
        QTest::keyClick(edit(e, "EditFirstname"), Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    // No question was raised for the empty form.
    EXPECT_TRUE(asked.isEmpty());
    runEditor("M_NewContact", [&](ContactEditor& e) {
        QTest::keyClicks(edit(e, "EditFirstname"), QStringLiteral("Half"));
        QTest::keyClick(edit(e, "EditFirstname"), Qt::Key_Escape);
        // The first Escape with text asks exactly once. The answer is still false, so the editor
        // must remain visible.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, QStringLiteral("Discard the changes to this contact?"));
        EXPECT_EQ(asked[0].defaultAnswer, MessageBoxes::DefaultNo);
        EXPECT_TRUE(e.isVisible());
        answer = true;
        QTest::keyClick(edit(e, "EditFirstname"), Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    // Neither session saved anything, so the fixture's five contacts remain.
    EXPECT_EQ(contactCount(), 5);
}

// Runs the same save scenario once per shortcut listed below.
class EditorSaveKeys : public EditingWindowTest,
                       public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(EditorSaveKeys, SaveTheContact) {
    createFixture();
    start();
    clickNode(3);
    runEditor("M_NewContact", [](ContactEditor& e) {
        QTest::keyClicks(edit(e, "EditLastname"), QStringLiteral("Keyed"));
        // GetParam is static in WithParamInterface, so it can be called inside this lambda even
        // though the lambda captures nothing.
        QTest::keyClick(edit(e, "EditLastname"), GetParam().key(), GetParam().keyboardModifiers());
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(contactCount(), 6);
}

// Ctrl+S, Ctrl+Return and Ctrl with the keypad Enter must each act as Save from inside an edit.
INSTANTIATE_TEST_SUITE_P(Keys, EditorSaveKeys,
                         ::testing::Values(QKeyCombination(Qt::ControlModifier, Qt::Key_S),
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_Return),
                                           QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                           Qt::Key_Enter)));

// Every caption a user can reach by Alt carries a key, and no two captions
// on view together share one.
TEST_F(EditingWindowTest, EveryCaptionHasAnAccessKeyOfItsOwn) {
    // Only one tab page is on view at a time, so each page's captions are checked together with
    // those that are always visible. A key may therefore repeat between two different pages.
    createFixture();
    start();
    ContactEditor& e = editor();
    // Labels with blank text are skipped because they carry no caption. Check box texts are always
    // counted.
    auto captionsIn = [](QWidget* area) {
        QStringList captions;
        for (QLabel* label : area->findChildren<QLabel*>())
            if (!label->text().trimmed().isEmpty()) captions << label->text();
        for (QCheckBox* check : area->findChildren<QCheckBox*>())
            captions << check->text();
        return captions;
    };
    // Escape is Cancel's key.
    EXPECT_EQ(e.ButtonCancel->text(), QStringLiteral("Cancel"));
    QStringList always;
    for (QPushButton* button : {e.ButtonSave, e.ButtonAdd})
        always << button->text();
    for (int i = 0; i < e.PageControl->count(); ++i)
        always << e.PageControl->tabText(i);
    always << captionsIn(e.findChild<QWidget*>(QStringLiteral("GroupBoxName")))
           << e.findChild<QGroupBox*>(QStringLiteral("GroupBoxGroup"))->title();
    for (int i = 0; i < e.PageControl->count(); ++i) {
        // For example, a Personal page label whose key matches the Save button's S fails here,
        // while the same key on two separate pages passes.
        const QStringList onView = always + captionsIn(e.PageControl->widget(i));
        QSet<QChar> keys;
        for (const QString& caption : onView) {
            // A null key means the caption has no access key marked, which is reported with the
            // caption and the page index.
            const QChar key = AccessKeys::keyOf(caption);
            EXPECT_FALSE(key.isNull()) << caption.toStdString() << " on page " << i;
            EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
            keys.insert(key);
        }
    }
    // Spot-checks the marking itself: Save's key is S.
    EXPECT_EQ(e.ButtonSave->text(), QStringLiteral("&Save"));
}

// Editing from the all-contacts node keeps Bob in Friends instead of moving him to an empty group.
// The tree selection and the five-row grid also stay as they were.
TEST_F(EditingWindowTest, EditFromAllContactsKeepsTheContactsOwnGroup) {
    createFixture();
    start();
    clickNode(0);
    selectContact(QStringLiteral("Bob"));
    runEditor("ToolButtonEditContact", [](ContactEditor& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Edit Contact"));
        // In edit mode "Add another contact" is disabled, since it only applies while creating a
        // contact.
        EXPECT_FALSE(e.ButtonAdd->isEnabled());
        EXPECT_EQ(edit(e, "EditFirstname")->text(), QStringLiteral("Bob"));
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Friends"));
        edit(e, "EditLastname")->setText(QStringLiteral("Browne"));
        save(e);
    });
    EXPECT_TRUE(form().activeGroup().isEmpty());
    EXPECT_TRUE(GroupTree::node(*Tree(form()), 0)->isSelected());
    EXPECT_EQ(gridNames().size(), 5);
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Friends")));
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("Lastname")),
              QVariant(QStringLiteral("Browne")));
}

// A code typed into the editable business box is saved, shown again the next time the contact is
// opened, and survives a second save untouched.
TEST_F(EditingWindowTest, HandTypedBusinessCodeIsShownAgainAndKept) {
    createFixture();
    start();
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        e.ComboBusinessPhoneCode->setEditText(QStringLiteral("Atlantis (+999)"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QStringLiteral("Atlantis (+999)"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
}

// The personal box takes no typing, so a code outside the list can only come
// from stored data; saving the contact must not wipe it.
TEST_F(EditingWindowTest, StoredPersonalCodeOutsideTheListIsKept) {
    // The off-list code is written directly into the database, since the non-editable personal box
    // offers no way to type one.
    createFixture();
    writeDb(QStringLiteral("update _contacts set PersonalPhoneCode=:Code where Firstname='Eve'"),
            {{QStringLiteral("Code"), QStringLiteral("Atlantis (+999)")}});
    start();
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        // The box shows the stored code, not an empty field.
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("Atlantis (+999)"));
        edit(e, "EditPersonalCity")->setText(QStringLiteral("Leeds"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("PersonalPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("PersonalCity")),
              QVariant(QStringLiteral("Leeds")));
    // The stored code is this contact's own: a new contact gets the list alone.
    runEditor("M_NewContact", [](ContactEditor& e) {
        // The count of 223 shows the stored code was not added to the list itself, and the new
        // contact falls back to UK (+44).
        EXPECT_EQ(e.ComboPersonalPhoneCode->count(), 223);
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        cancel(e);
    });
}

// Only printable characters that have no place in a number are held back;
// the keys a keyboard user edits with and leaves the field by pass.
TEST_F(EditingWindowTest, PhoneEditsLetNavigationEditingAndShortcutKeysThrough) {
    // Calls the editor's key filter directly with synthetic key presses on a phone edit. A return
    // of true means the key was held back, so the expectation is the inverse of passes.
    createFixture();
    start();
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool passes;
    };
    // Each entry carries the text a real key event would deliver with it. Control combinations
    // pass whether that text is a control character or the plain letter. Of the printable keys,
    // only the letter and the slash are blocked.
    const Key keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"), true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), true},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), true},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), true},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), true},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"), true},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), true},
        {"Ctrl+V as a letter", Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"), true},
        {"digit", Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true},
        {"plus", Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"), true},
        {"blank", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true},
        {"dash", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), true},
        {"dot", Qt::Key_Period, Qt::NoModifier, QStringLiteral("."), true},
        {"bracket", Qt::Key_ParenLeft, Qt::ShiftModifier, QStringLiteral("("), true},
        {"letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false},
        {"slash", Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"), false},
    };
    // Calling through a QObject reference uses QObject's public declaration of eventFilter,
    // whatever access the editor's override has.
    QObject& filter = editor();
    for (const Key& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        EXPECT_EQ(filter.eventFilter(edit(editor(), "EditBusinessMobile"), &press), !k.passes)
            << k.name;
    }
}

// Pasted text keeps only its number part. Here the leading "tel:" is dropped, while the plus,
// brackets, blanks and dash stay. Cut, undo and Tab keep working in the field.
TEST_F(EditingWindowTest, PhoneEditsKeepTheNumberOfPastedTextAndLetTheKeyboardOut) {
    createFixture();
    start();
    clickNode(2);
    runEditor("M_NewContact", [](ContactEditor& e) {
        QLineEdit& phone = *edit(e, "EditPersonalHomePhone");
        phone.setFocus();
        QTest::keyClicks(&phone, QStringLiteral("12"));
        // The clipboard is set by the test, so the paste result does not depend on whatever was
        // copied before.
        QGuiApplication::clipboard()->setText(QStringLiteral("tel:+44 (0)20 7946-0958"));
        QTest::keyClick(&phone, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(phone.text(), QStringLiteral("12+44 (0)20 7946-0958"));
        phone.setText(QStringLiteral("90"));
        phone.setCursorPosition(1);
        phone.paste(); // as the context menu's Paste does
        // Pasting at position 1 inside "90" puts the number between the 9 and the 0.
        EXPECT_EQ(phone.text(), QStringLiteral("9+44 (0)20 7946-09580"));
        QTest::keyClick(&phone, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&phone, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(phone.text().isEmpty());
        // Undo brings back the text removed by Ctrl+X, which shows the filter lets the undo
        // shortcut reach the edit.
        QTest::keyClick(&phone, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(phone.text(), QStringLiteral("9+44 (0)20 7946-09580"));
        QTest::keyClick(&phone, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &phone);
        cancel(e);
    });
}

// The longest entry is stored whole; a typed code stops at the column's width.
TEST_F(EditingWindowTest, LongestCodeEntryIsStoredWholeAndTypedCodesAreCapped) {
    // The longest list entry fits the code columns in full. Typing into the business box stops at
    // 40 characters, so 45 typed nines are stored as 40.
    createFixture();
    start();
    const QString longest = QStringLiteral("Virgin Islands - British (+1284)");
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [&longest](ContactEditor& e) {
        // PhoneCodeList::find gives the entry's list position, which is cast to a combo index.
        // Both boxes are filled from that list in the same order.
        e.ComboPersonalPhoneCode->setCurrentIndex(int(PhoneCodeList::find(longest)));
        e.ComboBusinessPhoneCode->setCurrentIndex(int(PhoneCodeList::find(longest)));
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), longest);
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("PersonalPhoneCode")),
              QVariant(longest));
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(longest));

    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        e.ComboBusinessPhoneCode->clearEditText();
        // clearEditText empties the box first, so the cap is measured from zero characters.
        QTest::keyClicks(e.ComboBusinessPhoneCode->lineEdit(), QString(45, QLatin1Char('9')));
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QString(40, QLatin1Char('9')));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QString(40, QLatin1Char('9'))));
}

// A stored date shows as "Known" with that day selected in a calendar using ISO week numbers.
// Unticking "Known" stores NULL.
TEST_F(EditingWindowTest, BirthdayKnownStoresTheDateAloneAndUntickedStoresNull) {
    createFixture();
    // The date is written in DateValue's stored form. 29 February 1980 also checks that a leap day
    // loads correctly.
    writeDb(QStringLiteral("update _contacts set Birthday = :B where Firstname = 'Carl'"),
            {{QStringLiteral("B"), DateValue::fromDate(QDate(1980, 2, 29))}});
    start();
    selectContact(QStringLiteral("Carl"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        EXPECT_TRUE(e.CheckBoxAnnif->isChecked());
        EXPECT_EQ(e.BirthCal->selectedDate(), QDate(1980, 2, 29));
        EXPECT_EQ(e.BirthCal->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        e.CheckBoxAnnif->setChecked(false);
        save(e);
    });
    EXPECT_TRUE(contactField(QStringLiteral("Carl"), QStringLiteral("Birthday")).isNull());

    selectContact(QStringLiteral("Dora"));
    // Dora has no birthday, so the calendar shows some default date. That date is captured here to
    // compare with what gets stored.
    QDate shown;
    runEditor("M_EditContact", [&shown](ContactEditor& e) {
        EXPECT_FALSE(e.CheckBoxAnnif->isChecked());
        shown = e.BirthCal->selectedDate();
        e.CheckBoxAnnif->setChecked(true);
        save(e);
    });
    const double stored =
        contactField(QStringLiteral("Dora"), QStringLiteral("Birthday")).toDouble();
    // The stored value is read as a number and must equal DateValue's value for the bare date,
    // with no time of day added.
    EXPECT_EQ(stored, DateValue::fromDate(shown)); // a whole day: no time of day
}

// A birthday without a year shows as its day with "Year unknown" ticked,
// is kept as it was, and the box gives or takes the year.
TEST_F(EditingWindowTest, BirthdayWithoutYearIsShownKeptAndChosen) {
    // A birthday stored as the string "--02-29" marks a day with no year.
    createFixture();
    writeDb(QStringLiteral("update _contacts set Birthday = '--02-29' where Firstname = 'Carl'"),
            {});
    start();
    selectContact(QStringLiteral("Carl"));
    runEditor("M_EditContact", [](ContactEditor& e) {
        EXPECT_TRUE(e.CheckBoxAnnif->isChecked());
        EXPECT_TRUE(e.CheckBoxNoYear->isChecked());
        EXPECT_EQ(e.BirthCal->selectedDate().month(), 2);
        EXPECT_EQ(e.BirthCal->selectedDate().day(), 29);
        // The calendar needs a full date, so the day without a year has to land in a leap year for
        // 29 February to be valid.
        EXPECT_TRUE(QDate::isLeapYear(e.BirthCal->selectedDate().year()));
        QTest::keyClicks(e.findChild<QLineEdit*>(QStringLiteral("EditPersonalCity")),
                         QStringLiteral("Leeds"));
        save(e);
    });
    // Saving an unrelated change writes the yearless string back unchanged.
    EXPECT_EQ(contactField(QStringLiteral("Carl"), QStringLiteral("Birthday")),
              QVariant(QStringLiteral("--02-29")));

    const struct {
        const char* name;
        bool noYear;
    } choices[] = {{"Dora", true}, {"Carl", false}};
    // Dora gains a yearless birthday stored in the --MM-dd form, while Carl loses "Year unknown"
    // and gets a full numeric date.
    for (const auto& choice : choices) {
        selectContact(QString::fromLatin1(choice.name));
        QDate shown;
        runEditor("M_EditContact", [&](ContactEditor& e) {
            e.CheckBoxAnnif->setChecked(true);
            e.CheckBoxNoYear->setChecked(choice.noYear);
            shown = e.BirthCal->selectedDate();
            save(e);
        });
        const QVariant stored =
            contactField(QString::fromLatin1(choice.name), QStringLiteral("Birthday"));
        if (choice.noYear)
            EXPECT_EQ(stored, QVariant(shown.toString(QStringLiteral("--MM-dd")))) << choice.name;
        else
            EXPECT_EQ(stored.toDouble(), DateValue::fromDate(shown)) << choice.name;
    }
}

// The first prompt is answered No and nothing changes. The second, from the toolbar, is answered
// Yes and removes Bob: the id lookup finds no row and the Friends grid keeps only "anna".
TEST_F(EditingWindowTest, DeleteContactAsksAndOnlyYesDeletes) {
    createFixture();
    start();
    clickNode(3);
    selectContact(QStringLiteral("Bob"));
    m_responder.answers = {false};
    trigger("PopDeleteContact");
    EXPECT_EQ(m_responder.texts(),
              QStringList{QStringLiteral("Do you really want to delete 'Bob' ?")});
    EXPECT_EQ(contactCount(), 5);
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));

    selectContact(QStringLiteral("Bob"));
    m_responder.answers = {true};
    trigger("ToolButtonDeleteContact");
    EXPECT_EQ(contactCount(), 4);
    EXPECT_TRUE(contactField(QStringLiteral("Bob"), QStringLiteral("id")).isNull());
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("anna")});
}

TEST_F(EditingWindowTest, EditAndDeleteOnAnEmptyGroupDoNothing) {
    createFixture();
    start();
    // After adding the empty group, the two actions act on a grid with no rows, so they must
    // neither prompt nor delete.
    addGroup(QStringLiteral("Empty"), false);
    trigger("M_EditContact");
    trigger("M_DeleteContact");
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(contactCount(), 5);
}

// Ampersands are stripped before comparing, so these captions stay valid whichever access key they
// carry.
TEST_F(EditingWindowTest, EditorControlsCarryTheirNamesAndCaptions) {
    createFixture();
    start();
    ContactEditor& e = editor();
    QStringList tabs;
    for (int i = 0; i < e.PageControl->count(); ++i)
        tabs << e.PageControl->tabText(i).remove(QLatin1Char('&'));
    EXPECT_EQ(tabs, (QStringList{"Personal", "Business", "Notes", "Birthday"}));
    for (const char* name : {"EditFirstname",
                             "EditLastname",
                             "ComboCategorie",
                             "ComboPersonalPhoneCode",
                             "EditPersonalHomePhone",
                             "EditPersonalMobilePhone",
                             "EditPersonalEmail1",
                             "EditPersonalEmail2",
                             "EditPersonalWebPage",
                             "EditPersonalAddress1",
                             "EditPersonalAddress2",
                             "EditPersonalCity",
                             "EditPersonalState",
                             "EditPersonalZip",
                             "EditPersonalCountry",
                             "ComboBusinessPhoneCode",
                             "EditBusinessPhone1",
                             "EditBusinessExt",
                             "EditBusinessPhone2",
                             "EditBusinessMobile",
                             "EditBusinessFax",
                             "EditBusinessEmail",
                             "EditBusinessWebPage",
                             "EditBusinessTitle",
                             "EditBusinessDepartment",
                             "EditBusinessCompany",
                             "EditBusinessAddress1",
                             "EditBusinessAddress2",
                             "EditBusinessCity",
                             "EditBusinessState",
                             "EditBusinessZip",
                             "EditBusinessCountry",
                             "Notes",
                             "CheckBoxAnnif",
                             "CheckBoxNoYear",
                             "BirthCal",
                             "ButtonAdd",
                             "ButtonSave",
                             "ButtonCancel",
                             "PageControl"})
        EXPECT_NE(e.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(e.ButtonAdd->text().remove(QLatin1Char('&')), QStringLiteral("Add another contact"));
    EXPECT_EQ(e.CheckBoxAnnif->text().remove(QLatin1Char('&')), QStringLiteral("Known"));
    // The editor has no title bar close button. Closing goes through Cancel or Escape.
    EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
    // The combo must show entry 208 exactly as the shared list holds it, so the box is filled from
    // PhoneCodeList::entries in order.
    EXPECT_EQ(e.ComboPersonalPhoneCode->itemText(208), PhoneCodeList::entries().at(208));
}

// A close request is ignored while the editor is open. Escape on the dialog itself cancels, and
// the tab last shown is selected again the next time the editor opens.
TEST_F(EditingWindowTest, CloseRequestsDoNothingEscapeCancelsAndTheLastTabIsKept) {
    createFixture();
    start();
    clickNode(1);
    runEditor("M_NewContact", [](ContactEditor& e) {
        e.close();
        EXPECT_TRUE(e.isVisible());
        // Index 3 is the Birthday tab, following the tab order checked earlier.
        e.PageControl->setCurrentIndex(3);
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    runEditor("M_NewContact", [](ContactEditor& e) {
        EXPECT_EQ(e.PageControl->currentIndex(), 3);
        cancel(e);
    });
    EXPECT_EQ(contactCount(), 5);
}

// The caps come from the editor's rows and the table's column widths.
TEST_F(EditingWindowTest, EveryBoundEditStopsAtItsColumnsWidth) {
    createFixture();
    start();
    selectContact(QStringLiteral("Eve"));
    QMap<QString, int> capped;
    runEditor("M_EditContact", [&capped](ContactEditor& e) {
        // The caps are collected while the dialog is open and compared only after it has closed.
        for (const QString& field : ContactFieldRows::boundFields())
            capped[field] = e.fieldEdit(field)->maxLength();
        cancel(e);
    });
    Database db;
    db.setDatabaseFileName(m_data.databasePath());
    for (auto it = capped.cbegin(); it != capped.cend(); ++it)
        EXPECT_EQ(it.value(), db.fieldWidth(QStringLiteral("_contacts"), it.key()))
            << it.key().toStdString();
    // One fixed value, BusinessZip at 10, so the test also fails if both sides were to change
    // together.
    EXPECT_EQ(capped.value(QStringLiteral("BusinessZip")), 10);
}

} // namespace

// Provides main for this window test executable.
ADRELO_WINDOW_TEST_MAIN()
