/*
 * Drives the real windows end to end: the main window's first layout and card, the tree width,
 * geometry, maximised state and grid share kept across a close and reopen, the card recoloured on
 * a dark palette, oversized windows fitted onto a screen, accessible names on every control, and
 * files handed to the import preview. Several tests start a second copy of the program as a
 * separate process, or call RaiseChannel from a worker thread, while the main thread keeps its
 * event loop running in waitUntil so the listening side can answer. Each fixture test gets fresh
 * data with three groups and five contacts, and fails if any error was reported during it.
 */
#include "AccessibleNames.h"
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
#include "app/AppSettings.h"
#include "app/ContactCard.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "app/RaiseChannel.h"
#include "app/ReadableColour.h"
#include "app/ScreenFit.h"
#include "app/SingleInstanceLock.h"
#include "app/WindowPlacement.h"
#include "columns/SetColumnsDialog.h"
#include "editing/ContactEditor.h"
#include "editing/GroupDialog.h"
#include "interchange/ImportDialog.h"
#include "printing/BookPrintWindow.h"
#include "reminders/BirthdaysWindow.h"
#include "store/ContactFields.h"
#include "store/Database.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class DesktopWindowTest : public ::testing::Test {
protected:
    // Fresh test data for every test; the ASSERT stops the test if the temporary folder could not
    // be made.
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
    }
    // Any error message collected during the test fails it, with all messages printed one per
    // line.
    void TearDown() override {
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    }

    // Waits until the window is exposed, so its geometry and layout are settled before a test
    // measures them.
    static std::unique_ptr<MainWindow> openMainWindow() {
        auto form = std::make_unique<MainWindow>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The program started again, in the data folder's root, as a later copy
    // with this test's data and runtime folders.
    void startSecondCopy(QProcess& second, const QStringList& arguments) const {
        // XDG_DATA_HOME and XDG_RUNTIME_DIR both point at the test's data root, so the second copy
        // finds the same book, lock and raise socket as this process; the working directory
        // decides where relative file arguments resolve.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.root());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_data.root());
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(m_data.root());
        second.start(QStringLiteral(ADRELO_EXECUTABLE), arguments);
        EXPECT_TRUE(second.waitForStarted());
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    // Declared after m_errors, which it is given, so the list exists before the sink is built and
    // outlives it.
    test::ErrorSink m_errorSink{m_errors};
};

// Every field of one contact filled, with the texts that broke at first start.
void fillEveryField(const QString& databasePath, const QString& firstname) {
    // Opens the book directly, without any window, and builds one UPDATE with a named parameter
    // v0, v1, ... per text field, so every field is filled in a single statement.
    Database db;
    db.setDatabaseFileName(databasePath);
    db.open();
    QStringList sets;
    QVariantMap values;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const Field field = ContactFields::at(i);
        const FieldSpec& spec = ContactFields::info(field);
        QString value;
        switch (spec.kind) {
        case FieldKind::Name:
            value = field == Field::Firstname ? firstname : QStringLiteral("Nuñez");
            break;
        case FieldKind::Phone:
            value = QStringLiteral("030 1234567");
            break;
        case FieldKind::Email:
            value = QStringLiteral("maria.nunez@example.org");
            break;
        case FieldKind::Web:
            value = QStringLiteral("https://example.org/maria");
            break;
        case FieldKind::CallingCode:
            value = QStringLiteral("Germany (+49)");
            break;
        case FieldKind::Memo:
            value = QStringLiteral("Met in Berlin");
            break;
        case FieldKind::Text:
            // Cut to the field's width so it fits the column; a width of 6, for example, gives
            // Haupts.
            value = QStringLiteral("Hauptstraße 1").left(spec.width);
            break;
        // Other kinds add nothing: continue moves on to the next field of the loop.
        default:
            continue;
        }
        const QString param = QStringLiteral("v%1").arg(i);
        sets << ContactFields::column(field) + QStringLiteral(" = :") + param;
        values.insert(param, value);
    }
    values.insert(QStringLiteral("first"), firstname);
    // Every contact with that first name receives the values.
    db.execute(QStringLiteral("update _contacts set ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" where Firstname = :first"),
               values);
    db.close();
}

// The designed tree and grid, and a card wide and tall enough for a whole
// contact in the desktop's font: no word broken, nothing to scroll to.
TEST_F(DesktopWindowTest, FirstStartShowsAWholeContactInTheCard) {
    fillEveryField(m_data.databasePath(), QStringLiteral("Carl"));
    auto form = openMainWindow();
    // 208 pixels for the tree and about 580 for the grid are the designed first-start sizes.
    EXPECT_EQ(Tree(*form)->width(), 208);
    // The grid's share is a whole percent of the window.
    EXPECT_NEAR(DBGrid1(*form)->width(), 580, form->width() / 100);
    QTableView& grid = *DBGrid1(*form);
    // Finds Carl's row by its display text in column 0; value(0) gives an invalid index when there
    // is no match, which the ASSERT catches.
    const QModelIndex carl =
        grid.model()
            ->match(grid.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Carl"))
            .value(0);
    ASSERT_TRUE(carl.isValid());
    grid.setCurrentIndex(carl);
    QTextEdit& card = *m_card(*form);
    ASSERT_TRUE(card.toPlainText().contains(QStringLiteral("(Personal)")));
    ASSERT_TRUE(card.toPlainText().contains(QStringLiteral("Carl Nuñez")));
    // Lets pending layout run so each block's line count is real.
    QTest::qWait(0);
    // One line per block means no word was wrapped, and a scroll maximum of 0 means nothing lies
    // out of view.
    for (QTextBlock block = card.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_EQ(card.verticalScrollBar()->maximum(), 0);
}

// The tree's width is dragged, and comes back on the next start.
TEST_F(DesktopWindowTest, TheTreeWidthIsDraggedAndKept) {
    {
        auto form = openMainWindow();
        auto& splitter = *form->findChild<QSplitter*>(QStringLiteral("TreeSplitter"));
        // setSizes does not emit splitterMoved, so the signal is raised by hand to make the window
        // record the width as a user drag would.
        splitter.setSizes({260, splitter.width() - 260 - splitter.handleWidth()});
        emit splitter.splitterMoved(260, 1);
        ASSERT_EQ(Tree(*form)->width(), 260);
        // Closing and leaving the scope ends this window, so the next one is built from what was
        // saved.
        form->close();
    }
    auto form = openMainWindow();
    EXPECT_EQ(Tree(*form)->width(), 260);
}

TEST_F(DesktopWindowTest, PlaceSizeAndGridShareComeBackOnTheNextStart) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect chosen(screen.x() + 30, screen.y() + 20, 700, 450);
    {
        auto form = openMainWindow();
        form->setGeometry(chosen);
        QTest::qWait(0);
        // The splitter is moved in code, so Splitter1Moved is called directly to record the share.
        Splitter1(*form)->setSizes({200, Splitter1(*form)->width() - 200});
        form->Splitter1Moved();
        EXPECT_EQ(DBGrid1(*form)->width(), 200);
        form->close();
    }
    auto form = openMainWindow();
    EXPECT_EQ(form->geometry(), chosen);
    EXPECT_FALSE(form->isMaximized());
    // The grid keeps its share of the width, so its width again.
    EXPECT_NEAR(DBGrid1(*form)->width(), 200, 7);
}

TEST_F(DesktopWindowTest, AMaximisedWindowOpensMaximisedAndKeepsItsNormalSize) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect normal(screen.x() + 10, screen.y() + 10, 640, 420);
    {
        auto form = openMainWindow();
        form->setGeometry(normal);
        // Maximising after setting the geometry leaves 640x420 as the normal size to be kept.
        form->showMaximized();
        QTest::qWait(0);
        form->close();
    }
    auto form = openMainWindow();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // Leaving the maximised state must bring back the kept normal rectangle.
    form->showNormal();
    QTest::qWait(0);
    EXPECT_EQ(form->geometry(), normal);
}

TEST_F(DesktopWindowTest, APlaceOffEveryScreenIsBroughtBackOntoOne) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // Writes a placement far beyond the primary screen straight into the settings; the scope
        // releases them before the window reads them.
        const auto settings = AppSettings::open();
        WindowPlacement{QRect(screen.right() + 3000, screen.bottom() + 2000, 600, 400), false, 50}
            .save(*settings);
    }
    auto form = openMainWindow();
    // Moved back onto the screen while keeping its saved size.
    EXPECT_TRUE(screen.contains(form->geometry()))
        << form->geometry().x() << "," << form->geometry().y();
    EXPECT_EQ(form->size(), QSize(600, 400));
}

TEST_F(DesktopWindowTest, OnADarkPaletteEveryTextOfTheCardReadsWell) {
    auto form = openMainWindow();
    // Dark background and light text, then the card is rebuilt so its colours are chosen against
    // the new palette.
    QPalette dark = m_card(*form)->palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    m_card(*form)->setPalette(dark);
    form->DetailContact();

    int coloured = 0;
    for (QTextBlock block = m_card(*form)->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QColor colour = fragment.fragment().charFormat().foreground().color();
            // Every fragment, headings included, must reach 4.5:1 against the dark base.
            EXPECT_GE(ReadableColour::contrast(colour, dark.color(QPalette::Base)), 4.5)
                << fragment.fragment().text().toStdString();
            if (colour != dark.color(QPalette::Text)) {
                ++coloured;
                // Still the heading's crimson, only lighter.
                EXPECT_NEAR(colour.hslHue(), ContactCard::headingColour().hslHue(), 2);
            }
        }
    }
    // At least one fragment must be coloured, or the hue check above never ran.
    EXPECT_GT(coloured, 0);
}

TEST_F(DesktopWindowTest, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    // This process uses the same runtime folder as the second copy, so both look for the raise
    // socket in one place.
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_data.root()));
    {
        // This process is the copy that runs.
        SingleInstanceLock lock(ContactSchema::databaseFileName(), m_data.folder());
        // Holding the lock makes this process the running copy, so the second one must defer to
        // it.
        ASSERT_TRUE(lock.acquire());
        ProgramWindows windows;
        ASSERT_TRUE(windows.acceptRaiseRequests());
        windows.showMain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
        // Minimised so that the raise shows as a change of state.
        windows.FormMain->showMinimized();
        QTest::qWait(0);
        ASSERT_TRUE(windows.FormMain->isMinimized());

        QProcess second;
        startSecondCopy(second, {});
        // The event loop runs meanwhile, so this copy hears the request.
        ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        // The deferring copy prints nothing and exits with 0.
        EXPECT_TRUE(second.readAllStandardOutput().isEmpty());

        // The request must un-minimise the running copy's main window.
        EXPECT_TRUE(waitUntil([&] { return !windows.FormMain->isMinimized(); }));
        EXPECT_TRUE(windows.FormMain->isVisible());
    }
    // Restored only here, after the window and lock are gone.
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
}

TEST_F(DesktopWindowTest, ALeftOverSocketOfACrashedCopyIsTakenOver) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString path = runtime.filePath(QStringLiteral("adrelo-test.raise"));
    // An ordinary file already sits at the socket path, as a crashed copy would leave; listen()
    // must still succeed over it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    RaiseChannel channel(path);
    ASSERT_TRUE(channel.listen());
    int raised = 0;
    QObject::connect(&channel, &RaiseChannel::raiseRequested, [&] { ++raised; });
    // The request is written from another thread's point of view: this
    // thread must keep its event loop running to answer.
    bool answered = false;
    // requestRaise waits for its answer, so it runs on a worker thread while waitUntil keeps this
    // thread's event loop serving the channel.
    QThread* asker = QThread::create([&] { answered = RaiseChannel::requestRaise(path); });
    asker->start();
    EXPECT_TRUE(waitUntil([&] { return asker->isFinished(); }));
    // wait() before delete, so the thread object is not destroyed while its thread still runs.
    asker->wait();
    delete asker;
    EXPECT_TRUE(answered);
    EXPECT_EQ(raised, 1);
    // With nobody listening on the path, the request reports failure instead of succeeding.
    EXPECT_FALSE(RaiseChannel::requestRaise(runtime.filePath(QStringLiteral("nobody.raise")), 200));
}

TEST(ScreenFit, ShrinksAndMovesOnlyWhatDoesNotFit) {
    const QRect screen(0, 0, 960, 540);
    // Fits: left alone.
    EXPECT_EQ(ScreenFit::fitted(QRect(100, 100, 400, 300), QSize(), screen),
              QRect(100, 100, 400, 300));
    // Taller than the screen: as tall as the room left by the title bar.
    const QRect tall = ScreenFit::fitted(QRect(200, 0, 544, 567), QSize(200, 200), screen);
    // 567 is taller than 540, so the height becomes 540 minus the frame allowance, leaving room
    // for a title bar.
    EXPECT_EQ(tall.size(), QSize(544, 540 - ScreenFit::FrameAllowanceHeight));
    // At least half the allowance down from the top, so the title bar stays on screen.
    EXPECT_GE(tall.top(), ScreenFit::FrameAllowanceHeight / 2);
    EXPECT_LE(tall.bottom(), screen.bottom());
    // Never below the window's minimum.
    EXPECT_EQ(ScreenFit::fitted(QRect(0, 0, 900, 900), QSize(600, 600), screen).height(), 600);
}

TEST_F(DesktopWindowTest, ADialogTallerThanTheScreenOpensWhollyOnIt) {
    ProgramWindows windows;
    QDialog& dialog = *windows.FormSetColumns;
    const QRect available = dialog.screen()->availableGeometry();
    // 200 pixels taller than the available area; showing the dialog must shrink it and move it
    // inside.
    dialog.resize(dialog.width(), available.height() + 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(available.contains(dialog.geometry()));
    EXPECT_LE(dialog.height(), available.height() - ScreenFit::FrameAllowanceHeight);
    dialog.hide();
}

TEST_F(DesktopWindowTest, EveryControlOfEveryWindowHasAnAccessibleName) {
    ProgramWindows windows;
    windows.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
    // unnamedControls lists controls without an accessible name; an empty join means there are
    // none, and a failure prints them.
    EXPECT_EQ(test::unnamedControls(*windows.FormMain).join(u'\n').toStdString(), "");
    // Every secondary window the program owns, each shown in turn.
    const QList<QWidget*> dialogs = {windows.FormNewGroup,  windows.FormNewEditContact,
                                     windows.FrmAbout,      windows.FormSetColumns,
                                     windows.FormHyperlink, windows.FormGMap,
                                     windows.FormSkype,     windows.FormBook,
                                     windows.FormAnnif,     windows.FormSplashScreen};
    for (QWidget* dialog : dialogs) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(test::unnamedControls(*dialog).join(u'\n').toStdString(), "")
            << dialog->objectName().toStdString();
        // The pages behind the first tab too.
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
            // Page 0 is checked with the dialog itself; each further page is made current before
            // checking, then the first page is selected again.
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                EXPECT_EQ(test::unnamedControls(*dialog).join(u'\n').toStdString(), "")
                    << dialog->objectName().toStdString() << " page " << page;
            }
            tabs->setCurrentIndex(0);
        }
        dialog->hide();
    }
}

// Notes the import preview once it opens, with the files it read, and
// cancels it.
struct ImportWatch {
    QString summary;
    bool seen = false;
    QTimer timer;
    // Polls every 20 ms for the active modal widget; the timer keeps firing while a modal dialog
    // runs its own event loop, so the import preview is caught once it opens.
    ImportWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            summary =
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("ImportSummary"))->toPlainText();
            // Rejecting ends the modal preview so the test can go on.
            dialog->reject();
        });
        timer.start(20);
    }
};

QString vcardFile(const QString& folder) {
    // A space in the file name, and two vCards with non-ASCII names and CRLF line ends, which the
    // preview should count as 2 contacts.
    const QString path = folder + QStringLiteral("/two friends.vcf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nuñez;Ana;;;\r\nFN:Ana Nuñez\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Weiß;Uwe;;;\r\nFN:Uwe Weiß\r\nEND:VCARD\r\n");
    return path;
}

TEST_F(DesktopWindowTest, AFileGivenAtStartOpensTheImportWithIt) {
    ProgramWindows windows;
    windows.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
    ImportWatch watch;
    // Hands the file to the program as if given at start; the preview must open and count both
    // cards.
    windows.openFiles({vcardFile(m_data.root())});
    EXPECT_TRUE(waitUntil([&] { return watch.seen; }));
    EXPECT_TRUE(watch.summary.startsWith(QStringLiteral("2 contacts will be imported.")))
        << watch.summary.toStdString();
}

TEST_F(DesktopWindowTest, AFileHandedOverWhileADialogIsOpenWaitsForItToClose) {
    ProgramWindows windows;
    windows.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
    QDialog& busy = *windows.FormNewGroup;
    // Application-modal, so the import must wait instead of opening over it.
    busy.setWindowModality(Qt::ApplicationModal);
    busy.show();
    ImportWatch watch;
    windows.openFiles({vcardFile(m_data.root())});
    // 600 ms with the dialog up: the preview must not have appeared yet.
    QTest::qWait(600);
    EXPECT_FALSE(watch.seen);
    busy.hide();
    EXPECT_TRUE(waitUntil([&] { return watch.seen; }));
    EXPECT_TRUE(watch.summary.startsWith(QStringLiteral("2 contacts will be imported.")));
}

TEST_F(DesktopWindowTest, ASecondStartWithAFileHandsItToTheRunningCopyAndEnds) {
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_data.root()));
    {
        SingleInstanceLock lock(ContactSchema::databaseFileName(), m_data.folder());
        ASSERT_TRUE(lock.acquire());
        ProgramWindows windows;
        ASSERT_TRUE(windows.acceptRaiseRequests());
        windows.showMain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
        ImportWatch watch;

        // Started elsewhere, with a path relative to where it starts.
        const QString file = vcardFile(m_data.root());
        QProcess second;
        // Only the bare file name is passed; the second copy's working folder is the data root,
        // where the file was written, so the running copy must still receive the right file.
        startSecondCopy(second, {QFileInfo(file).fileName()});
        ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);

        EXPECT_TRUE(waitUntil([&] { return watch.seen; }));
        EXPECT_TRUE(watch.summary.startsWith(QStringLiteral("2 contacts will be imported.")))
            << watch.summary.toStdString();
    }
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
}

TEST_F(DesktopWindowTest, FilesReachTheRunningCopyWhateverTheirNames) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString path = runtime.filePath(QStringLiteral("adrelo-test.raise"));
    RaiseChannel channel(path);
    ASSERT_TRUE(channel.listen());
    QList<QStringList> heard;
    QObject::connect(&channel, &RaiseChannel::raiseRequested,
                     [&](const QStringList& files) { heard << files; });
    // Spaces, a percent sign, an ampersand, non-ASCII letters, embedded newlines and a one-letter
    // path must all arrive unchanged.
    const QStringList files{QStringLiteral("/home/a b/Nuñez %20 & co.vcf"),
                            QStringLiteral("/tmp/two\nlines\n.csv"), QStringLiteral("/x")};
    // First an empty list, then the awkward names; both requests must be answered and heard in
    // that order, the empty one as an empty list.
    for (const QStringList& sent : {QStringList(), files}) {
        bool answered = false;
        QThread* asker =
            QThread::create([&] { answered = RaiseChannel::requestRaise(path, sent); });
        asker->start();
        EXPECT_TRUE(waitUntil([&] { return asker->isFinished(); }));
        asker->wait();
        delete asker;
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(heard, (QList<QStringList>{QStringList(), files}));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
