// The main window's Book Print command and tool button opening the book window.
#include "ErrorSink.h"
#include "TestDatabase.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "printing/BookPrintWindow.h"
#include "printing/PreviewDocument.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

struct Opened {
    bool shown = false;
    int pages = 0;
    bool maximised = false;
};

// Sets off (command) and, inside the modal window it may open, notes what
// the book window shows once its pages are made, then closes it.
Opened runCommand(BookPrintWindow* book, const std::function<void()>& command) {
    Opened seen;
    // The zero-delay timer only fires once an event loop runs, here the one the modal window
    // starts inside command(), so the checks below see the window while it is shown. The defaults
    // of seen remain only if this lambda never ran before runCommand returned.
    QTimer::singleShot(0, [&] {
        adrelo::test::waitUntil([&] {
            return book->isVisible() && book->document().TotalPages() > 0 &&
                   book->document().State() == PreviewState::psReady;
        });
        seen.shown = book->isVisible();
        seen.pages = book->document().TotalPages();
        seen.maximised = book->isMaximized();
        // Closing the window ends its modal loop, which lets command() return.
        book->close();
    });
    command();
    // The short wait lets events queued by the close run before the caller checks the window
    // again.
    QTest::qWait(20);
    return seen;
}

class BookCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        // These three groups and five contacts make the list that the menu-item test expects to
        // fill exactly one book page.
        m_data.createThreeGroupsFiveContacts();
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
        QTest::qWait(20);
    }
    void TearDown() override { m_windows.reset(); }
    QWidget* main() const { return m_windows->FormMain; }
    // The book window is looked up among the main window's children at each call, so it must exist
    // before any command runs; runCommand is handed this pointer before the command is set off.
    BookPrintWindow* book() const { return main()->findChild<BookPrintWindow*>(); }

    test::TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    // m_errors is declared before m_errorSink, so it is built first and outlives the sink that
    // writes into it.
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
};

TEST_F(BookCommandTest, MenuItemAndToolButtonOpenTheBookOfTheList) {
    QAction* item = main()->findChild<QAction*>(QStringLiteral("M_BookPrintPreview"));
    ASSERT_TRUE(item);
    Opened seen = runCommand(book(), [&] { item->trigger(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.pages, 1);
    EXPECT_TRUE(seen.maximised);
    EXPECT_FALSE(book()->isVisible());

    auto* button = main()->findChild<QToolButton*>(QStringLiteral("ToolButtonBookPrint"));
    ASSERT_TRUE(button);
    // The same check through the tool button reuses the book window the menu item opened and
    // closed.
    seen = runCommand(book(), [&] { button->click(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();

    // The list stands on its first contact (ParNom order: Dora adams).
    auto* grid = main()->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(BookCommandTest, AnEmptyListOpensNothing) {
    auto* search = main()->findChild<QLineEdit*>(QStringLiteral("Editsearch"));
    ASSERT_TRUE(search);
    // Typing a search that matches no contact empties the list before the command is triggered.
    QTest::keyClicks(search, QStringLiteral("nobody-here"));
    QTest::qWait(20);
    QAction* item = main()->findChild<QAction*>(QStringLiteral("M_BookPrintPreview"));
    bool opened = false;
    // The check runs 200 ms after the trigger and closes the window if it did open, so a wrongly
    // opened modal window cannot hang the test; the 300 ms wait below outlasts this timer.
    QTimer::singleShot(200, [&] {
        opened = book()->isVisible();
        if (opened) book()->close();
    });
    item->trigger();
    QTest::qWait(300);
    EXPECT_FALSE(opened);
    EXPECT_EQ(book()->document().TotalPages(), 0);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
