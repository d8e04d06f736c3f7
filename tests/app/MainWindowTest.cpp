/*
 * Checks the main window as built from the database: the group tree with its icons, the grid's
 * rows and columns from the stored column setup, first run and a broken database file, an error
 * thrown from an event handler, the names, toolbar and menus of the controls, and the hidden
 * creation of all program windows. Most tests build a MainWindow directly over a test data folder;
 * the window-set test uses ProgramWindows. The last two tests start the built program twice as
 * separate processes and check that the second copy ends at once while the first keeps running.
 * Errors from the program reach m_errors through an ErrorSink, so a test can expect none or check
 * which ones arrived.
 */
#include "app/MainWindow.h"
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "about/AboutBox.h"
#include "about/SupportScreen.h"
#include "actions/LinkChooser.h"
#include "actions/MapChooser.h"
#include "actions/PhoneChooser.h"
#include "app/AdreloApplication.h"
#include "app/ContactTableModel.h"
#include "app/ProgramWindows.h"
#include "columns/SetColumnsDialog.h"
#include "editing/ContactEditor.h"
#include "editing/GroupDialog.h"
#include "printing/BookPrintWindow.h"
#include "printing/EnvelopeWindow.h"
#include "reminders/BirthdaysWindow.h"
#include "store/DbError.h"
#include "widgets/GroupTree.h"
#include "widgets/IconLibrary.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Unlike the other window tests, SetUp adds no contacts: first-run and broken-file tests need the
// data folder empty, so tests that want data call createFixture themselves.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }

    // Three groups (a business "Workshop" stored before the personal "Work")
    // and five contacts.
    void createFixture() { m_data.createThreeGroupsFiveContacts(); }

    // The caller owns the window, and it is destroyed when the test's pointer goes out of scope.
    std::unique_ptr<MainWindow> showMainWindow() {
        auto form = std::make_unique<MainWindow>();
        form->show();
        return form;
    }

    // Display text of one column, row by row, in the order the model gives the rows.
    static QStringList columnTexts(const QAbstractItemModel& model, int column) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    // QIcon has no equality, so icons are compared as 32 by 32 pixel images.
    static QImage iconImage(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
};

TEST_F(MainWindowTest, FixtureShowsGroupsWithTheirIconsAndContactsInNameOrder) {
    createFixture();
    auto form = showMainWindow();
    // In Fatal mode the testers end the test at once if the tree or grid model ever breaks the
    // item model rules while the checks below run.
    QAbstractItemModelTester treeTester(Tree(*form)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester gridTester(DBGrid1(*form)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();

    QTreeWidget& tree = *Tree(*form);
    // One top-level item, "All Contacts", with the three groups under it, which makes four nodes.
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(GroupTree::nodeCount(tree), 4);
    QTreeWidgetItem* root = GroupTree::node(tree, 0);
    EXPECT_EQ(root->text(0), QStringLiteral("All Contacts"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(GroupTree::node(tree, 1)->text(0), QStringLiteral("Workshop"));
    EXPECT_EQ(GroupTree::node(tree, 2)->text(0), QStringLiteral("Work"));
    EXPECT_EQ(GroupTree::node(tree, 3)->text(0), QStringLiteral("Friends"));

    using enum IconLibrary::Icon;
    auto largeIcon = [](IconLibrary::Icon icon) { return iconImage(IconLibrary::largeIcon(icon)); };
    EXPECT_EQ(iconImage(root->icon(0)), largeIcon(TwoPeople));
    EXPECT_EQ(iconImage(GroupTree::node(tree, 1)->icon(0)), largeIcon(PersonInSuit));
    // "Work" is looked up by prefix and meets the business "Workshop" first.
    EXPECT_EQ(iconImage(GroupTree::node(tree, 2)->icon(0)), largeIcon(PersonInSuit));
    EXPECT_EQ(iconImage(GroupTree::node(tree, 3)->icon(0)), largeIcon(Person));
    // Nothing in the tree is selected, though "All Contacts" is expanded.
    EXPECT_TRUE(tree.selectedItems().isEmpty());

    const QAbstractItemModel& grid = *DBGrid1(*form)->model();
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Firstname"));
    // The rows are not in first-name order ("Dora" comes before "anna"). With the same fixture,
    // the next test's Lastname column reads adams, brown, Brown, Miller, Young, with the two
    // Browns side by side whatever their case.
    EXPECT_EQ(columnTexts(grid, 0),
              (QStringList{QStringLiteral("Dora"), QStringLiteral("anna"), QStringLiteral("Bob"),
                           QStringLiteral("Eve"), QStringLiteral("Carl")}));
    // The first row is current, so the contact commands have a contact to act on.
    EXPECT_EQ(DBGrid1(*form)->currentIndex().row(), 0);

    // No group is chosen, no search is typed, and no status or card text is shown at start.
    EXPECT_TRUE(form->activeGroup().isEmpty());
    EXPECT_TRUE(Editsearch(*form)->text().isEmpty());
    EXPECT_TRUE(form->statusText().isEmpty());
    EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, GridShowsTheVisibleColumnsInStoredOrder) {
    createFixture();
    {
        // The column setup is rewritten and the database closed before the window is built, so the
        // window reads the new setup when it opens.
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        db.execute(
            QStringLiteral("DELETE from _xConfig *;"
                           "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                           "('Lastname','Lastname','false');"
                           "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                           "('Firstname','Firstname','false');"
                           "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                           "('PersonalCity','City','true')"));
        db.close();
    }
    auto form = showMainWindow();
    const QAbstractItemModel& grid = *DBGrid1(*form)->model();
    // Only the two rows marked 'false' become columns, in the order they were inserted; the 'true'
    // City row is not shown.
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lastname"));
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Firstname"));
    EXPECT_EQ(columnTexts(grid, 0), (QStringList{QStringLiteral("adams"), QStringLiteral("brown"),
                                                 QStringLiteral("Brown"), QStringLiteral("Miller"),
                                                 QStringLiteral("Young")}));
}

TEST_F(MainWindowTest, FirstRunShowsAllContactsAloneAndTheFirstnameColumn) {
    // No fixture here: opening the window makes the database file itself, with only the root node
    // and the default Firstname column.
    auto form = showMainWindow();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(m_data.databasePath()));
    EXPECT_EQ(GroupTree::nodeCount(*Tree(*form)), 1);
    EXPECT_EQ(GroupTree::node(*Tree(*form), 0)->text(0), QStringLiteral("All Contacts"));
    const QAbstractItemModel& grid = *DBGrid1(*form)->model();
    EXPECT_EQ(grid.rowCount(), 0);
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Firstname"));
    EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
    EXPECT_TRUE(form->statusText().isEmpty());
}

TEST_F(MainWindowTest, BrokenDatabaseFileIsReportedAndLeftAloneWhileTheWindowOpens) {
    const QByteArray text("this is not a database\n");
    {
        QFile file(m_data.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds plain text, so it exists but cannot be opened as a database.
        file.write(text);
    }
    auto form = showMainWindow();
    // The failure is reported through the error sink, not thrown out of the constructor.
    ASSERT_FALSE(m_errors.isEmpty());
    EXPECT_FALSE(m_errors.first().isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(GroupTree::nodeCount(*Tree(*form)), 1);
    QFile file(m_data.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are exactly those written, so the window neither wrote over the file nor
    // turned it into a fresh book.
    EXPECT_EQ(file.readAll(), text);
}

TEST_F(MainWindowTest, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    struct Failing : QObject {
        // Every event sent to this object throws, standing for a handler whose database call
        // fails.
        bool event(QEvent*) override { throw DbError(QStringLiteral("Table not found")); }
    } failing;
    const auto& app = static_cast<const AdreloApplication&>(*qApp);
    // The counter is read before the event, so the test needs only an increase of one, whatever
    // earlier tests left in it.
    const int lastNet = app.lastNetErrors();
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    // The exception does not reach the test: its message arrives in the sink just once, and the
    // program carries on.
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Table not found")});
    EXPECT_EQ(app.lastNetErrors(), lastNet + 1);
}

TEST_F(MainWindowTest, ControlsCarryTheirNamesAndAccessibleNames) {
    auto form = showMainWindow();
    for (const char* name :
         {"sToolBar1", "Skype", "Editsearch", "ToolButtonClearSearch", "Tree", "DBGrid1",
          "Splitter1", "Jumbo", "stats", "MainMenu", "PopupMenuCategories", "PopupMenuGrid", "mSQL",
          "mSQLxconfig", "OpenDialog1", "SaveDialog1"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // These objects are no widgets, so they are looked up as plain QObjects.
    for (const char* name : {"Timer1", "DataSource1", "ActionFind"})
        EXPECT_NE(form->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form->objectName(), QStringLiteral("TFormMain"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Adrelo"));
    EXPECT_EQ(Editsearch(*form)->accessibleName(), QStringLiteral("Search"));
    EXPECT_EQ(Tree(*form)->accessibleName(), QStringLiteral("Groups"));
    EXPECT_EQ(DBGrid1(*form)->accessibleName(), QStringLiteral("Contacts"));
    EXPECT_EQ(m_card(*form)->accessibleName(), QStringLiteral("Contact card"));
    EXPECT_TRUE(m_card(*form)->isReadOnly());
    EXPECT_FALSE(mSQL(*form)->isVisible());
    // The hidden SQL boxes still hold their text, so other code can read it from them.
    EXPECT_FALSE(mSQL(*form)->toPlainText().isEmpty());
    EXPECT_TRUE(mSQLxconfig(*form)->toPlainText().contains(QStringLiteral("_xConfig")));
    form->setStatusText(QStringLiteral("Group: Work"));
    // Setting the status text also sets the status label's accessible name, so a screen reader
    // reads the same words.
    EXPECT_EQ(stats(*form)->accessibleName(), QStringLiteral("Group: Work"));
}

TEST_F(MainWindowTest, ToolBarButtonsComeInOrderWithTheirIcons) {
    auto form = showMainWindow();
    QStringList names;
    for (QAction* action : sToolBar1(*form)->actions())
        if (QWidget* widget = sToolBar1(*form)->widgetForAction(action))
            names << widget->objectName();
    EXPECT_EQ(names, (QStringList{
                         "ToolButtonNewContact", "ToolButtonEditContact", "ToolButtonDeleteContact",
                         "ToolButtonCall", "ToolButtonSendEmail", "ToolButtonOpenWebPage",
                         "ToolButtonBookPrint", "ToolButtonShowGoogleMaps", "ToolButtonSyncNow",
                         "ToolBarSeparator", "Skype", "Editsearch", "ToolButtonClearSearch"}));
    // Icons are compared as 16 pixel images, the size of the toolbar buttons.
    auto smallIcon = [](IconLibrary::Icon icon) {
        return IconLibrary::smallIcon(icon).pixmap(16).toImage();
    };
    auto buttonIcon = [&](const char* name) {
        return form->findChild<QToolButton*>(QString::fromLatin1(name))
            ->icon()
            .pixmap(16)
            .toImage();
    };
    EXPECT_EQ(buttonIcon("ToolButtonNewContact"), smallIcon(IconLibrary::Icon::SheetWithPlus));
    EXPECT_EQ(buttonIcon("ToolButtonDeleteContact"), smallIcon(IconLibrary::Icon::RedCross));
    EXPECT_EQ(buttonIcon("ToolButtonClearSearch"), smallIcon(IconLibrary::Icon::EraseKey));
}

// The search box keeps its width as the window grows and shrinks, and shows
// a name of a dozen letters whole.
TEST_F(MainWindowTest, SearchBoxKeepsItsWidthAndShowsANameWhole) {
    auto form = showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLineEdit& search = *Editsearch(*form);
    const int width = search.width();
    const int windowWidth = form->width();
    for (const int wanted : {windowWidth + 300, windowWidth - 100}) {
        form->resize(wanted, form->height());
        // A resize may take effect only after the window system answers, so the test waits for the
        // new width before measuring the box.
        ASSERT_TRUE(waitUntil([&] { return form->width() == wanted; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(search.width(), width) << "window " << wanted;
    }
    // Typed whole, the name has not scrolled: its first letter is still in
    // view with the cursor after its last.
    QTest::keyClicks(&search, QStringLiteral("Christophers"));
    // "Christophers" has twelve letters, and the cursor sits after the last one.
    ASSERT_EQ(search.cursorPosition(), 12);
    search.repaint(); // a line edit works out its scrolling as it paints
    // One pixel inside the box's left edge still maps to position 0, so the text was not scrolled
    // to make room for the cursor.
    EXPECT_EQ(
        search.cursorPositionAt(QPoint(search.contentsRect().left() + 1, search.height() / 2)), 0);
}

// Shows each item without its access-key '&', and each separator as "-", so a menu can be compared
// as one list of strings.
QStringList captions(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(u'&'));
    return texts;
}

TEST_F(MainWindowTest, MenusHoldEveryCaptionInOrder) {
    createFixture();
    auto form = showMainWindow();
    // Node 1 is Workshop, a real group, so the group commands are enabled below.
    Tree(*form)->setCurrentItem(GroupTree::node(*Tree(*form), 1));
    QStringList bar;
    for (QAction* action : form->menuBar()->actions())
        bar << action->text().remove(u'&');
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "Contacts", "Groups", "Data", "Settings", "Help"}));
    auto menu = [&](const char* name) {
        return form->findChild<QMenu*>(QString::fromLatin1(name));
    };
    EXPECT_EQ(captions(*menu("M_File")), (QStringList{"Book Print", "New Group", "-", "Quit"}));
    // Nothing done yet: nothing to name.
    EXPECT_EQ(captions(*menu("M_Edit")), (QStringList{"Undo", "Redo"}));
    EXPECT_EQ(captions(*menu("M_Contacts")),
              (QStringList{"New Contact", "Edit Contact", "Delete Contact", "Call", "Send Email",
                           "Open Web Page", "Move Contact To", "Print Personal Envelope",
                           "Print Business Envelope", "Print Labels…", "Show in Google Maps",
                           "Upcoming Anniversaries", "-", "Find Duplicates…"}));
    // A second item of a command with a key shows the key after a tab.
    EXPECT_EQ(captions(*menu("M_Groups")),
              (QStringList{"New Group\t" + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)
                                               .toString(QKeySequence::NativeText),
                           "Rename Group", "Delete Group"}));
    EXPECT_EQ(captions(*menu("M_Data")),
              (QStringList{"Save as Database Backup", "Restore a Database Backup", "-",
                           "Import Contacts…", "Export Contacts…", "-", "Sync Accounts…",
                           "Synchronise Now"}));
    EXPECT_EQ(captions(*menu("M_Settings")),
              (QStringList{"Set Columns", "-", "Ignore Accents in Search"}));
    EXPECT_EQ(captions(*menu("M_Help")), (QStringList{"Online Help", "About Program"}));
    EXPECT_EQ(captions(*PopupMenuCategories(*form)),
              (QStringList{"New Contact", "New Group", "Rename Group", "Delete Group"}));
    EXPECT_EQ(captions(*PopupMenuGrid(*form)),
              (QStringList{"New Contact", "Edit Contact", "Delete Contact", "Call", "Send Email",
                           "Move Contact To", "Open Web Page", "Print personal enveloppe",
                           "Print business Enveloppe", "Show in Google Maps "}));

    for (const char* name : {"M_BookPrintPreview",
                             "M_NewGroup",
                             "N1",
                             "M_Quit",
                             "M_NewContact",
                             "M_EditContact",
                             "M_DeleteContact",
                             "M_Call",
                             "M_SendEmail",
                             "M_OpenWebPage",
                             "M_MoveContactTo",
                             "M_PrintPersonalEnvelope",
                             "M_PrintBusinessEnvelope",
                             "M_PrintLabels",
                             "M_ShowInGoogleMaps",
                             "M_Annif",
                             "N3",
                             "M_FindDuplicates",
                             "M_BackupDatas",
                             "M_RestoreDatas",
                             "M_ImportContacts",
                             "M_ExportContacts",
                             "M_SetColumns",
                             "N2",
                             "M_IgnoreAccents",
                             "M_OnlineHelp",
                             "M_AboutProgram",
                             "M_Groups",
                             "M_GroupsNewGroup",
                             "M_RenameGroup",
                             "M_DeleteGroup",
                             "PopopNewContact",
                             "PopupNewGroup",
                             "PopupRenameGroup",
                             "PopupDeleteGroup",
                             "PopupNewContact",
                             "PopupEditContact",
                             "PopDeleteContact",
                             "PopCallContact",
                             "PopSendEmail",
                             "M_MoveContactTo2",
                             "PopOpenWebPage",
                             "PopPrintenveloppe",
                             "PopPrintBEnveloppe",
                             "PopShowInGoogleMaps"}) {
        // Every named action must exist, even those used only in pop-ups, and be enabled and
        // visible while a group is chosen and contacts are listed.
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled() && action->isVisible()) << name;
    }
    const QImage annif = form->findChild<QAction*>("M_Annif")->icon().pixmap(16).toImage();
    EXPECT_EQ(annif, IconLibrary::smallIcon(IconLibrary::Icon::BirthdayCake).pixmap(16).toImage());
    // Not every item has an icon: backup has none.
    EXPECT_TRUE(form->findChild<QAction*>("M_BackupDatas")->icon().isNull());
}

TEST_F(MainWindowTest, QuitClosesTheMainWindow) {
    auto form = showMainWindow();
    // Quit hides the window the test owns; the window itself stays alive until the pointer goes
    // out of scope.
    form->findChild<QAction*>("M_Quit")->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, AllTwelveWindowsAreCreatedHiddenWithTheirCaptions) {
    // The set holds the main window and eleven dialogs, twelve windows in all.
    ProgramWindows windows;
    const QList<QPair<QWidget*, QString>> expected = {
        {windows.FormNewGroup, "Add a New Group"},
        {windows.FormNewEditContact, "New / Edit Contact"},
        {windows.FrmAbout, "About Program"},
        {windows.FormSetColumns, "Set Columns"},
        {windows.FormHyperlink, "Select Hyperlink"},
        {windows.FormGMap, "Which Address to show in the Map ?"},
        {windows.FormPreview, "Print Preview "},
        {windows.FormSkype, "Select Phone"},
        {windows.FormBook, "Book Print"},
        {windows.FormAnnif, "Upcoming Anniversaries"},
        {windows.FormSplashScreen, "Support Adrelo"}};
    QStringList created;
    // Only direct children whose names start with "T" are counted; findChildren returns them in
    // the order they were added, so the list checks the order they were created in as well.
    for (QDialog* dialog : windows.FormMain->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->objectName().startsWith(QLatin1Char('T'))) created << dialog->objectName();
    EXPECT_EQ(created,
              (QStringList{"TFormNewGroup", "TFormNewEditContact", "TFrmAbout", "TFormSetColumns",
                           "TFormHyperlink", "TFormGMap", "TFormPreview", "TFormSkype", "TFormBook",
                           "TFormAnnif", "TFormSplashScreen"}));
    for (const auto& [window, title] : expected) {
        ASSERT_NE(window, nullptr) << title.toStdString();
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_FALSE(window->isVisible()) << title.toStdString();
    }
    // Nothing is shown until showMain, and then only the main window.
    EXPECT_FALSE(windows.FormMain->isVisible());
    windows.showMain();
    EXPECT_TRUE(windows.FormMain->isVisible());
    for (const auto& [window, title] : expected)
        EXPECT_FALSE(window->isVisible()) << title.toStdString();
}

// Starts a first copy with the given runtime folder, makes the folder when
// asked (as Qt does once it runs), then a second copy, which must end at once
// with status 0 while the first runs.
void expectSecondCopyEnds(const test::TestDataFolder& data, const QString& runtime,
                          bool makeRuntimeLater) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display. XDG_DATA_HOME points the program at the test's data
    // folder, and XDG_RUNTIME_DIR picks the runtime folder the copies see.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.root());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(ADRELO_EXECUTABLE), {});
    ASSERT_TRUE(first.waitForStarted());
    // The database file appears only after the lock is taken.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(data.databasePath()); }));
    ASSERT_EQ(first.state(), QProcess::Running);
    // In the later case the folder is made only after the first copy took its lock, so the second
    // copy sees a runtime folder the first did not.
    if (makeRuntimeLater) {
        ASSERT_TRUE(QDir().mkpath(runtime));
    }

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(ADRELO_EXECUTABLE), {});
    // The second copy has up to 30 seconds; a copy that opened a window would not end, and the
    // wait would fail.
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Nothing is printed to standard output.
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    // The second copy must leave the first running.
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy never ends by itself, so it is killed and reaped before the test returns.
    first.kill();
    first.waitForFinished();
}

TEST_F(MainWindowTest, SecondCopyEndsAtOnceWithStatusZeroWhileTheFirstRuns) {
    // The data root already exists, so both copies see the same runtime folder from the start.
    expectSecondCopyEnds(m_data, m_data.root(), false);
}

// Both copies would use one address book, so the second ends even though
// the runtime folder it sees is not the one the first saw.
TEST_F(MainWindowTest, SecondCopyEndsWhenTheRuntimeFolderAppearsAfterTheFirstStarted) {
    // "/run" under the data root does not exist when the first copy starts; it is made only after
    // the first copy is running.
    expectSecondCopyEnds(m_data, m_data.root() + QStringLiteral("/run"), true);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
