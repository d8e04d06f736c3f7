#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "app/AdreloApplication.h"
#include "editing/EditingRules.h"
#include "editing/PhoneCodeList.h"

#include "store/DateValue.h"
#include "store/TableCursor.h"
#include "widgets/IconLibrary.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace adrelo;
using namespace adrelo::test;

namespace {

QImage image(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

class EditingWindowTest : public EditingWindowFixture {
protected:
    void addGroup(const QString& name, bool business) {
        whenModal([this, name, business](QWidget& dialog) {
            EXPECT_EQ(&dialog, &groupDialog());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add a New Group"));
            groupDialog().CheckBusiness->setChecked(business);
            QTest::keyClicks(groupDialog().EditGroupName, name);
            QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        });
        trigger("M_NewGroup");
    }

    // Opens the editor by the action, lets the step fill it; the step ends
    // with Save or Cancel.
    void runEditor(const char* action, std::function<void(TFormNewEditContact&)> step) {
        whenModal([this, step](QWidget& dialog) {
            EXPECT_EQ(&dialog, &editor());
            step(editor());
        });
        trigger(action);
    }
    static void save(TFormNewEditContact& e) { QTest::mouseClick(e.ButtonSave, Qt::LeftButton); }
    static void cancel(TFormNewEditContact& e) {
        QTest::mouseClick(e.ButtonCancel, Qt::LeftButton);
    }
};

TEST_F(EditingWindowTest, NewGroupsGoToTheEndOfTheTreeWithTheirIconAndBecomeCurrent) {
    createFixture();
    start();
    addGroup(QStringLiteral("Club"), false);
    addGroup(QStringLiteral("Office"), true);

    QTreeWidget& tree = *Tree(form());
    ASSERT_EQ(GroupTree::nodeCount(tree), 6);
    QTreeWidgetItem* club = GroupTree::node(tree, 4);
    QTreeWidgetItem* office = GroupTree::node(tree, 5);
    EXPECT_EQ(club->text(0), QStringLiteral("Club"));
    EXPECT_EQ(office->text(0), QStringLiteral("Office"));
    EXPECT_EQ(GroupTree::imageIndex(*club), int(GroupTree::PersonalIcon));
    EXPECT_EQ(GroupTree::imageIndex(*office), int(GroupTree::BusinessIcon));
    EXPECT_EQ(image(office->icon(0)), image(IconLibrary::groupIcons()[2]));
    EXPECT_EQ(image(club->icon(0)), image(IconLibrary::groupIcons()[3]));
    EXPECT_TRUE(office->isSelected());
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Office"));
    EXPECT_EQ(form().table().recordCount(), 0);
    EXPECT_TRUE(gridNames().isEmpty());
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Office  Total records : 0"));
    // The dialog is emptied for the next group.
    EXPECT_TRUE(groupDialog().EditGroupName->text().isEmpty());
    EXPECT_FALSE(groupDialog().CheckBusiness->isChecked());

    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Friends", "Club", "Office"}));
    EXPECT_EQ(
        dbValue(QStringLiteral("select Business as V from _categories where Name='Club'")).toInt(),
        0);
    EXPECT_EQ(dbValue(QStringLiteral("select Business as V from _categories where Name='Office'"))
                  .toInt(),
              1);
}

TEST_F(EditingWindowTest, NewGroupWithEmptyNameStaysOpenAndCancelKeepsWhatWasTyped) {
    createFixture();
    start();
    whenModal([this](QWidget&) {
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(groupDialog().isVisible());
        QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("Later"));
        QTest::mouseClick(groupDialog().ButtonCancel, Qt::LeftButton);
    });
    trigger("PopupNewGroup");
    EXPECT_EQ(groupDialog().EditGroupName->text(), QStringLiteral("Later"));
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories")).toInt(), 3);
}

TEST_F(EditingWindowTest, NewContactWithoutAnyGroupShowsTheMessageOnly) {
    m_data.create({}, {});
    start();
    trigger("ToolButtonNewContact");
    trigger("M_NewContact");
    EXPECT_EQ(m_prompts,
              QStringList(2, QStringLiteral("Before adding the first contact, please add at "
                                            "least one contact group ")));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(form().table().state(), CursorState::Browse);
}

TEST_F(EditingWindowTest, NewContactWithOnlyALastNameIsSavedWithTheDefaultCodes) {
    createFixture();
    start();
    clickNode(3); // Friends
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("New Contact"));
        EXPECT_TRUE(e.ButtonAdd->isEnabled());
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Friends"));
        EXPECT_EQ(e.ComboPersonalPhoneCode->count(), 223);
        EXPECT_EQ(e.ComboBusinessPhoneCode->count(), 223);
        EXPECT_FALSE(e.ComboPersonalPhoneCode->isEditable());
        EXPECT_TRUE(e.ComboBusinessPhoneCode->isEditable());
        EXPECT_EQ(e.EditLastname->maxLength(), 50);
        QTest::keyClicks(e.EditLastname, QStringLiteral("Zeta"));
        save(e);
    });
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));
    EXPECT_EQ(gridNames().size(), 3);
    EXPECT_EQ(contactCount(), 6);
    const QVariantMap where{{QStringLiteral("L"), QStringLiteral("Zeta")}};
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
    EXPECT_TRUE(
        dbValue(QStringLiteral("select Birthday as V from _contacts where Lastname=:L"), where)
            .isNull());
}

TEST_F(EditingWindowTest, NewContactWithNeitherNameIsRefusedAndNothingIsWritten) {
    createFixture();
    start();
    clickNode(1);
    runEditor("PopupNewContact", [this](TFormNewEditContact& e) {
        QTest::keyClicks(e.EditPersonalCity, QStringLiteral("Leeds"));
        save(e);
        EXPECT_EQ(m_prompts, QStringList{QStringLiteral("Enter at least First name or Last Name")});
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(form().table().state(), CursorState::Insert);
        cancel(e);
    });
    EXPECT_EQ(form().table().state(), CursorState::Browse);
    EXPECT_EQ(contactCount(), 5);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Eve")});
}

TEST_F(EditingWindowTest, PhoneEditsKeepOnlyTheTypedDigits) {
    createFixture();
    start();
    clickNode(2);
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        const QString typed = QStringLiteral("+44 (020) 7946-0000");
        for (QLineEdit* edit : {e.EditPersonalHomePhone, e.EditPersonalMobilePhone,
                                e.EditBusinessPhone1, e.EditBusinessPhone2, e.EditBusinessMobile})
            QTest::keyClicks(edit, typed);
        QTest::keyClicks(e.EditBusinessFax, typed);
        QTest::keyClick(e.EditBusinessMobile, Qt::Key_Backspace);
        EXPECT_EQ(e.EditPersonalHomePhone->text(), QStringLiteral("4402079460000"));
        EXPECT_EQ(e.EditBusinessMobile->text(), QStringLiteral("440207946000"));
        EXPECT_EQ(e.EditBusinessFax->text(), typed);
        QTest::keyClicks(e.EditFirstname, QStringLiteral("Phil"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Phil"), QStringLiteral("PersonalHomePhone")),
              QVariant(QStringLiteral("4402079460000")));
    EXPECT_EQ(contactField(QStringLiteral("Phil"), QStringLiteral("BusinessMobile")),
              QVariant(QStringLiteral("440207946000")));
    EXPECT_EQ(contactField(QStringLiteral("Phil"), QStringLiteral("BusinessFax")),
              QVariant(QStringLiteral("+44 (020) 7946-0000")));
    EXPECT_EQ(contactField(QStringLiteral("Phil"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Work")));
}

TEST_F(EditingWindowTest, AddAnotherContactThenCancelLeavesTheTableAsItWas) {
    createFixture();
    start();
    clickNode(3);
    const QStringList before = gridNames();
    runEditor("M_NewContact", [this](TFormNewEditContact& e) {
        QTest::keyClicks(e.EditFirstname, QStringLiteral("Gone"));
        QTest::mouseClick(e.ButtonAdd, Qt::LeftButton);
        EXPECT_TRUE(e.EditFirstname->text().isEmpty());
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(form().table().state(), CursorState::Insert);
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Friends"));
        cancel(e);
    });
    EXPECT_EQ(form().table().state(), CursorState::Browse);
    EXPECT_EQ(gridNames(), before);
    EXPECT_EQ(contactCount(), 5);
    EXPECT_TRUE(contactField(QStringLiteral("Gone"), QStringLiteral("id")).isNull());
}

TEST_F(EditingWindowTest, EditFromAllContactsKeepsTheContactsOwnGroup) {
    createFixture();
    start();
    clickNode(0);
    selectContact(QStringLiteral("Bob"));
    runEditor("ToolButtonEditContact", [](TFormNewEditContact& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Edit Contact"));
        EXPECT_FALSE(e.ButtonAdd->isEnabled());
        EXPECT_EQ(e.EditFirstname->text(), QStringLiteral("Bob"));
        EXPECT_EQ(e.ComboCategorie->currentText(), QStringLiteral("Friends"));
        e.EditLastname->setText(QStringLiteral("Browne"));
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

TEST_F(EditingWindowTest, HandTypedBusinessCodeIsShownAgainAndKept) {
    createFixture();
    start();
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](TFormNewEditContact& e) {
        e.ComboBusinessPhoneCode->setEditText(QStringLiteral("Atlantis (+999)"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](TFormNewEditContact& e) {
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QStringLiteral("Atlantis (+999)"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
}

// The personal box takes no typing, so a code outside the list can only come
// from stored data; saving the contact must not wipe it.
TEST_F(EditingWindowTest, StoredPersonalCodeOutsideTheListIsKept) {
    createFixture();
    writeDb(QStringLiteral("update _contacts set PersonalPhoneCode=:Code where Firstname='Eve'"),
            {{QStringLiteral("Code"), QStringLiteral("Atlantis (+999)")}});
    start();
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [](TFormNewEditContact& e) {
        // The box shows the stored code, not an empty field.
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("Atlantis (+999)"));
        e.EditPersonalCity->setText(QStringLiteral("Leeds"));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("PersonalPhoneCode")),
              QVariant(QStringLiteral("Atlantis (+999)")));
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("PersonalCity")),
              QVariant(QStringLiteral("Leeds")));
    // The stored code is this contact's own: a new contact gets the list alone.
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        EXPECT_EQ(e.ComboPersonalPhoneCode->count(), 223);
        EXPECT_EQ(e.ComboPersonalPhoneCode->currentText(), QStringLiteral("UK (+44)"));
        cancel(e);
    });
}

// Only printable characters other than digits are held back; the keys a
// keyboard user edits with and leaves the field by pass.
TEST_F(EditingWindowTest, PhoneEditsLetNavigationEditingAndShortcutKeysThrough) {
    createFixture();
    start();
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool passes;
    };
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
        {"plus", Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"), false},
        {"blank", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false},
        {"letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false},
    };
    QObject& filter = editor();
    for (const Key& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        EXPECT_EQ(filter.eventFilter(editor().EditBusinessMobile, &press), !k.passes) << k.name;
    }
}

TEST_F(EditingWindowTest, PhoneEditsKeepTheDigitsOfPastedTextAndLetTheKeyboardOut) {
    createFixture();
    start();
    clickNode(2);
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        QLineEdit& phone = *e.EditPersonalHomePhone;
        phone.setFocus();
        QTest::keyClicks(&phone, QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("+44 (0)20 7946-0958"));
        QTest::keyClick(&phone, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(phone.text(), QStringLiteral("124402079460958"));
        phone.setText(QStringLiteral("90"));
        phone.setCursorPosition(1);
        phone.paste(); // as the context menu's Paste does
        EXPECT_EQ(phone.text(), QStringLiteral("944020794609580"));
        QTest::keyClick(&phone, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&phone, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(phone.text().isEmpty());
        QTest::keyClick(&phone, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(phone.text(), QStringLiteral("944020794609580"));
        QTest::keyClick(&phone, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &phone);
        cancel(e);
    });
}

// The longest entry is stored whole; a typed code stops at the column's width.
TEST_F(EditingWindowTest, LongestCodeEntryIsStoredWholeAndTypedCodesAreCapped) {
    createFixture();
    start();
    const QString longest = QStringLiteral("Turks &amp; Caicos Islands (+1649)");
    selectContact(QStringLiteral("Eve"));
    runEditor("M_EditContact", [&longest](TFormNewEditContact& e) {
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
    runEditor("M_EditContact", [](TFormNewEditContact& e) {
        e.ComboBusinessPhoneCode->clearEditText();
        QTest::keyClicks(e.ComboBusinessPhoneCode->lineEdit(), QString(45, QLatin1Char('9')));
        EXPECT_EQ(e.ComboBusinessPhoneCode->currentText(), QString(40, QLatin1Char('9')));
        save(e);
    });
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("BusinessPhoneCode")),
              QVariant(QString(40, QLatin1Char('9'))));
}

TEST_F(EditingWindowTest, BirthdayKnownStoresTheDateAloneAndUntickedStoresNull) {
    createFixture();
    writeDb(QStringLiteral("update _contacts set Birthday = :B where Firstname = 'Carl'"),
            {{QStringLiteral("B"), DateValue::fromDate(QDate(1980, 2, 29))}});
    start();
    selectContact(QStringLiteral("Carl"));
    runEditor("M_EditContact", [](TFormNewEditContact& e) {
        EXPECT_TRUE(e.CheckBoxAnnif->isChecked());
        EXPECT_EQ(e.BirthCal->selectedDate(), QDate(1980, 2, 29));
        EXPECT_EQ(e.BirthCal->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        e.CheckBoxAnnif->setChecked(false);
        save(e);
    });
    EXPECT_TRUE(contactField(QStringLiteral("Carl"), QStringLiteral("Birthday")).isNull());

    selectContact(QStringLiteral("Dora"));
    QDate shown;
    runEditor("M_EditContact", [&shown](TFormNewEditContact& e) {
        EXPECT_FALSE(e.CheckBoxAnnif->isChecked());
        shown = e.BirthCal->selectedDate();
        e.CheckBoxAnnif->setChecked(true);
        save(e);
    });
    const double stored =
        contactField(QStringLiteral("Dora"), QStringLiteral("Birthday")).toDouble();
    EXPECT_EQ(stored, DateValue::fromDate(shown)); // a whole day: no time of day
}

TEST_F(EditingWindowTest, DeleteContactAsksAndOnlyYesDeletes) {
    createFixture();
    start();
    clickNode(3);
    selectContact(QStringLiteral("Bob"));
    m_answers = {false};
    trigger("PopDeleteContact");
    EXPECT_EQ(m_prompts, QStringList{QStringLiteral("Do you really want to delete 'Bob' ?")});
    EXPECT_EQ(contactCount(), 5);
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));

    selectContact(QStringLiteral("Bob"));
    m_answers = {true};
    trigger("ToolButtonDeleteContact");
    EXPECT_EQ(contactCount(), 4);
    EXPECT_TRUE(contactField(QStringLiteral("Bob"), QStringLiteral("id")).isNull());
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("anna")});
}

TEST_F(EditingWindowTest, EditAndDeleteOnAnEmptyGroupDoNothing) {
    createFixture();
    start();
    addGroup(QStringLiteral("Empty"), false);
    trigger("M_EditContact");
    trigger("M_DeleteContact");
    EXPECT_TRUE(m_prompts.isEmpty());
    EXPECT_EQ(contactCount(), 5);
}

TEST_F(EditingWindowTest, RenameRewritesOnlyThatGroupsContactsAndFollowsTheCurrentGroup) {
    createFixture();
    start();
    clickNode(3); // Friends
    m_answers = {QStringLiteral("Pal's")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(m_captions, QStringList{QStringLiteral("Rename selected group")});
    EXPECT_EQ(m_prompts, QStringList{QStringLiteral("Enter a new group name:")});
    EXPECT_EQ(GroupTree::node(*Tree(form()), 3)->text(0), QStringLiteral("Pal's"));
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Pal's"));
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Pal's"));
    EXPECT_EQ(gridNames().size(), 2);

    EXPECT_EQ(
        dbColumn(QStringLiteral("select Firstname as V from _contacts where CategorieName = :G"),
                 {{QStringLiteral("G"), QStringLiteral("Pal's")}}),
        (QVariantList{"Bob", "anna"}));
    EXPECT_EQ(dbValue(QStringLiteral(
                          "select count(*) as V from _contacts where CategorieName = 'Friends'"))
                  .toInt(),
              0);
    EXPECT_EQ(contactField(QStringLiteral("Carl"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Work")));
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Workshop")));
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Pal's"}));

    // Cancel and an empty answer change nothing.
    m_answers = {QVariant(), QString()};
    trigger("PopupRenameGroup");
    trigger("PopupRenameGroup");
    EXPECT_EQ(GroupTree::node(*Tree(form()), 3)->text(0), QStringLiteral("Pal's"));
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories where Name = :N"),
                      {{QStringLiteral("N"), QStringLiteral("Pal's")}})
                  .toInt(),
              1);
}

TEST_F(EditingWindowTest, RenameAndDeleteWithoutASelectedGroupDoNothing) {
    createFixture();
    start();
    trigger("PopupRenameGroup");
    trigger("PopupDeleteGroup");
    clickNode(0);
    trigger("PopupRenameGroup");
    trigger("PopupDeleteGroup");
    EXPECT_TRUE(m_prompts.isEmpty());
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories")).toInt(), 3);
}

TEST_F(EditingWindowTest, DeleteGroupAsksWithNameAndCountAndOnlyYesDeletes) {
    createFixture();
    start();
    clickNode(2); // Work, two contacts
    m_answers = {false};
    trigger("PopupDeleteGroup");
    EXPECT_EQ(m_prompts,
              QStringList{QStringLiteral(
                  "Do you really want to delete the group 'Work' and the 2 contacts in it ?")});
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Work"));
    EXPECT_EQ(contactCount(), 5);

    m_answers = {true};
    trigger("PopupDeleteGroup");
    ASSERT_EQ(GroupTree::nodeCount(*Tree(form())), 3);
    EXPECT_EQ(GroupTree::node(*Tree(form()), 2)->text(0), QStringLiteral("Friends"));
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Workshop"));
    EXPECT_TRUE(GroupTree::node(*Tree(form()), 1)->isSelected());
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Workshop"));
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Eve")});
    EXPECT_EQ(contactCount(), 3);
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Friends"}));
}

// A second group of the same name, letter case aside, would share the first
// one's contacts and take them along when deleted: it is refused.
TEST_F(EditingWindowTest, GroupNamesInUseAreRefusedIgnoringCase) {
    createFixture();
    start();
    whenModal([this](QWidget&) {
        QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("fRIENDS"));
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(groupDialog().isVisible()); // what was typed stays for a change
        EXPECT_EQ(groupDialog().EditGroupName->text(), QStringLiteral("fRIENDS"));
        QTest::mouseClick(groupDialog().ButtonCancel, Qt::LeftButton);
    });
    trigger("M_NewGroup");
    groupDialog().EditGroupName->clear();
    clickNode(2); // Work
    m_answers = {QStringLiteral("FRIENDS")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(m_prompts, (QStringList{EditingRules::groupNameTakenMessage("fRIENDS"),
                                      EditingRules::renamePrompt(),
                                      EditingRules::groupNameTakenMessage("FRIENDS")}));
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Friends"}));
    EXPECT_EQ(GroupTree::node(*Tree(form()), 2)->text(0), QStringLiteral("Work"));

    // A group may take its own name in other letters.
    clickNode(3);
    m_answers = {QStringLiteral("FRIENDS")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "FRIENDS"}));
}

// Group names stop at the column's width as they are typed, in both boxes.
TEST_F(EditingWindowTest, GroupNameBoxesStopAtTheColumnWidth) {
    createFixture();
    start();
    whenModal([this](QWidget&) {
        QTest::keyClicks(groupDialog().EditGroupName, QString(120, u'g'));
        EXPECT_EQ(groupDialog().EditGroupName->text().size(), 100);
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
    });
    trigger("M_NewGroup");
    EXPECT_EQ(dbValue(QStringLiteral("select Name as V from _categories where Name like 'ggg%'")),
              QVariant(QString(100, u'g')));
    QList<MessageBoxes::Prompt> asked;
    MessageBoxes::setResponder([&asked](const MessageBoxes::Prompt& prompt) {
        asked << prompt;
        return QVariant();
    });
    clickNode(2);
    trigger("PopupRenameGroup");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().kind, MessageBoxes::Prompt::Input);
    EXPECT_EQ(asked.first().maxLength, 100);
}

TEST_F(EditingWindowTest, DeleteGroupQuestionShowsTheNameAsItIsWithNoAsTheDefault) {
    createFixture();
    start();
    m_answers = {QStringLiteral("Tennis O'Club")};
    clickNode(2);
    trigger("PopupRenameGroup");
    QList<MessageBoxes::Prompt> asked;
    MessageBoxes::setResponder([&asked](const MessageBoxes::Prompt& prompt) {
        asked << prompt;
        return QVariant(false);
    });
    trigger("PopupDeleteGroup");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().text,
              QStringLiteral("Do you really want to delete the group 'Tennis O'Club' and the 2 "
                             "contacts in it ?"));
    EXPECT_EQ(asked.first().defaultAnswer, MessageBoxes::DefaultNo);
    EXPECT_EQ(contactCount(), 5);
}

// An engine error in a menu command ends in the message box at the command's
// own edge; nothing unwinds through Qt's code to the caller.
TEST_F(EditingWindowTest, ErrorsOfMenuCommandsStopAtTheMessageBox) {
    createFixture();
    start();
    clickNode(2);
    writeDb(QStringLiteral("drop table _categories"));
    for (const char* command : {"PopupRenameGroup", "M_NewGroup"}) {
        m_answers = {QStringLiteral("Office")};
        if (QByteArray(command) == "M_NewGroup")
            whenModal([this](QWidget&) {
                QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("Office"));
                QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
                QTest::mouseClick(groupDialog().ButtonCancel, Qt::LeftButton);
            });
        EXPECT_NO_THROW(trigger(command)) << command;
        ASSERT_EQ(m_errors.size(), 1) << command;
        EXPECT_TRUE(m_errors.first().contains(QStringLiteral("_categories"))) << command;
        m_errors.clear();
    }
}

TEST_F(EditingWindowTest, DeleteTheLastGroupLeavesAllContactsUnfiltered) {
    m_data.create({{QStringLiteral("O'Brien's"), false}},
                  {{QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("O'Brien's")},
                   {QStringLiteral("Orphan"), QStringLiteral("Row"), QStringLiteral("Nowhere")}});
    start();
    clickNode(1);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Ann")});
    m_answers = {true};
    trigger("PopupDeleteGroup");
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 1);
    EXPECT_TRUE(form().activeGroup().isEmpty());
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Orphan")});
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(EditingWindowTest, MoveToMenusListEveryGroupAndMoveTheContact) {
    createFixture();
    start();
    addGroup(QStringLiteral("Office"), true);
    clickNode(3); // Friends: Bob, anna
    selectContact(QStringLiteral("Bob"));
    QMenu* contactsMenu = form().findChild<QMenu*>(QStringLiteral("M_Contacts"));
    ASSERT_NE(contactsMenu, nullptr);
    QMetaObject::invokeMethod(contactsMenu, "aboutToShow");

    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        QMenu* menu = form().findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 4) << name;
        QStringList texts;
        for (int i = 0; i < items.size(); ++i) {
            texts << items[i]->text();
            EXPECT_EQ(items[i]->data().toInt(), i);
        }
        EXPECT_EQ(texts, (QStringList{"Workshop", "Work", "Friends", "Office"}));
        EXPECT_EQ(image(items[0]->icon()), image(IconLibrary::smallIcons()[22]));
        EXPECT_EQ(image(items[2]->icon()), image(IconLibrary::smallIcons()[23]));
        EXPECT_EQ(image(items[3]->icon()), image(IconLibrary::smallIcons()[22]));
    }

    QMenu* popupMove = form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"));
    popupMove->actions().at(3)->trigger(); // Office
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("anna")});
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Office")));
}

TEST_F(EditingWindowTest, AnAmpersandInAGroupNameShowsInTheMoveToMenus) {
    createFixture();
    start();
    addGroup(QStringLiteral("Famille & Amis"), false);
    clickNode(3);
    selectContact(QStringLiteral("Bob"));
    QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        const QList<QAction*> items =
            form().findChild<QMenu*>(QString::fromLatin1(name))->actions();
        ASSERT_EQ(items.size(), 4) << name;
        // "&&" shows as one '&' and makes no access key.
        EXPECT_EQ(items[3]->text(), QStringLiteral("Famille && Amis")) << name;
        EXPECT_TRUE(QKeySequence::mnemonic(items[3]->text()).isEmpty()) << name;
    }
    form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().at(3)->trigger();
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Famille & Amis")));
}

TEST_F(EditingWindowTest, MoveToMenusAreEmptyWithoutANamedContact) {
    createFixture();
    start();
    addGroup(QStringLiteral("Empty"), false);
    QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo"))->actions().isEmpty());
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().isEmpty());
}

TEST_F(EditingWindowTest, EditorControlsCarryTheirNamesAndCaptions) {
    createFixture();
    start();
    TFormNewEditContact& e = editor();
    QStringList tabs;
    for (int i = 0; i < e.PageControl->count(); ++i)
        tabs << e.PageControl->tabText(i);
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
                             "BirthCal",
                             "ButtonAdd",
                             "ButtonSave",
                             "ButtonCancel",
                             "PageControl"})
        EXPECT_NE(e.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(e.ButtonAdd->text(), QStringLiteral("Add another contact"));
    EXPECT_EQ(e.CheckBoxAnnif->text(), QStringLiteral("Known"));
    EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(e.ComboPersonalPhoneCode->itemText(208), PhoneCodeList::entries().at(208));
}

TEST_F(EditingWindowTest, CloseRequestsDoNothingAndTheLastTabIsKept) {
    createFixture();
    start();
    clickNode(1);
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        e.close();
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        e.PageControl->setCurrentIndex(3);
        cancel(e);
    });
    runEditor("M_NewContact", [](TFormNewEditContact& e) {
        EXPECT_EQ(e.PageControl->currentIndex(), 3);
        cancel(e);
    });
    EXPECT_EQ(contactCount(), 5);
}

} // namespace

int main(int argc, char** argv) {
    AdreloApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
