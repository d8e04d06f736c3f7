// The group commands and the move-to menus, driven through the real windows.
#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "WindowTestMain.h"
#include "contacts/GroupList.h"
#include "editing/EditingRules.h"
#include "store/GroupStore.h"
#include "widgets/IconLibrary.h"

#include <QComboBox>
#include <QMenu>

using namespace adrelo;
using namespace adrelo::test;

namespace {

using GroupWindowTest = EditingWindowFixture;

// With three fixture groups the tree has four nodes, the group at list index k being node k+1, so
// two new groups make six nodes, Club at 4 and Office at 5. Office, added last, becomes current
// with no contacts.
TEST_F(GroupWindowTest, NewGroupsGoToTheEndOfTheTreeWithTheirIconAndBecomeCurrent) {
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
    EXPECT_EQ(GroupTree::picture(*club), GroupTree::PersonalIcon);
    EXPECT_EQ(GroupTree::picture(*office), GroupTree::BusinessIcon);
    EXPECT_EQ(image(office->icon(0)),
              image(IconLibrary::largeIcon(IconLibrary::Icon::PersonInSuit)));
    EXPECT_EQ(image(club->icon(0)), image(IconLibrary::largeIcon(IconLibrary::Icon::Person)));
    EXPECT_TRUE(office->isSelected());
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Office"));
    EXPECT_EQ(form().table().recordCount(), 0);
    EXPECT_TRUE(gridNames().isEmpty());
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Office  Total records : 0"));
    // The dialog is emptied for the next group.
    EXPECT_TRUE(groupDialog().EditGroupName->text().isEmpty());
    EXPECT_FALSE(groupDialog().CheckBusiness->isChecked());

    // New names follow the three fixture groups in the order they were added; Business is stored
    // as 0 or 1.
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Friends", "Club", "Office"}));
    EXPECT_EQ(
        dbValue(QStringLiteral("select Business as V from _categories where Name='Club'")).toInt(),
        0);
    EXPECT_EQ(dbValue(QStringLiteral("select Business as V from _categories where Name='Office'"))
                  .toInt(),
              1);
}

// OK with an empty name, then with three blanks, leaves the dialog open and asks nothing. Cancel
// then closes it but keeps "Later" in the box.
TEST_F(GroupWindowTest, NewGroupWithEmptyNameStaysOpenAndCancelKeepsWhatWasTyped) {
    createFixture();
    start();
    whenModal([this](QWidget&) {
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(groupDialog().isVisible());
        // Blanks alone are no name either.
        QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("   "));
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(groupDialog().isVisible());
        groupDialog().EditGroupName->clear();
        QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("Later"));
        QTest::mouseClick(groupDialog().ButtonCancel, Qt::LeftButton);
    });
    trigger("PopupNewGroup");
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(groupDialog().EditGroupName->text(), QStringLiteral("Later"));
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories")).toInt(), 3);
}

// Friends, node 3, holds Bob and anna; the apostrophe in the new name tests quoting in the rename.
TEST_F(GroupWindowTest, RenameRewritesOnlyThatGroupsContactsAndFollowsTheCurrentGroup) {
    createFixture();
    start();
    clickNode(3); // Friends
    m_responder.answers = {QStringLiteral("Pal's")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(m_responder.captions(), QStringList{QStringLiteral("Rename selected group")});
    EXPECT_EQ(m_responder.texts(), QStringList{QStringLiteral("Enter a new group name:")});
    EXPECT_EQ(GroupTree::node(*Tree(form()), 3)->text(0), QStringLiteral("Pal's"));
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Pal's"));
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Pal's"));
    // The grid still shows the two renamed contacts, since the current group follows the new name.
    EXPECT_EQ(gridNames().size(), 2);

    // A bound :G parameter avoids quoting the apostrophe in the check itself.
    EXPECT_EQ(
        dbColumn(QStringLiteral("select Firstname as V from _contacts where CategorieName = :G"),
                 {{QStringLiteral("G"), QStringLiteral("Pal's")}}),
        (QVariantList{"Bob", "anna"}));
    EXPECT_EQ(dbValue(QStringLiteral(
                          "select count(*) as V from _contacts where CategorieName = 'Friends'"))
                  .toInt(),
              0);
    // Contacts of other groups keep their group: Carl stays in Work, Eve in Workshop.
    EXPECT_EQ(contactField(QStringLiteral("Carl"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Work")));
    EXPECT_EQ(contactField(QStringLiteral("Eve"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Workshop")));
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Pal's"}));

    // Cancel and an empty answer change nothing.
    m_responder.answers = {QVariant(), QString()};
    trigger("PopupRenameGroup");
    trigger("PopupRenameGroup");
    EXPECT_EQ(GroupTree::node(*Tree(form()), 3)->text(0), QStringLiteral("Pal's"));
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories where Name = :N"),
                      {{QStringLiteral("N"), QStringLiteral("Pal's")}})
                  .toInt(),
              1);
}

// First with nothing selected, then with node 0, which is above the groups; neither asks a
// question nor changes a group.
TEST_F(GroupWindowTest, RenameAndDeleteWithoutASelectedGroupDoNothing) {
    createFixture();
    start();
    trigger("PopupRenameGroup");
    trigger("PopupDeleteGroup");
    clickNode(0);
    trigger("PopupRenameGroup");
    trigger("PopupDeleteGroup");
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _categories")).toInt(), 3);
}

// Work holds two of the five contacts. No keeps all four nodes and five contacts; yes removes the
// group and both contacts, leaving three.
TEST_F(GroupWindowTest, DeleteGroupAsksWithNameAndCountAndOnlyYesDeletes) {
    createFixture();
    start();
    clickNode(2); // Work, two contacts
    m_responder.answers = {false};
    trigger("PopupDeleteGroup");
    EXPECT_EQ(m_responder.texts(),
              QStringList{QStringLiteral(
                  "Do you really want to delete the group 'Work' and the 2 contacts in it ?")});
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 4);
    EXPECT_EQ(form().activeGroup(), QStringLiteral("Work"));
    EXPECT_EQ(contactCount(), 5);

    m_responder.answers = {true};
    trigger("PopupDeleteGroup");
    ASSERT_EQ(GroupTree::nodeCount(*Tree(form())), 3);
    EXPECT_EQ(GroupTree::node(*Tree(form()), 2)->text(0), QStringLiteral("Friends"));
    // The selection moves to node 1, Workshop, whose one contact Eve fills the grid.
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
TEST_F(GroupWindowTest, GroupNamesInUseAreRefusedIgnoringCase) {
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
    // Clearing the box keeps the refused text out of later uses of the dialog.
    groupDialog().EditGroupName->clear();
    clickNode(2); // Work
    m_responder.answers = {QStringLiteral("FRIENDS")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(m_responder.texts(), (QStringList{EditingRules::groupNameTakenMessage("fRIENDS"),
                                                EditingRules::renamePrompt(),
                                                EditingRules::groupNameTakenMessage("FRIENDS")}));
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "Friends"}));
    EXPECT_EQ(GroupTree::node(*Tree(form()), 2)->text(0), QStringLiteral("Work"));

    // A group may take its own name in other letters.
    clickNode(3);
    m_responder.answers = {QStringLiteral("FRIENDS")};
    trigger("PopupRenameGroup");
    EXPECT_EQ(dbColumn(QStringLiteral("select Name as V from _categories")),
              (QVariantList{"Workshop", "Work", "FRIENDS"}));
}

// Group names stop at the column's width as they are typed, in both boxes.
TEST_F(GroupWindowTest, GroupNameBoxesStopAtTheColumnWidth) {
    createFixture();
    start();
    whenModal([this](QWidget&) {
        // 120 letters are typed but the box keeps 100.
        QTest::keyClicks(groupDialog().EditGroupName, QString(120, u'g'));
        EXPECT_EQ(groupDialog().EditGroupName->text().size(), 100);
        QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
    });
    trigger("M_NewGroup");
    EXPECT_EQ(dbValue(QStringLiteral("select Name as V from _categories where Name like 'ggg%'")),
              QVariant(QString(100, u'g')));
    // A responder with no answers: it records the rename prompt, which is cancelled, so its kind
    // and length limit can be checked.
    PromptResponder asked; // answers nothing: the box is cancelled
    clickNode(2);
    trigger("PopupRenameGroup");
    ASSERT_EQ(asked.prompts.size(), 1);
    EXPECT_EQ(asked.prompts.first().kind, MessageBoxes::Prompt::Input);
    EXPECT_EQ(asked.prompts.first().maxLength, 100);
}

TEST_F(GroupWindowTest, DeleteGroupQuestionShowsTheNameAsItIsWithNoAsTheDefault) {
    createFixture();
    start();
    // Work is renamed to a name with an apostrophe first, so the question must show it unescaped.
    m_responder.answers = {QStringLiteral("Tennis O'Club")};
    clickNode(2);
    trigger("PopupRenameGroup");
    // False answers the question, so the group and its five contacts stay.
    PromptResponder asked{QVariant(false)};
    trigger("PopupDeleteGroup");
    ASSERT_EQ(asked.prompts.size(), 1);
    EXPECT_EQ(asked.prompts.first().text,
              QStringLiteral("Do you really want to delete the group 'Tennis O'Club' and the 2 "
                             "contacts in it ?"));
    EXPECT_EQ(asked.prompts.first().defaultAnswer, MessageBoxes::DefaultNo);
    EXPECT_EQ(contactCount(), 5);
}

// An engine error in a menu command ends in the message box at the command's
// own edge; nothing unwinds through Qt's code to the caller.
TEST_F(GroupWindowTest, ErrorsOfMenuCommandsStopAtTheMessageBox) {
    createFixture();
    start();
    clickNode(2);
    // With _categories gone, both commands fail in the engine.
    writeDb(QStringLiteral("drop table _categories"));
    for (const char* command : {"PopupRenameGroup", "M_NewGroup"}) {
        m_responder.answers = {QStringLiteral("Office")};
        if (QByteArray(command) == "M_NewGroup")
            whenModal([this](QWidget&) {
                QTest::keyClicks(groupDialog().EditGroupName, QStringLiteral("Office"));
                QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
                QTest::mouseClick(groupDialog().ButtonCancel, Qt::LeftButton);
            });
        EXPECT_NO_THROW(trigger(command)) << command;
        // Each command shows one message naming the table; clearing it lets the next command's
        // count start at zero.
        ASSERT_EQ(m_errors.size(), 1) << command;
        EXPECT_TRUE(m_errors.first().contains(QStringLiteral("_categories"))) << command;
        m_errors.clear();
    }
}

TEST_F(GroupWindowTest, DeleteTheLastGroupLeavesAllContactsUnfiltered) {
    // One group whose name has apostrophes, Ann in it, and Orphan in a group with no row in
    // _categories.
    m_data.create({{QStringLiteral("O'Brien's"), false}},
                  {{QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("O'Brien's")},
                   {QStringLiteral("Orphan"), QStringLiteral("Row"), QStringLiteral("Nowhere")}});
    start();
    clickNode(1);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Ann")});
    m_responder.answers = {true};
    trigger("PopupDeleteGroup");
    // Only node 0 is left; no current group means no filter, so Orphan, whose group never had a
    // node, shows.
    EXPECT_EQ(GroupTree::nodeCount(*Tree(form())), 1);
    EXPECT_TRUE(form().activeGroup().isEmpty());
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("Orphan")});
    EXPECT_EQ(contactCount(), 1);
}

// Office, a business group, is added first, so each menu lists four groups.
TEST_F(GroupWindowTest, MoveToMenusListEveryGroupAndMoveTheContact) {
    createFixture();
    start();
    addGroup(QStringLiteral("Office"), true);
    clickNode(3); // Friends: Bob, anna
    selectContact(QStringLiteral("Bob"));
    QMenu* contactsMenu = form().findChild<QMenu*>(QStringLiteral("M_Contacts"));
    ASSERT_NE(contactsMenu, nullptr);
    // aboutToShow of the Contacts menu fills both move-to menus.
    QMetaObject::invokeMethod(contactsMenu, "aboutToShow");

    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        QMenu* menu = form().findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 4) << name;
        QStringList texts;
        for (int i = 0; i < items.size(); ++i) {
            texts << items[i]->text();
            // Each item's data is its index in the list, 0 to 3.
            EXPECT_EQ(items[i]->data().toInt(), i);
        }
        EXPECT_EQ(texts, (QStringList{"Workshop", "Work", "Friends", "Office"}));
        const QIcon inSuit = IconLibrary::smallIcon(IconLibrary::Icon::PersonInSuit);
        // Workshop and Office are business groups and show the suit icon; Friends shows the plain
        // person.
        EXPECT_EQ(image(items[0]->icon()), image(inSuit));
        EXPECT_EQ(image(items[2]->icon()),
                  image(IconLibrary::smallIcon(IconLibrary::Icon::Person)));
        EXPECT_EQ(image(items[3]->icon()), image(inSuit));
    }

    QMenu* popupMove = form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"));
    // Bob moves to Office, so the Friends grid keeps only anna while the current group stays
    // Friends.
    popupMove->actions().at(3)->trigger(); // Office
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("anna")});
    EXPECT_EQ(form().statusText(), QStringLiteral("Group: Friends"));
    EXPECT_EQ(form().announcement(), QStringLiteral("Bob Brown moved to Office"));
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Office")));
}

TEST_F(GroupWindowTest, AnAmpersandInAGroupNameShowsInTheMoveToMenus) {
    createFixture();
    start();
    // A group name with an ampersand, the menus' access-key sign.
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
    // The stored group keeps the single ampersand.
    form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().at(3)->trigger();
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Famille & Amis")));
}

TEST_F(GroupWindowTest, MoveToMenusAreEmptyWithoutANamedContact) {
    createFixture();
    start();
    // The new Empty group becomes current and has no contacts, so no contact is under the cursor
    // when the menus are built.
    addGroup(QStringLiteral("Empty"), false);
    QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo"))->actions().isEmpty());
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().isEmpty());
}

// One case: a change made straight on the window's group list, the groups expected in order
// afterwards, and the current group.
struct FollowCase {
    const char* name;
    std::function<void(MainWindow&)> change;
    QStringList groups;
    QString current; // the current group afterwards
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class GroupListFollowTest : public EditingWindowFixture,
                            public ::testing::WithParamInterface<FollowCase> {
protected:
    static QStringList menuTexts(QMenu& menu) {
        QStringList texts;
        for (QAction* item : menu.actions())
            texts << item->text();
        return texts;
    }
};

// A change made in the group list alone shows in the tree, both move-to menus
// and the editor's group box; the current group follows it.
TEST_P(GroupListFollowTest, EveryViewShowsTheListsGroups) {
    // Work, node 2, is made current before the change, so the cases can rename or delete it.
    createFixture();
    start();
    clickNode(2); // Work
    GetParam().change(form());

    EXPECT_EQ(treeGroups(), GetParam().groups);
    const GroupList& groups = form().groupList();
    // Group k of the list is tree node k+1; its icon must match the group's business flag.
    for (int k = 0; k < groups.count(); ++k)
        EXPECT_EQ(GroupTree::picture(*GroupTree::node(*Tree(form()), k + 1)),
                  GroupTree::iconOf(groups.at(k).business))
            << k;
    EXPECT_EQ(form().activeGroup(), GetParam().current);
    ASSERT_EQ(Tree(form())->selectedItems().size(), 1);
    EXPECT_EQ(Tree(form())->selectedItems().first()->text(0), GetParam().current);

    // A contact is put under the cursor, since the move-to menus stay empty without one.
    form().table().first();
    QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"})
        EXPECT_EQ(menuTexts(*form().findChild<QMenu*>(QString::fromLatin1(name))),
                  GetParam().groups)
            << name;

    QStringList boxed;
    // The editor's group box is read inside the dialog, which Cancel then closes without saving.
    whenModal([this, &boxed](QWidget&) {
        for (int i = 0; i < editor().ComboCategorie->count(); ++i)
            boxed << editor().ComboCategorie->itemText(i);
        QTest::mouseClick(editor().ButtonCancel, Qt::LeftButton);
    });
    trigger("M_EditContact");
    EXPECT_EQ(boxed, GetParam().groups);
}

// Indexes count from 0 in Workshop, Work, Friends: renaming or removing index 1 touches Work, the
// current group, so the current group becomes Job or, after removal, Workshop.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupListFollowTest,
    ::testing::Values(FollowCase{"Added",
                                 [](MainWindow& w) { w.groupList().add("Club", false); },
                                 {"Workshop", "Work", "Friends", "Club"},
                                 "Work"},
                      FollowCase{"Renamed",
                                 [](MainWindow& w) { w.groupList().rename(2, "Pals"); },
                                 {"Workshop", "Work", "Pals"},
                                 "Work"},
                      FollowCase{"CurrentRenamed",
                                 [](MainWindow& w) { w.groupList().rename(1, "Job"); },
                                 {"Workshop", "Job", "Friends"},
                                 "Job"},
                      FollowCase{"Deleted",
                                 [](MainWindow& w) { w.groupList().remove(2); },
                                 {"Workshop", "Work"},
                                 "Work"},
                      FollowCase{"CurrentDeleted",
                                 [](MainWindow& w) { w.groupList().remove(1); },
                                 {"Workshop", "Friends"},
                                 "Workshop"},
                      // As an import writes its new groups beside the list.
                      FollowCase{"ReloadedAfterAWriteBesideIt",
                                 [](MainWindow& w) {
                                     // The group is written through GroupStore on the window's
                                     // database, so the list learns of it only through reload().
                                     adrelo::Query query(w.database());
                                     GroupStore(query).add(QStringLiteral("Late"), true);
                                     w.groupList().reload();
                                 },
                                 {"Workshop", "Work", "Friends", "Late"},
                                 "Work"}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

} // namespace

ADRELO_WINDOW_TEST_MAIN()
