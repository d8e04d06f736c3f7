// What the main window tells without being asked: how many contacts a search
// found, which commands cannot run now, and a book that cannot be written.
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "widgets/GroupTree.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Each test gets a fresh data folder holding three groups and five contacts, but the windows are
// built only when the test calls start(), so a test can first change the database file, as the
// read-only test does.
class FeedbackWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
    }
    void TearDown() override {
        // The windows go before the error check so that anything reported while they close still
        // reaches m_errors and fails the test.
        m_windows.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }
    void start() {
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
        m_form = m_windows->FormMain;
    }
    // Looks for a QAction of that object name first and falls back to a tool button through
    // control<QToolButton>, so one list can mix menu items and toolbar buttons.
    bool enabled(const char* name) const {
        if (auto* action = m_form->findChild<QAction*>(QString::fromLatin1(name)))
            return action->isEnabled();
        return control<QToolButton>(*m_form, name)->isEnabled();
    }
    // Text of the statsFound label; the first test shows it is empty while no search is typed.
    QString found() const { return control<QLabel>(*m_form, "statsFound")->text(); }

    test::TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    MainWindow* m_form = nullptr;
    QStringList m_errors;
    // Declared after m_errors because members are built in declaration order, so the list exists
    // before the sink that fills it.
    test::ErrorSink m_errorSink{m_errors};
    // Answers every question with false, that is No, and records each prompt, so a test can check
    // that nothing asked, or that an answer left the data as it was.
    test::PromptResponder m_responder{QVariant(false)};
};

TEST_F(FeedbackWindowTest, ASearchSaysHowManyItFound) {
    start();
    QLineEdit& search = *Editsearch(*m_form);
    EXPECT_EQ(found(), QString());
    QTest::keyClicks(&search, QStringLiteral("brown"));
    EXPECT_EQ(found(), QStringLiteral("2 found"));
    // Backspace turns "brown" into "brow", and "nx" then makes "brownx", which no contact matches,
    // so the count drops to zero rather than vanishing.
    QTest::keyClick(&search, Qt::Key_Backspace);
    QTest::keyClicks(&search, QStringLiteral("nx"));
    EXPECT_EQ(found(), QStringLiteral("0 found"));
    // Escape clears the search, and the label goes back to empty, not to "5 found".
    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_EQ(found(), QString());
}

// Greyed, not silent: what needs a contact when none is listed, what needs a
// group while "All Contacts" is chosen.
TEST_F(FeedbackWindowTest, CommandsThatCannotRunNowAreGreyed) {
    start();
    const char* needContact[] = {"M_EditContact",    "M_DeleteContact",       "M_Call",
                                 "M_SendEmail",      "M_MoveContactTo",       "M_ShowInGoogleMaps",
                                 "PopupEditContact", "ToolButtonEditContact", "ToolButtonCall",
                                 "M_PrintLabels"};
    const char* needGroup[] = {"M_RenameGroup", "M_DeleteGroup", "PopupRenameGroup",
                               "PopupDeleteGroup"};
    for (const char* name : needContact)
        EXPECT_TRUE(enabled(name)) << name;
    // A search that matches nobody empties the grid, which is what greys the contact commands.
    QTest::keyClicks(Editsearch(*m_form), QStringLiteral("nobody here"));
    for (const char* name : needContact)
        EXPECT_FALSE(enabled(name)) << name;
    // Making a contact needs no listed contact, so it stays enabled on an empty list.
    EXPECT_TRUE(enabled("M_NewContact"));
    QTest::keyClick(Editsearch(*m_form), Qt::Key_Escape);
    for (const char* name : needContact)
        EXPECT_TRUE(enabled(name)) << name;

    QTreeWidget& tree = *Tree(*m_form);
    // Node 0 is "All Contacts", which is no group that could be renamed or deleted.
    tree.setCurrentItem(GroupTree::node(tree, 0));
    for (const char* name : needGroup)
        EXPECT_FALSE(enabled(name)) << name;
    // Node 3 is one of the three stored groups, so the group commands come back.
    tree.setCurrentItem(GroupTree::node(tree, 3));
    for (const char* name : needGroup)
        EXPECT_TRUE(enabled(name)) << name;
    // The commands were greyed, not refused with a question.
    EXPECT_TRUE(m_responder.prompts.isEmpty());
}

// File modes do not bind root; ctest runs this one again as another user.
TEST_F(FeedbackWindowTest, AReadOnlyBookIsSaidAtStartAndItsWritesAreGreyed) {
    if (geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
    // Only the read bits are left, so the program must open the book without write access.
    ASSERT_TRUE(QFile::setPermissions(m_data.databasePath(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    start();
    auto* note = control<QLabel>(*m_form, "statsReadOnly");
    // isVisibleTo checks the label against the form, so the result does not hang on whether the
    // window is shown on screen yet.
    EXPECT_TRUE(note->isVisibleTo(m_form));
    EXPECT_EQ(note->text(), QStringLiteral("opened read-only: changes cannot be saved"));
    for (const char* name : {"M_NewContact", "M_EditContact", "M_DeleteContact", "M_NewGroup",
                             "M_RenameGroup", "M_DeleteGroup", "M_MoveContactTo",
                             "M_ImportContacts", "M_SetColumns", "ToolButtonNewContact"})
        EXPECT_FALSE(enabled(name)) << name;
    // What only reads still runs.
    for (const char* name :
         {"M_Call", "M_ExportContacts", "M_BackupDatas", "M_BookPrintPreview", "M_RestoreDatas"})
        EXPECT_TRUE(enabled(name)) << name;
    // The grid's own keys write nothing either.
    DBGrid1(*m_form)->setFocus();
    // Delete and Ctrl+Delete are pressed on the grid itself; since the grid's delete asks before
    // it acts, an empty prompt list means no delete was started.
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_Delete);
    QTest::keyClick(DBGrid1(*m_form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(m_responder.prompts.isEmpty()) << m_responder.texts().join(u'\n').toStdString();
}

// The writable case, so the note above is known to be tied to the file's mode and not always
// shown.
TEST_F(FeedbackWindowTest, AWritableBookSaysNothingOfIt) {
    start();
    EXPECT_FALSE(control<QLabel>(*m_form, "statsReadOnly")->isVisibleTo(m_form));
    EXPECT_TRUE(enabled("M_NewContact"));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
