/*
 * Drives the main window by keys alone and checks the results: the shortcuts and access keys of
 * the menus, search focus and clearing, choosing groups with arrow keys, the Tab order, and what
 * Delete, F2, the Menu key and Shift+F10 do, depending on which control has the focus. The fixture
 * opens every program window over three groups and five contacts and waits until the main window
 * is active, so key clicks reach its shortcuts. A PromptResponder answers each question No and
 * records it, so the tests can tell both that a question was asked and that nothing was deleted.
 * Modal dialogs are closed from a timer while the key that opened them is still being handled.
 */
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "editing/ContactEditor.h"
#include "editing/EditingRules.h"
#include "editing/GroupDialog.h"
#include "widgets/GroupTree.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class KeyboardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
        m_form = m_windows->FormMain;
        m_form->activateWindow();
        // Window shortcuts only fire in an active window, so the tests do not start before the
        // main window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
    }
    void TearDown() override {
        m_windows.reset();
        // The windows go before the error check so that errors raised while they close are counted
        // too.
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // Returns null when no action has that name; the first test asserts against that before using
    // it.
    QAction* action(const char* name) const {
        return m_form->findChild<QAction*>(QString::fromLatin1(name));
    }
    QWidget* focused() const { return m_form->focusWidget(); }

    // Runs `command`; the modal dialog it opens is noted and closed.
    QString modalTitleDuring(const std::function<void()>& command) {
        QString title;
        // A repeating timer, every 20 ms, keeps firing while the command runs the dialog's own
        // event loop; it records the active modal dialog's title and closes it, so the command
        // returns. If no modal dialog ever shows, the title stays empty.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = modal->windowTitle();
                // The editor leaves by its Cancel button only.
                if (auto* cancel = modal->findChild<QPushButton*>(QStringLiteral("ButtonCancel")))
                    cancel->click();
                else
                    modal->reject();
            }
        });
        closer.start(20);
        // If the command opens no modal dialog, it returns at once and the title stays empty; the
        // timer stops when it goes out of scope.
        command();
        return title;
    }

    test::TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    MainWindow* m_form = nullptr;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    test::PromptResponder m_responder{QVariant(false)};
};

TEST_F(KeyboardWindowTest, MenuItemsShowTheirStandardShortcuts) {
    const QList<QPair<const char*, QKeySequence>> expected = {
        {"M_NewContact", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"M_EditContact", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"M_DeleteContact", QKeySequence(Qt::Key_Delete)},
        {"M_NewGroup", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {"M_BookPrintPreview", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"M_OnlineHelp", QKeySequence(Qt::Key_F1)},
        {"M_Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, keys] : expected) {
        ASSERT_NE(action(name), nullptr) << name;
        EXPECT_EQ(action(name)->shortcut(), keys) << name;
    }
    // The same shortcut in text form, as it is shown to the user on every platform.
    EXPECT_EQ(action("M_NewContact")->shortcut().toString(), QStringLiteral("Ctrl+N"));
}

TEST_F(KeyboardWindowTest, EveryMenuHasOneAccessKeyPerItemAndNoneTwice) {
    QList<QMenu*> menus = {test::control<QMenu>(*m_form, "PopupMenuCategories"),
                           test::control<QMenu>(*m_form, "PopupMenuGrid")};
    QString barKeys;
    for (QAction* top : m_form->menuBar()->actions()) {
        menus << top->menu();
        // Takes the letter after the first '&', in upper case. If a title had no '&', indexOf
        // gives -1 and mid(0, 1) takes its first letter. "&File", "&Edit" … "&Help" give
        // "FECGDSH".
        barKeys += top->text().mid(top->text().indexOf(u'&') + 1, 1).toUpper();
    }
    // One letter per top-level menu, all different, in menu-bar order.
    EXPECT_EQ(barKeys, QStringLiteral("FECGDSH"));
    for (QMenu* menu : menus) {
        QString keys;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            const int at = item->text().indexOf(u'&');
            // Every item except separators must have an access key, not only the ones that do not
            // clash.
            ASSERT_GE(at, 0) << item->objectName().toStdString();
            const QChar key = item->text().at(at + 1).toUpper();
            // The check is per menu: the same letter may be used again in another menu.
            EXPECT_FALSE(keys.contains(key)) << item->objectName().toStdString();
            keys += key;
        }
    }
}

TEST_F(KeyboardWindowTest, ControlFFocusesTheSearchBoxWithItsTextSelectedAndEscapeClearsIt) {
    DBGrid1(*m_form)->setFocus();
    // "bro" narrows the grid to the two Browns; the grid then gets the focus back, so Ctrl+F has
    // something to move the focus from.
    QTest::keyClicks(Editsearch(*m_form), QStringLiteral("bro"));
    DBGrid1(*m_form)->setFocus();
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focused(), Editsearch(*m_form));
    // The old search comes back selected, so whatever is typed next replaces it.
    EXPECT_EQ(Editsearch(*m_form)->selectedText(), QStringLiteral("bro"));
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 2);

    QTest::keyClick(Editsearch(*m_form), Qt::Key_Escape);
    EXPECT_TRUE(Editsearch(*m_form)->text().isEmpty());
    // Escape empties the box and all five contacts are listed again.
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 5);
}

TEST_F(KeyboardWindowTest, ArrowKeysInTheTreeChooseTheGroup) {
    Tree(*m_form)->setFocus();
    // The top item is "All Contacts"; the first Down moves to the first group below it.
    Tree(*m_form)->setCurrentItem(Tree(*m_form)->topLevelItem(0));
    QTest::keyClick(Tree(*m_form), Qt::Key_Down);
    EXPECT_EQ(m_form->activeGroup(), QStringLiteral("Workshop"));
    // Workshop holds one contact and Work holds two, so the row count shows the grid follows the
    // group each arrow key chooses.
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 1);
    QTest::keyClick(Tree(*m_form), Qt::Key_Down);
    EXPECT_EQ(m_form->activeGroup(), QStringLiteral("Work"));
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 2);
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Group: Work  Total records : 2"));
    // Home returns to "All Contacts", and all five contacts are listed.
    QTest::keyClick(Tree(*m_form), Qt::Key_Home);
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 5);
}

TEST_F(KeyboardWindowTest, EnterOnARowAndControlEEditTheContact) {
    DBGrid1(*m_form)->setFocus();
    const QString title =
        modalTitleDuring([&] { QTest::keyClick(DBGrid1(*m_form), Qt::Key_Return); });
    // Return on a row opens the contact editor, recognised by its title.
    EXPECT_EQ(title, m_windows->FormNewEditContact->windowTitle());
    // Closing the dialog may leave another window active; the main window must be active again
    // before Ctrl+E can reach its shortcut.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
    EXPECT_EQ(modalTitleDuring(
                  [&] { QTest::keyClick(DBGrid1(*m_form), Qt::Key_E, Qt::ControlModifier); }),
              title);
}

TEST_F(KeyboardWindowTest, DeleteOnARowAsksFirst) {
    DBGrid1(*m_form)->setFocus();
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_Delete);
    // Exactly one question was asked, and the responder answered it No.
    EXPECT_EQ(m_responder.prompts.size(), 1);
    // Answered No: all five stay.
    EXPECT_EQ(DBGrid1(*m_form)->model()->rowCount(), 5);
}

TEST_F(KeyboardWindowTest, NewGroupOpensWithTheFocusInTheNameBox) {
    QWidget* focus = nullptr;
    // A zero-delay single shot runs at the next pass of the event loop, which is the dialog's own
    // loop once it is open. It notes which control has the focus there and then closes the dialog.
    QTimer::singleShot(0, [&] {
        focus = m_windows->FormNewGroup->focusWidget();
        m_windows->FormNewGroup->reject();
    });
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focus, m_windows->FormNewGroup->EditGroupName);
}

TEST_F(KeyboardWindowTest, TabRunsFromSearchThroughTreeAndGridToTheCard) {
    Editsearch(*m_form)->setFocus();
    QList<QWidget*> visited;
    // The control that has the focus is noted before each Tab, so the list holds the start and the
    // three stops after it; the fourth Tab is checked below.
    for (int i = 0; i < 4; ++i) {
        visited << focused();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QList<QWidget*>{Editsearch(*m_form), Tree(*m_form), DBGrid1(*m_form),
                                        m_card(*m_form)}));
    // Then the tool buttons.
    EXPECT_EQ(focused()->objectName(), QStringLiteral("ToolButtonNewContact"));
}

TEST_F(KeyboardWindowTest, ToolButtonsNameTheirCommandAndShortcut) {
    const QList<QPair<const char*, const char*>> expected = {
        {"ToolButtonNewContact", "New Contact (Ctrl+N)"},
        {"ToolButtonEditContact", "Edit Contact (Ctrl+E)"},
        {"ToolButtonDeleteContact", "Delete Contact (Del)"},
        {"ToolButtonCall", "Call"},
        {"ToolButtonBookPrint", "Book Print (Ctrl+P)"},
        {"ToolButtonClearSearch", "Clear Search (Esc)"},
    };
    for (const auto& [name, tip] : expected) {
        auto* button = m_form->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip)) << name;
        // The accessible name is the tip up to " (": "New Contact (Ctrl+N)" gives "New Contact",
        // and "Call", which has no key, stays whole.
        EXPECT_EQ(button->accessibleName(),
                  QString::fromLatin1(tip).section(QStringLiteral(" ("), 0, 0))
            << name;
        // Each button must take focus by Tab, or the keyboard could never reach it.
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << name;
    }
}

// The Delete key acts on what has the focus, and never deletes without a
// question whose default answer is No.
TEST_F(KeyboardWindowTest, DeleteActsOnWhatHasTheFocus) {
    QTreeWidget& tree = *Tree(*m_form);
    // Workshop holds one contact, so the grid shows a single row and its first name names the
    // contact that the grid and card questions are about.
    tree.setCurrentItem(GroupTree::node(tree, 1)); // Workshop: Eve
    const QString firstName = DBGrid1(*m_form)->currentIndex().siblingAtColumn(0).data().toString();
    ASSERT_FALSE(firstName.isEmpty());
    struct Case {
        QWidget* focus;
        QString question; // empty: no question
    };
    // Tree: a question about the group and its one contact. Grid and card: a question about the
    // current contact. Search box: no question at all, because Delete there edits the text.
    const QList<Case> cases = {
        {&tree, EditingRules::deleteGroupQuestion(QStringLiteral("Workshop"), 1)},
        {DBGrid1(*m_form), EditingRules::deleteContactQuestion(firstName)},
        {m_card(*m_form), EditingRules::deleteContactQuestion(firstName)},
        {Editsearch(*m_form), QString()},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so each one counts only its own question.
        m_responder.prompts.clear();
        c.focus->setFocus();
        QLineEdit& search = *Editsearch(*m_form);
        if (c.focus == &search) {
            // With the cursor before the "x", Delete in the box removes that letter and leaves
            // "brown"; this shows the key went to the text and not to a command.
            search.setText(QStringLiteral("xbrown"));
            search.setCursorPosition(0);
        }
        QTest::keyClick(c.focus, Qt::Key_Delete);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(m_responder.prompts.isEmpty())
                << m_responder.texts().join(u'\n').toStdString();
            EXPECT_EQ(search.text(), QStringLiteral("brown"));
            continue;
        }
        ASSERT_EQ(m_responder.prompts.size(), 1) << c.focus->objectName().toStdString();
        EXPECT_EQ(m_responder.prompts[0].text, c.question);
        // Pressing Enter at once must not delete, so the default button is No.
        EXPECT_EQ(m_responder.prompts[0].defaultAnswer, MessageBoxes::DefaultNo)
            << c.focus->objectName().toStdString();
    }
    // Every answer was No: nothing went.
    EXPECT_EQ(GroupTree::nodeCount(tree), 4);
}

TEST_F(KeyboardWindowTest, MenuKeyAndShiftF10OpenThePopUpOfTheTreeAndTheGrid) {
    const QList<QPair<QWidget*, QMenu*>> views = {
        {Tree(*m_form), PopupMenuCategories(*m_form)},
        {DBGrid1(*m_form), PopupMenuGrid(*m_form)},
    };
    for (const auto& [view, menu] : views) {
        for (const QKeyCombination key :
             {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::SHIFT | Qt::Key_F10)}) {
            view->setFocus();
            // QTest sends the key and its modifiers separately, so a QKeyCombination is split
            // here.
            QTest::keyClick(view, key.key(), key.keyboardModifiers());
            EXPECT_TRUE(menu->isVisible()) << view->objectName().toStdString() << " "
                                           << QKeySequence(key).toString().toStdString();
            // Each menu is hidden again, so the next key must open it afresh.
            menu->hide();
        }
    }
}

// F2 renames the tree's group from anywhere; the box starts with its name.
TEST_F(KeyboardWindowTest, F2RenamesTheChosenGroupStartingFromItsName) {
    QTreeWidget& tree = *Tree(*m_form);
    tree.setCurrentItem(GroupTree::node(tree, 2));
    DBGrid1(*m_form)->setFocus();
    // The responder gives "Office" as the answer to the input box.
    m_responder.answers.push_back(QStringLiteral("Office"));
    // F2 is pressed while the grid has the focus, so it does not need the tree to have it.
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_F2);
    ASSERT_EQ(m_responder.prompts.size(), 1);
    EXPECT_EQ(m_responder.prompts[0].kind, MessageBoxes::Prompt::Input);
    // The box opens holding the group's current name, "Work", that of node 2.
    EXPECT_EQ(m_responder.prompts[0].initial, QStringLiteral("Work"));
    EXPECT_EQ(GroupTree::node(tree, 2)->text(0), QStringLiteral("Office"));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
