/*
 * Tests BackupFile: proposed backup names, file-dialog filters, copying to a backup and how a copy
 * fails, and the checks that refuse files that are not the program's database. It also tests
 * restore, which checks a backup, keeps the replaced database beside it as a timestamped safety
 * copy and keeps the book's journal mode. Helpers make real databases through ContactSchema's
 * first-start setup, then read or change them through raw SQLite calls, so the checks do not
 * depend on the code under test. The last test covers DesktopFolder's choice of folder.
 */
#include "store/BackupFile.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <thread>

using namespace adrelo;

namespace {

// A file that cannot be opened reads as an empty array, so a missing file compares as empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure QVERIFY records it and returns from this helper only; the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A database as the program creates it on a first start.
QString makeDatabase(const QString& folder) {
    Database db;
    adrelo::Query query(db);
    TableCursor table(db);
    // startupSetup gets the folder with a trailing separator, and the file name is the one
    // ContactSchema reports.
    ContactSchema::startupSetup(db, query, table, folder + u'/');
    db.close();
    return folder + u'/' + ContactSchema::databaseFileName();
}

// A database as a first start makes it, holding one group and `contacts`
// contacts, in its own folder below `root`. Books made with names of the same
// lengths have the same pages in the same places.
QString makeBook(const QString& root, const QString& name, const QString& group, int contacts = 1,
                 const QString& first = QStringLiteral("Ann")) {
    const QString folder = root + u'/' + name;
    QDir().mkpath(folder);
    QString file = makeDatabase(folder);
    Database db;
    db.setDatabaseFileName(file);
    db.transaction([&] {
        db.execute(QStringLiteral("insert into _categories (Name, Business) values (:Name, '0')"),
                   {{QStringLiteral("Name"), group}});
        // Names run "Ann 000", "Ann 001" and so on, with 200-character notes. Equal lengths give
        // books of the same count the same page layout, which the mixed-backup test relies on.
        for (int i = 0; i < contacts; ++i)
            db.execute(
                QStringLiteral("insert into _contacts (Firstname, Lastname, CategorieName, Notes) "
                               "values (:First, 'Lee', :Group, :Notes)"),
                {{QStringLiteral("First"),
                  QStringLiteral("%1 %2").arg(first).arg(i, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("Group"), group},
                 {QStringLiteral("Notes"), QString(200, u'n')}});
    });
    db.close();
    return file;
}

// Lists group names through a read-only SQLite connection, giving an empty list when the file
// cannot be opened or the query cannot be prepared.
QStringList groupsIn(const QString& file) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Name FROM _categories", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // sqlite3_finalize and sqlite3_close do nothing on a null handle. Close also runs after a
        // failed open, which may still allocate a handle.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// Runs SQL with no error checks, to change a file without going through the program's classes.
void rawExec(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Returns the first column of the first row, or an empty string when nothing can be read.
QString pragmaOf(const QString& file, const char* pragma) {
    sqlite3* db = nullptr;
    QString out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// A WAL-mode file says so in its header (read and write versions 2), without
// a connection having to open it.
bool headerSaysWal(const QString& file) {
    const QByteArray bytes = readAll(file);
    return bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2;
}

// Ways a backup can be unfit; each rewrites the good book at `path`.
enum class Damage { MiddlePages, HalfWritten, NoGroupsTable, MissingColumn, TextFile, Empty };

void damage(const QString& path, Damage how) {
    QByteArray bytes = readAll(path);
    switch (how) {
    case Damage::MiddlePages:
        // Overwrites the middle half with a varying byte pattern, leaving the header and both ends
        // alone.
        for (qsizetype i = bytes.size() / 4; i < bytes.size() * 3 / 4; ++i)
            bytes[i] = char(0xA5 ^ (i & 0x3F));
        break;
    case Damage::HalfWritten:
        bytes.truncate(bytes.size() / 2);
        break;
    case Damage::NoGroupsTable:
        // Schema damage goes through SQLite and returns early: writing the earlier bytes back
        // would undo it.
        rawExec(path, "DROP TABLE _categories");
        return;
    case Damage::MissingColumn:
        rawExec(path, "ALTER TABLE _contacts DROP COLUMN CategorieName");
        return;
    case Damage::TextFile:
        bytes = "Ann Lee, 12 High Street\n";
        break;
    case Damage::Empty:
        bytes.clear();
        break;
    }
    writeFile(path, bytes);
}

} // namespace

// Lets Damage be a QTest column type.
Q_DECLARE_METATYPE(Damage)

class BackupFileTest : public QObject {
    Q_OBJECT

private slots:
    void proposedName_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("name");
        // The name is Contacts_ followed by year, month and day, zero-padded to two digits.
        QTest::newRow("15 June 2013") << QDate(2013, 6, 15) << "Contacts_2013_06_15";
        QTest::newRow("two-digit day and month") << QDate(2025, 12, 31) << "Contacts_2025_12_31";
        QTest::newRow("first of January") << QDate(2026, 1, 1) << "Contacts_2026_01_01";
    }
    void proposedName() {
        QFETCH(QDate, today);
        QFETCH(QString, name);
        QCOMPARE(BackupFile::proposedName(today), name);
    }

    void filterTextBecomesQtNameFilters() {
        // Each entry keeps its description and gets its pattern appended in parentheses, with *.*
        // given as *.
        QCOMPARE(BackupFile::nameFilters(BackupFile::filterText()),
                 (QStringList{QStringLiteral("Database Files ( *.abs ) (*.abs)"),
                              QStringLiteral("All files ( *.*) (*)")}));
    }

    void copyKeepsTheChosenNameAsGiven() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("contacts.abs"));
        writeFile(source, "bytes of a database");
        QDir(dir.path()).mkdir(QStringLiteral("Backups"));
        const QString target = dir.filePath(QStringLiteral("Backups/Contacts_2013_06_15.abs"));
        QVERIFY(BackupFile::copy(source, target));
        QCOMPARE(readAll(target), QByteArray("bytes of a database"));
        // The name keeps its capitals as given; no lower-cased copy appears.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("backups/contacts_2013_06_15.abs"))));
    }

    void copyReplacesAnExistingFile() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a"));
        const QString target = dir.filePath(QStringLiteral("b.abs"));
        writeFile(source, "new");
        writeFile(target, "old and longer");
        QVERIFY(BackupFile::copy(source, target));
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    void failedCopyLeavesNoFileAndTheTargetAlone() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("b.abs"));
        writeFile(target, "kept");
        // A missing source fails and leaves the existing target as it was.
        QVERIFY(!BackupFile::copy(dir.filePath(QStringLiteral("missing")), target));
        QCOMPARE(readAll(target), QByteArray("kept"));
        QVERIFY(!BackupFile::copy(target, dir.filePath(QStringLiteral("no/such/folder/x.abs"))));
        // A target in a folder that does not exist fails, and no partial or temporary file is left
        // beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.abs")});
    }

    // A file size limit stands for a full disk: the copy fails with the
    // system's reason, names the file, and leaves the earlier backup whole,
    // also when the limit falls inside one write.
    void failedWriteSaysTheSystemsReason_data() {
        QTest::addColumn<int>("limit");
        // Both limits lie below the 256 KiB source. One is a multiple of 64 KiB and one is not, so
        // the write is cut either where a block ends or part way through one.
        QTest::newRow("limit at a block's end") << 64 * 1024;
        QTest::newRow("limit inside a block") << 100 * 1000;
    }
    void failedWriteSaysTheSystemsReason() {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("contacts.abs"));
        const QString target = dir.filePath(QStringLiteral("backup.abs"));
        writeFile(source, QByteArray(256 * 1024, 'x'));
        writeFile(target, "earlier backup");
        QString why;
        bool copied = false;
        {
            // The block keeps the limit object alive only around the copy.
            const test::FileSizeLimit full{rlim_t(limit)};
            QVERIFY(full.isSet());
            copied = BackupFile::copy(source, target, &why);
        }
        QVERIFY(!copied);
        // "File too large" is the system's text for EFBIG, the error a write beyond the file size
        // limit gets.
        QVERIFY2(why.contains(QStringLiteral("File too large")), qPrintable(why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(target)), qPrintable(why));
        QCOMPARE(readAll(target), QByteArray("earlier backup"));
        // Only the two original files remain, so the failed copy left no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("backup.abs"), QStringLiteral("contacts.abs")}));
    }

    void refusal_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("Firstname;Lastname\nAnn;Lee\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("random bytes") << QByteArray(4096, '\x5a');
    }
    void refusal() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Not A Backup.abs"));
        writeFile(path, content);
        const auto why = BackupFile::refusal(path);
        QVERIFY(why.has_value());
        // The reason names the exact path it was given.
        QVERIFY2(why->contains(path), qPrintable(*why));
    }

    void databaseWithoutTheContactTablesIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.abs"));
        Database db;
        db.setDatabaseFileName(path);
        db.createDatabase();
        // A real SQLite file with only a groups table is still refused, and the reason names the
        // missing contacts table.
        db.execute(QStringLiteral("create table _categories (Name varchar(50))"));
        db.close();
        const auto why = BackupFile::refusal(path);
        QVERIFY(why.has_value());
        QVERIFY(why->contains(QStringLiteral("_contacts")));
    }

    void programDatabaseIsAccepted() {
        QTemporaryDir dir;
        // A database just as a first start makes it passes every check.
        QVERIFY(!BackupFile::refusal(makeDatabase(dir.path())).has_value());
    }

    void restoreKeepsTheReplacedDatabaseBesideIt() {
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"));
        const QByteArray current = readAll(database);
        // The safety copy's suffix comes from this time: ".before-restore-", then the date and the
        // time with dashes, so 18:30:05 becomes 18-30-05.
        const QDateTime when(QDate(2026, 12, 12), QTime(18, 30, 5));
        const auto outcome = BackupFile::restore(backup, database, when);
        QCOMPARE(outcome.status, BackupFile::Outcome::Restored);
        QCOMPARE(groupsIn(database), QStringList{QStringLiteral("Theirs")});
        QCOMPARE(outcome.keptAs, database + QStringLiteral(".before-restore-2026-12-12T18-30-05"));
        QCOMPARE(readAll(outcome.keptAs), current);
        QVERIFY(BackupFile::restoredMessage(backup, outcome.keptAs).contains(outcome.keptAs));
        // Only the database and its safety copy remain in the folder; no temporary or journal file
        // is left.
        QCOMPARE(QDir(dir.path() + QStringLiteral("/data")).entryList(QDir::Files),
                 (QStringList{QStringLiteral("contacts.abs"),
                              QStringLiteral("contacts.abs.before-restore-2026-12-12T18-30-05")}));
    }

    void unfitBackupIsRefusedBeforeAnythingIsReplaced_data() {
        QTest::addColumn<Damage>("how");
        QTest::newRow("damaged middle pages") << Damage::MiddlePages;
        QTest::newRow("half written") << Damage::HalfWritten;
        QTest::newRow("no groups table") << Damage::NoGroupsTable;
        QTest::newRow("a column the program reads is missing") << Damage::MissingColumn;
        QTest::newRow("text file") << Damage::TextFile;
        QTest::newRow("empty file") << Damage::Empty;
    }
    void unfitBackupIsRefusedBeforeAnythingIsReplaced() {
        QFETCH(Damage, how);
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"), 400);
        damage(backup, how);
        const QByteArray before = readAll(database);
        const auto outcome = BackupFile::restore(backup, database);
        QCOMPARE(outcome.status, BackupFile::Outcome::Refused);
        QVERIFY2(outcome.message.contains(backup), qPrintable(outcome.message));
        // Refusal comes before anything is touched: same bytes, and no safety copy written.
        QCOMPARE(readAll(database), before);
        QCOMPARE(QDir(dir.path() + QStringLiteral("/data")).entryList(QDir::Files),
                 QStringList{QStringLiteral("contacts.abs")});
    }

    // What an interrupted copy over a backup leaves: the first half of one
    // book's pages, the rest of another's. Every page is well formed, so only
    // comparing the index with the rows finds it.
    void mixedBackupIsRefusedWithItsReason() {
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString one = makeBook(dir.path(), QStringLiteral("one"), QStringLiteral("Ones"), 400,
                                     QStringLiteral("Ann"));
        const QString two = makeBook(dir.path(), QStringLiteral("two"), QStringLiteral("Twos"), 400,
                                     QStringLiteral("Bob"));
        const QByteArray first = readAll(one);
        const QByteArray second = readAll(two);
        // Equal counts and name lengths give equal sizes, which splicing at one offset needs.
        QCOMPARE(first.size(), second.size());
        const qsizetype page = 4096;
        // The cut falls on a multiple of 4096 bytes, so every page is whole: a 5-page file of
        // 20480 bytes halves to 10240, rounded down to 8192.
        const qsizetype half = first.size() / 2 / page * page;
        const QString backup = dir.filePath(QStringLiteral("mixed.abs"));
        writeFile(backup, first.left(half) + second.mid(half));
        // SQLite's quick check passes on the spliced file, so restore must find the damage some
        // other way. Its message must say "damaged" and name "ParNom".
        QCOMPARE(pragmaOf(backup, "PRAGMA quick_check"), QStringLiteral("ok"));

        const QByteArray before = readAll(database);
        const auto outcome = BackupFile::restore(backup, database);
        QCOMPARE(outcome.status, BackupFile::Outcome::Refused);
        QVERIFY2(outcome.message.contains(backup), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(QStringLiteral("damaged")), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(QStringLiteral("ParNom")), qPrintable(outcome.message));
        QCOMPARE(readAll(database), before);
        QCOMPARE(QDir(dir.path() + QStringLiteral("/data")).entryList(QDir::Files),
                 QStringList{QStringLiteral("contacts.abs")});
    }

    // WAL mode is kept in the file; a restore brings the backup's rows, not
    // its journal mode.
    void restoreKeepsTheBooksJournalMode_data() {
        QTest::addColumn<bool>("backupWal");
        QTest::addColumn<bool>("bookWal");
        QTest::newRow("WAL backup into a rollback-journal book") << true << false;
        QTest::newRow("rollback-journal backup into a WAL book") << false << true;
        QTest::newRow("WAL backup into a WAL book") << true << true;
    }
    void restoreKeepsTheBooksJournalMode() {
        QFETCH(bool, backupWal);
        QFETCH(bool, bookWal);
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"), 20);
        // WAL mode is set through a raw connection and is written into the file header.
        if (bookWal) rawExec(database, "PRAGMA journal_mode=WAL");
        if (backupWal) rawExec(backup, "PRAGMA journal_mode=WAL");
        QCOMPARE(headerSaysWal(backup), backupWal);
        const auto outcome = BackupFile::restore(backup, database);
        QCOMPARE(outcome.status, BackupFile::Outcome::Restored);
        QCOMPARE(groupsIn(database), QStringList{QStringLiteral("Theirs")});
        QCOMPARE(headerSaysWal(database), bookWal);
        QCOMPARE(pragmaOf(database, "PRAGMA journal_mode"),
                 bookWal ? QStringLiteral("wal") : QStringLiteral("delete"));
        QCOMPARE(headerSaysWal(outcome.keptAs), bookWal);
    }

    void backupWithoutLayoutTableIsRestored() {
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"));
        // Unlike dropping _categories, dropping _xConfig does not make a backup unfit.
        rawExec(backup, "DROP TABLE _xConfig");
        QCOMPARE(BackupFile::restore(backup, database).status, BackupFile::Outcome::Restored);
        QCOMPARE(groupsIn(database), QStringList{QStringLiteral("Theirs")});
    }

    // Every restore keeps a new copy; the newest five stay and none is
    // overwritten, even two in the same second.
    void safetyCopiesAreNeverOverwrittenAndFiveAreKept() {
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Start"));
        QStringList kept;
        QStringList contents;
        for (int i = 0; i < 7; ++i) {
            contents << groupsIn(database).join(u',');
            const QString backup =
                makeBook(dir.path(), QStringLiteral("b%1").arg(i), QStringLiteral("G%1").arg(i));
            // i / 2 gives seconds 0, 0, 1, 1, 2, 2 and 3, so pairs share a timestamp and still
            // need distinct names.
            const QDateTime when(QDate(2026, 12, 12), QTime(18, 30, i / 2)); // two per second
            const auto outcome = BackupFile::restore(backup, database, when);
            QCOMPARE(outcome.status, BackupFile::Outcome::Restored);
            // Each restore must return a name not used by an earlier one.
            QVERIFY(!kept.contains(outcome.keptAs));
            kept << outcome.keptAs;
        }
        // Seven restores leave five copies: the two oldest go, and safetyCopies lists the rest in
        // the order they were made.
        QCOMPARE(BackupFile::safetyCopies(database), kept.mid(2));
        for (int i = 2; i < 7; ++i)
            QCOMPARE(groupsIn(kept[i]).join(u','), contents[i]);
    }

    void restoringASafetyCopyBringsBackThePreviousBook() {
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"));
        const auto first = BackupFile::restore(backup, database);
        QCOMPARE(first.status, BackupFile::Outcome::Restored);
        // A safety copy is itself a fit backup. Restoring it brings Mine back and keeps Theirs as
        // a new safety copy.
        const auto back = BackupFile::restore(first.keptAs, database);
        QCOMPARE(back.status, BackupFile::Outcome::Restored);
        QCOMPARE(groupsIn(database), QStringList{QStringLiteral("Mine")});
        QCOMPARE(groupsIn(first.keptAs), QStringList{QStringLiteral("Mine")});
        QCOMPARE(groupsIn(back.keptAs), QStringList{QStringLiteral("Theirs")});
    }

    // A backup that another program holds in a write is waited for: read
    // whole when the writer finishes in time, refused when it does not.
    void backupBeingWrittenIsReadWholeOrRefused_data() {
        QTest::addColumn<bool>("writerFinishes");
        QTest::newRow("writer commits while the restore waits") << true;
        QTest::newRow("writer keeps the file") << false;
    }
    void backupBeingWrittenIsReadWholeOrRefused() {
        QFETCH(bool, writerFinishes);
        QTemporaryDir dir;
        const QString database =
            makeBook(dir.path(), QStringLiteral("data"), QStringLiteral("Mine"));
        const QString backup =
            makeBook(dir.path(), QStringLiteral("elsewhere"), QStringLiteral("Theirs"), 50);
        const QByteArray before = readAll(database);
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(backup.toUtf8().constData(), &writer), SQLITE_OK);
        // The exclusive transaction holds the file's lock with uncommitted changes until COMMIT or
        // ROLLBACK, so a restore has to wait for it.
        QCOMPARE(
            sqlite3_exec(
                writer,
                "BEGIN EXCLUSIVE; insert into _categories (Name, Business) values ('Later', 0);"
                "update _contacts set Notes = 'rewritten'",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        std::thread finisher;
        if (writerFinishes)
            finisher = std::thread([writer] {
                // Commits after 100 ms, far inside the 30000 the restore is given.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
            });
        // The last argument bounds the wait: 200 against a writer that holds its lock to the end.
        const auto outcome = BackupFile::restore(backup, database, QDateTime::currentDateTime(),
                                                 writerFinishes ? 30000 : 200);
        if (finisher.joinable()) finisher.join();
        // After a COMMIT there is no open transaction and ROLLBACK does nothing; in the other case
        // it releases the lock before close.
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        if (writerFinishes) {
            QCOMPARE(outcome.status, BackupFile::Outcome::Restored);
            // Later is present, so the restore read the backup after the commit and not while it
            // was in the middle of being written.
            QCOMPARE(groupsIn(database),
                     (QStringList{QStringLiteral("Theirs"), QStringLiteral("Later")}));
        } else {
            QCOMPARE(outcome.status, BackupFile::Outcome::Refused);
            QVERIFY2(outcome.message.contains(QStringLiteral("writing")),
                     qPrintable(outcome.message));
            QCOMPARE(readAll(database), before);
        }
    }

    void desktopFolder_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("withDesktop");
        QTest::addColumn<QString>("expected"); // relative to the home folder; "-" for none
        QTest::newRow("named folder") << "HOME/Bureau\n" << true << "Bureau";
        QTest::newRow("named folder missing, Desktop exists") << "HOME/Gone\n" << true << "Desktop";
        QTest::newRow("no command output, Desktop exists") << "" << true << "Desktop";
        QTest::newRow("nothing at all") << "" << false << "-";
    }
    void desktopFolder() {
        QFETCH(QString, output);
        QFETCH(bool, withDesktop);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QDir(home.path()).mkdir(QStringLiteral("Bureau"));
        if (withDesktop) QDir(home.path()).mkdir(QStringLiteral("Desktop"));
        // The HOME placeholder becomes the temporary home, so the command output names real
        // folders.
        output.replace(QStringLiteral("HOME"), home.path());
        const QString want = expected == QStringLiteral("-") ? QString() : home.filePath(expected);
        // The named folder wins if it exists; if it does not, or there is no output, home/Desktop
        // is used if present, and otherwise nothing. The trailing newline is not part of the path.
        QCOMPARE(DesktopFolder::choose(output, home.path()), want);
    }
};

// Runs without a GUI application, since only files and databases are involved.
QTEST_GUILESS_MAIN(BackupFileTest)
#include "BackupFileTest.moc"
