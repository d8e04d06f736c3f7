// The group commands and the move-to menus, driven through the real windows.
#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "WindowTestMain.h"
#include "widgets/IconLibrary.h"

#include <QMenu>

using namespace adrelo;
using namespace adrelo::test;

namespace {

using GroupWindowTest = EditingWindowFixture;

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

TEST_F(GroupWindowTest, NewGroupWithEmptyNameStaysOpenAndCancelKeepsWhatWasTyped) {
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

TEST_F(GroupWindowTest, RenameRewritesOnlyThatGroupsContactsAndFollowsTheCurrentGroup) {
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

TEST_F(GroupWindowTest, RenameAndDeleteWithoutASelectedGroupDoNothing) {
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

TEST_F(GroupWindowTest, DeleteGroupAsksWithNameAndCountAndOnlyYesDeletes) {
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

TEST_F(GroupWindowTest, DeleteTheLastGroupLeavesAllContactsUnfiltered) {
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

TEST_F(GroupWindowTest, MoveToMenusListEveryGroupAndMoveTheContact) {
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

TEST_F(GroupWindowTest, MoveToMenusAreEmptyWithoutANamedContact) {
    createFixture();
    start();
    addGroup(QStringLiteral("Empty"), false);
    QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo"))->actions().isEmpty());
    EXPECT_TRUE(form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().isEmpty());
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
