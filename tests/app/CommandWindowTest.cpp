// The command table as the main window shows it: every command at each of
// its places, run from one of them, with keys that reach it.
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "store/Database.h"
#include "store/UndoJournal.h"
#include "widgets/GroupTree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class CommandWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
        keepAStepToUndoAndOneToRedo();
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
        m_form = m_windows->FormMain;
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
        // A group is chosen and contacts are listed: no command is greyed.
        QTreeWidget& tree = *Tree(*m_form);
        tree.setCurrentItem(GroupTree::node(tree, 1));
        // No command runs its handler here; a dialog that opens all the same
        // is noted and closed rather than left waiting.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_errors << QStringLiteral("opened ") + modal->windowTitle();
                modal->close();
            }
        });
        m_closer.start(50);
    }
    void TearDown() override {
        m_closer.stop();
        m_windows.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // Undo and Redo are greyed with nothing to take back or do again.
    void keepAStepToUndoAndOneToRedo() const {
        Database book;
        book.setDatabaseFileName(m_data.databasePath());
        for (const char* name : {"Kept", "Undone"}) {
            const UndoJournal::Step step(book,
                                         QStringLiteral("New Group '%1'").arg(QLatin1String(name)));
            book.execute(QStringLiteral("insert into _categories (Name, Business) values (:N, 0)"),
                         {{QStringLiteral("N"), QString::fromLatin1(name)}});
        }
        book.undoJournal().apply(UndoJournal::Direction::Undo, false);
    }

    static QString name(const Command::Placement& placement) {
        return QString::fromLatin1(placement.name);
    }

    // The menu a place of the table stands for; none for the tool bar and
    // the window.
    QMenu* menuOf(CommandPlace place) const {
        for (const MenuFrame& frame : MainCommands::menus())
            if (frame.place == place)
                return m_form->findChild<QMenu*>(QString::fromLatin1(frame.name));
        return nullptr;
    }

    // The item of a menu, or the window's action, at a command's place.
    QAction* actionAt(const Command::Placement& placement) const {
        QList<QAction*> actions = m_form->actions();
        if (QMenu* menu = menuOf(placement.in)) actions = menu->actions();
        for (QAction* action : actions)
            if (action->objectName() == name(placement)) return action;
        return nullptr;
    }

    QToolButton* buttonAt(const Command::Placement& placement) const {
        return sToolBar1(*m_form)->findChild<QToolButton*>(name(placement),
                                                           Qt::FindDirectChildrenOnly);
    }

    static bool onToolBar(CommandPlace place) {
        return place == CommandPlace::ToolBar || place == CommandPlace::SearchBar;
    }

    // Sets a place off as a user would, its menu item chosen or its button
    // clicked.
    void use(const Command::Placement& placement) {
        if (onToolBar(placement.in))
            buttonAt(placement)->click();
        else
            actionAt(placement)->trigger();
    }

    // The shortcuts a user meets in the main window: its menus' and its own.
    QList<QAction*> actionsWithShortcuts() const {
        QList<QAction*> found;
        QList<QMenu*> menus = {PopupMenuCategories(*m_form), PopupMenuGrid(*m_form)};
        for (QAction* top : m_form->menuBar()->actions())
            menus << top->menu();
        QList<QAction*> actions = m_form->actions();
        while (!menus.isEmpty()) {
            QMenu* menu = menus.takeFirst();
            for (QAction* item : menu->actions()) {
                if (item->menu()) menus << item->menu();
                actions << item;
            }
        }
        for (QAction* action : actions)
            if (!action->shortcut().isEmpty()) found << action;
        return found;
    }

    test::TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    MainWindow* m_form = nullptr;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    QTimer m_closer;
};

TEST_F(CommandWindowTest, EveryCommandShowsAtEachOfItsPlaces) {
    for (const Command& command : MainCommands::all()) {
        for (const Command::Placement& placement : command.places) {
            if (!placement.name) continue;
            if (onToolBar(placement.in)) {
                QToolButton* button = buttonAt(placement);
                ASSERT_NE(button, nullptr) << placement.name;
                EXPECT_TRUE(button->isVisible() && button->isEnabled()) << placement.name;
                continue;
            }
            QAction* item = actionAt(placement);
            ASSERT_NE(item, nullptr) << placement.name;
            EXPECT_TRUE(item->isVisible() && item->isEnabled()) << placement.name;
            EXPECT_EQ(item->menu() != nullptr, command.kind == Command::Kind::SubMenu)
                << placement.name;
            // Only the command's first item answers the key: a second one
            // would make it ambiguous.
            const bool answersKeys = &placement == &command.places[0];
            const QKeySequence keys = answersKeys ? command.keys.sequence() : QKeySequence();
            EXPECT_EQ(item->shortcut().toString().toStdString(), keys.toString().toStdString())
                << placement.name;
        }
    }
}

TEST_F(CommandWindowTest, ToolButtonsNameTheirCommandAsItsMenuItemShowsIt) {
    int named = 0;
    for (const Command& command : MainCommands::all()) {
        QAction* item = actionAt(command.places[0]);
        for (const Command::Placement& placement : command.places) {
            if (!item || !placement.name || !onToolBar(placement.in)) continue;
            const QString words = item->text().remove(u'&');
            const QString keys = item->shortcut().toString(QKeySequence::NativeText);
            QToolButton* button = buttonAt(placement);
            ASSERT_NE(button, nullptr) << placement.name;
            const QString tip = keys.isEmpty() ? words : QStringLiteral("%1 (%2)").arg(words, keys);
            EXPECT_EQ(button->toolTip().toStdString(), tip.toStdString());
            EXPECT_EQ(button->accessibleName().toStdString(), words.toStdString());
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

TEST_F(CommandWindowTest, EveryPlaceOfACommandRunsItFromItsFirstPlace) {
    for (const Command& command : MainCommands::all()) {
        if (command.kind == Command::Kind::SubMenu) continue;
        const Command::Placement& first = command.places[0];
        if (onToolBar(first.in)) continue;
        QAction* runs = actionAt(first);
        ASSERT_NE(runs, nullptr) << first.name;
        // The handler itself stays out of it: only who triggers is looked at.
        EXPECT_TRUE(QObject::disconnect(runs, &QAction::triggered, nullptr, nullptr))
            << first.name << " runs nothing";
        QSignalSpy triggered(runs, &QAction::triggered);
        int expected = 0;
        for (const Command::Placement& placement : command.places) {
            if (!placement.name || &placement == &first) continue;
            use(placement);
            EXPECT_EQ(triggered.count(), ++expected) << placement.name;
        }
    }
}

TEST_F(CommandWindowTest, NoTwoCommandsShareAKey) {
    QHash<QKeySequence, const char*> taken;
    for (const Command& command : MainCommands::all()) {
        const QKeySequence keys = command.keys.sequence();
        if (keys.isEmpty()) continue;
        EXPECT_FALSE(taken.contains(keys)) << command.caption << " and " << taken.value(keys)
                                           << " share " << keys.toString().toStdString();
        taken.insert(keys, command.caption);
    }
    EXPECT_FALSE(taken.isEmpty());
}

TEST_F(CommandWindowTest, EveryShortcutReachesItsItemFromTheGrid) {
    const QList<QAction*> actions = actionsWithShortcuts();
    ASSERT_FALSE(actions.isEmpty());
    QSet<QString> seen;
    for (QAction* action : actions) {
        const QString keys = action->shortcut().toString();
        EXPECT_FALSE(seen.contains(keys)) << keys.toStdString();
        seen << keys;
    }
    // What the commands do is not looked at here, only that each key reaches
    // its item.
    for (QAction* action : actions)
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    DBGrid1(*m_form)->setFocus();
    for (QAction* action : actions) {
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(DBGrid1(*m_form), action->shortcut());
        EXPECT_EQ(triggered.count(), 1) << action->objectName().toStdString();
    }
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
