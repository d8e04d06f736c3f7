/*
 * Runs the main window's backup and restore commands against a real address book on disk. The file
 * dialog is replaced by a chooser that records how each dialog was set up and returns a scripted
 * path, or nothing for a cancel. Each test starts on a book with two groups and two contacts.
 * Tests then compare file bytes, prompt texts, the group tree and the grid before and after the
 * command, and TearDown fails the test if anything reached the error sink. otherBackup builds a
 * second book that is easy to recognise once restored: one group "Holiday", one contact, and the
 * columns in reversed order. The parameterised suite damages the live book first, so the window
 * starts in a failed state before it restores.
 */
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/BackupCommands.h"
#include "app/ContactTableModel.h"
#include "app/MainWindow.h"
#include "store/BackupFile.h"
#include "widgets/GroupTree.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <sqlite3.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// A file that cannot be opened reads as an empty array, so two missing files compare equal.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BackupRestoreWindowTest : public ::testing::Test {
protected:
    // The ASSERTs stop the test before create runs if either temporary folder could not be made.
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        ASSERT_TRUE(m_elsewhere.isValid());
        m_data.create({{QStringLiteral("Friends"), false}, {QStringLiteral("Work"), true}},
                      {{QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends")},
                       {QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("Work")}});
        // The window is built only after the book exists, so it starts on Friends, Work, Ann and
        // Bob, which the tests below compare against.
        m_main = std::make_unique<MainWindow>();
        m_main->show();
    }
    void TearDown() override {
        // The window goes first and the chooser is cleared after it, because the chooser lambda
        // captures this. The error check comes last, so errors raised while the window closes are
        // counted too.
        m_main.reset();
        BackupCommands::setChooser({});
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // The file dialogs "choose" path (nothing: cancelled) and note how they were set up.
    void choose(std::optional<QString> path) {
        // Each dialog shown appends its title and directory, but overwrites filters, suffix and
        // selection. After several dialogs, only those last three describe the final one.
        BackupCommands::setChooser([this, path](QFileDialog& dialog) {
            m_titles << dialog.windowTitle();
            m_filters = dialog.nameFilters();
            m_suffix = dialog.defaultSuffix();
            m_selected = dialog.selectedFiles();
            m_directories << dialog.directory().absolutePath();
            return path;
        });
    }

    QStringList treeTexts() {
        QStringList out;
        // Tree is looked up again on each pass, so the loop reads the tree as the window holds it
        // now, even if a restore rebuilt it.
        for (int n = 0; n < GroupTree::nodeCount(*Tree(*m_main)); ++n)
            out << GroupTree::node(*Tree(*m_main), n)->text(0);
        return out;
    }

    QStringList gridColumn(int column) {
        QStringList out;
        // The rows come through the model's display data, so the list is in the order and text the
        // grid shows.
        const QAbstractItemModel& model = *DBGrid1(*m_main)->model();
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, column).data().toString();
        return out;
    }

    QStringList gridTitles() {
        QStringList out;
        const QAbstractItemModel& model = *DBGrid1(*m_main)->model();
        // The header titles show which layout rows the grid took its columns from.
        for (int i = 0; i < model.columnCount(); ++i)
            out << model.headerData(i, Qt::Horizontal).toString();
        return out;
    }

    // Another address book, as a backup taken elsewhere: one group "Holiday",
    // one contact, and the columns Lastname, Firstname.
    QString otherBackup() {
        // The book is built in its own folder under m_elsewhere, so startupSetup makes a new
        // database file there and the live book is left alone.
        const QString folder = m_elsewhere.path() + QStringLiteral("/Other Book/");
        QDir().mkpath(folder);
        {
            Database db;
            adrelo::Query query(db);
            TableCursor table(db);
            // The statements below run against the book that startupSetup has just created in that
            // folder.
            ContactSchema::startupSetup(db, query, table, folder);
            // The layout table is emptied and refilled with Lastname, then Firstname, so a
            // restored grid shows these two titles in this order.
            db.execute(
                QStringLiteral("insert into _categories (Name, Business) values ('Holiday', '0');"
                               "insert into _contacts (Firstname, Lastname, CategorieName) values "
                               "('Hal', 'Hope', 'Holiday');"
                               "DELETE from _xConfig *;"
                               "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                               "('Lastname','Lastname','false');"
                               "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                               "('Firstname','Firstname','false')"));
            // The database is closed inside the block, before the copy, so the copy is taken from
            // the finished file.
            db.close();
        }
        // The backup name has spaces and an upper-case suffix, so restore is checked with a name
        // unlike the proposed one.
        const QString backup = m_elsewhere.path() + QStringLiteral("/Backups/Holiday Book.ABS");
        QDir().mkpath(m_elsewhere.path() + QStringLiteral("/Backups"));
        // EXPECT rather than ASSERT: a failed copy is reported, but the path is still returned to
        // the caller.
        EXPECT_TRUE(QFile::copy(folder + ContactSchema::databaseFileName(), backup));
        return backup;
    }

    test::TestDataFolder m_data;
    QTemporaryDir m_elsewhere;
    QStringList m_errors, m_titles, m_filters, m_selected, m_directories;
    test::ErrorSink m_errorSink{m_errors};
    test::PromptResponder m_responder;
    QString m_suffix;
    std::unique_ptr<MainWindow> m_main;
};

TEST_F(BackupRestoreWindowTest, BackupCopiesTheDatabaseToTheChosenNameAsGiven) {
    // The target has a space in its folder and mixed case in its name, so the test can check the
    // name is used exactly as given.
    const QString target = m_elsewhere.path() + QStringLiteral("/My Backups/Contacts_Copy.abs");
    QDir().mkpath(m_elsewhere.path() + QStringLiteral("/My Backups"));
    choose(target);
    m_main->M_BackupDatasClick();

    EXPECT_EQ(m_titles, QStringList{QStringLiteral("Save Database")});
    // The dialog's filters must be exactly the list BackupFile builds from its own filter text.
    EXPECT_EQ(m_filters, BackupFile::nameFilters(BackupFile::filterText()));
    EXPECT_EQ(m_suffix, QStringLiteral("abs"));
    ASSERT_EQ(m_selected.size(), 1);
    // The dialog opens with a name proposed from today's date and ".abs" preselected, while the
    // chooser returns a different target.
    EXPECT_TRUE(
        m_selected.first().endsWith(u'/' + BackupFile::proposedName(QDate::currentDate()) + ".abs"))
        << m_selected.first().toStdString();
    // A backup is a byte-for-byte copy of the live database file.
    EXPECT_EQ(readAll(target), readAll(m_data.databasePath()));
    // No lower-cased copy of the path may appear; the chosen name keeps its case.
    EXPECT_FALSE(
        QFile::exists(m_elsewhere.path() + QStringLiteral("/my backups/contacts_copy.abs")));
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(m_main->announcement(), QStringLiteral("Backup saved as Contacts_Copy.abs"));
    EXPECT_TRUE(m_main->database().isOpen());
    // The book is still open and the grid still lists Ann before Bob, so taking a backup did not
    // disturb the window.
    EXPECT_EQ(gridColumn(0), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

// The table stands on its first row after a backup; the card follows it.
TEST_F(BackupRestoreWindowTest, CardFollowsTheRowCurrentAfterABackup) {
    auto* grid = m_main->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* card = m_main->findChild<QTextEdit*>(QStringLiteral("Jumbo"));
    ASSERT_TRUE(grid && card);
    // Row 1 is Bob, because the grid lists Ann before Bob.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    m_main->DetailContact();
    // The card is checked to show Bob before the backup, so a card still showing Bob afterwards
    // shows it failed to follow the grid.
    ASSERT_TRUE(card->toPlainText().startsWith(QStringLiteral("Bob")));
    choose(m_elsewhere.path() + QStringLiteral("/Saved.abs"));
    m_main->M_BackupDatasClick();
    // The check reads whatever row is current after the backup, and the card must begin with that
    // row's first name.
    const QString current = grid->currentIndex().siblingAtColumn(0).data().toString();
    EXPECT_FALSE(current.isEmpty());
    EXPECT_TRUE(card->toPlainText().startsWith(current)) << card->toPlainText().toStdString();
}

TEST_F(BackupRestoreWindowTest, FailedBackupSaysWhyAndReopens) {
    // The folder does not exist, so the copy fails.
    const QString target = m_elsewhere.path() + QStringLiteral("/no such folder/x.abs");
    choose(target);
    m_main->M_BackupDatasClick();
    ASSERT_EQ(m_responder.texts().size(), 1);
    // The message starts with a fixed title line, then names the target and the system's reason.
    EXPECT_TRUE(m_responder.texts().first().startsWith(QStringLiteral("Error saving database\n")));
    EXPECT_TRUE(m_responder.texts().first().contains(target))
        << m_responder.texts().first().toStdString();
    EXPECT_TRUE(m_responder.texts().first().contains(QStringLiteral("No such file or directory")))
        << m_responder.texts().first().toStdString();
    EXPECT_TRUE(m_main->database().isOpen());
    // Both contacts still show, so the failed copy did not empty the grid.
    EXPECT_EQ(gridColumn(0).size(), 2);
}

// The dialogs open on the desktop, or without one in the folder Adrelo was
// started in; never at the root where they wait until first used.
TEST_F(BackupRestoreWindowTest, DialogsOpenOnTheDesktopOrElseInTheStartFolder) {
    // HOME and XDG_CONFIG_HOME are saved and pointed at an empty temporary home with no Desktop
    // folder. They are put back before the expectation runs, so a failure does not leak into later
    // tests.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir user;
    qputenv("HOME", user.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (user.path() + QStringLiteral("/.config")).toUtf8());
    // Every dialog is cancelled, so each one adds only its title and its starting directory.
    choose(std::nullopt);
    // These three dialogs record, in order: backup and restore with no Desktop, which must both
    // open in the current folder, then restore again once Desktop exists, which must open there.
    m_main->M_BackupDatasClick();
    m_main->M_RestoreDatasClick();
    QDir(user.path()).mkpath(QStringLiteral("Desktop"));
    m_main->M_RestoreDatasClick();
    qputenv("HOME", home);
    // isNull tells an unset variable from an empty one, so an unset variable is unset again rather
    // than set to empty.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);

    const QString here = QDir::currentPath();
    EXPECT_EQ(
        m_directories,
        QStringList({here, here, QDir(user.path() + QStringLiteral("/Desktop")).absolutePath()}));
}

TEST_F(BackupRestoreWindowTest, CancellingEitherDialogLeavesEverythingOpen) {
    const QByteArray before = readAll(m_data.databasePath());
    choose(std::nullopt);
    m_main->M_BackupDatasClick();
    m_main->M_RestoreDatasClick();
    EXPECT_EQ(m_titles, QStringList({QStringLiteral("Save Database"),
                                     QStringLiteral("Select a database backup")}));
    EXPECT_TRUE(m_main->database().isOpen());
    EXPECT_EQ(readAll(m_data.databasePath()), before);
    // Nothing at all was written to the other folder, not even a partial file.
    EXPECT_TRUE(QDir(m_elsewhere.path()).isEmpty());
}

TEST_F(BackupRestoreWindowTest, RestoreShowsTheRestoredGroupsColumnsAndContactsAtOnce) {
    // The live book's bytes are kept so the safety copy made by the restore can be compared with
    // them.
    const QByteArray replaced = readAll(m_data.databasePath());
    const QString backup = otherBackup();
    choose(backup);
    m_main->M_RestoreDatasClick();

    EXPECT_EQ(m_titles, QStringList{QStringLiteral("Select a database backup")});
    // safetyCopies looks for copies of the replaced book at the live path; exactly one must exist
    // and hold the old bytes.
    const QStringList kept = BackupFile::safetyCopies(m_data.databasePath());
    ASSERT_EQ(kept.size(), 1);
    // The only prompt is the restored message built from the backup path and the safety copy's
    // path.
    EXPECT_EQ(m_responder.texts(), QStringList{BackupFile::restoredMessage(backup, kept.first())});
    EXPECT_TRUE(m_main->database().isOpen());
    EXPECT_EQ(readAll(kept.first()), replaced);

    // Tree, titles and grid already show the restored book's data, with no further step needed.
    EXPECT_EQ(treeTexts(),
              QStringList({QStringLiteral("All Contacts"), QStringLiteral("Holiday")}));
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("Lastname"), QStringLiteral("Firstname")}));
    EXPECT_EQ(gridColumn(0), QStringList{QStringLiteral("Hope")});
    EXPECT_EQ(gridColumn(1), QStringList{QStringLiteral("Hal")});
}

// A text file is chosen for restore and must be refused; the prompt names the file, and no safety
// copy, changed byte or lost group follows.
TEST_F(BackupRestoreWindowTest, RestoringATextFileIsRefusedAndTheDatabaseStaysOpenAndUntouched) {
    const QString text = m_elsewhere.path() + QStringLiteral("/Notes.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Bob Brown, 12 High Street\n");
    }
    const QByteArray before = readAll(m_data.databasePath());
    choose(text);
    m_main->M_RestoreDatasClick();

    ASSERT_EQ(m_responder.texts().size(), 1);
    EXPECT_TRUE(m_responder.texts().first().contains(text))
        << m_responder.texts().first().toStdString();
    EXPECT_EQ(readAll(m_data.databasePath()), before);
    EXPECT_TRUE(BackupFile::safetyCopies(m_data.databasePath()).isEmpty());
    EXPECT_TRUE(m_main->database().isOpen());
    EXPECT_EQ(treeTexts(), QStringList({QStringLiteral("All Contacts"), QStringLiteral("Friends"),
                                        QStringLiteral("Work")}));
    EXPECT_EQ(gridColumn(0), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

// Unlike the text file, a missing path ends the command with no prompt at all.
TEST_F(BackupRestoreWindowTest, RestoringAFileThatDoesNotExistDoesNothing) {
    const QByteArray before = readAll(m_data.databasePath());
    choose(m_elsewhere.path() + QStringLiteral("/typed name.abs"));
    m_main->M_RestoreDatasClick();
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(readAll(m_data.databasePath()), before);
    EXPECT_TRUE(m_main->database().isOpen());
}

// The chooser returns the same path to both dialogs, so the restore reads back the backup just
// written.
TEST_F(BackupRestoreWindowTest, BackupThenRestoreBringsBackTheSavedState) {
    const QString target = m_elsewhere.path() + QStringLiteral("/Saved.abs");
    choose(target);
    m_main->M_BackupDatasClick();
    // A group is added through the database after the backup, so its absence from the tree shows
    // the restore replaced the book.
    m_main->database().execute(
        QStringLiteral("insert into _categories (Name, Business) values ('Later', '0')"));
    m_main->M_RestoreDatasClick();
    ASSERT_EQ(m_responder.texts().size(), 1);
    EXPECT_TRUE(m_responder.texts().first().contains(QStringLiteral("was restored")))
        << m_responder.texts().first().toStdString();
    EXPECT_EQ(treeTexts(), QStringList({QStringLiteral("All Contacts"), QStringLiteral("Friends"),
                                        QStringLiteral("Work")}));
    EXPECT_EQ(gridColumn(0), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

// A start on a damaged book fails; restoring a good backup then works and
// says so, and the window shows the restored data. The damage is either in
// the pages after the first, or in the header too, where the start cannot
// even tell the file for a book.
class RestoreAfterAFailedStart : public BackupRestoreWindowTest,
                                 public ::testing::WithParamInterface<qsizetype> {};

// The parameter is the offset of the first damaged byte: 4096 leaves the first page intact, 0
// damages the header too.
TEST_P(RestoreAfterAFailedStart, WorksAndSaysSo) {
    const QString backup = otherBackup();
    // The window is destroyed first so it no longer holds the book while the file is grown and
    // rewritten.
    m_main.reset();
    {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        // 400 contacts with 300-character notes make the file large. The damaged range, from the
        // offset up to 4096 bytes before the end, is then far from empty.
        db.transaction([&] {
            for (int i = 0; i < 400; ++i)
                db.execute(
                    QStringLiteral("insert into _contacts (Firstname, Notes) values ('X', :Notes)"),
                    {{QStringLiteral("Notes"), QString(300, u'n')}});
        });
    }
    // bytes keeps the damaged content, which the safety copy must match byte for byte later on.
    QByteArray bytes = readAll(m_data.databasePath());
    // The last 4096 bytes are left as they were; everything from the offset up to them is
    // overwritten with one repeated byte.
    for (qsizetype i = GetParam(); i < bytes.size() - 4096; ++i)
        bytes[i] = char(0x5A);
    {
        QFile file(m_data.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    m_main = std::make_unique<MainWindow>();
    m_main->show();
    ASSERT_FALSE(m_errors.isEmpty()); // the start failed and said why
    // The startup errors are expected here and are cleared, so TearDown does not count them as
    // failures.
    m_errors.clear();

    choose(backup);
    m_main->M_RestoreDatasClick();
    const QStringList kept = BackupFile::safetyCopies(m_data.databasePath());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readAll(kept.first()), bytes);
    EXPECT_EQ(m_responder.texts(), QStringList{BackupFile::restoredMessage(backup, kept.first())});
    EXPECT_EQ(treeTexts(),
              QStringList({QStringLiteral("All Contacts"), QStringLiteral("Holiday")}));
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("Lastname"), QStringLiteral("Firstname")}));
    EXPECT_EQ(gridColumn(0), QStringList{QStringLiteral("Hope")});
}

// The two instances are damage from 4096, after the first page, and damage from 0, through the
// header.
INSTANTIATE_TEST_SUITE_P(DamageFrom, RestoreAfterAFailedStart,
                         ::testing::Values(qsizetype(4096), qsizetype(0)));

TEST_F(BackupRestoreWindowTest, RestoringABackupWithoutTheLayoutTableAddsIt) {
    const QString backup = otherBackup();
    // The backup is opened through sqlite directly so its layout table can be dropped outside the
    // app's own classes.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(backup.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "DROP TABLE _xConfig", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    choose(backup);
    m_main->M_RestoreDatasClick();
    ASSERT_EQ(m_responder.texts().size(), 1);
    EXPECT_TRUE(m_responder.texts().first().contains(QStringLiteral("was restored")))
        << m_responder.texts().first().toStdString();
    // With no layout table in the backup, the grid shows only Firstname, the same single column a
    // new book shows.
    EXPECT_EQ(gridTitles(), QStringList{QStringLiteral("Firstname")});
    EXPECT_EQ(gridColumn(0), QStringList{QStringLiteral("Hal")});
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
