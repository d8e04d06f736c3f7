/*
 * GoogleTest cases for ContactSchema::startupSetup, which opens or builds the address book file
 * contacts.abs in a given folder. Each case first prepares the folder: empty, a previous book, a
 * blank or foreign file, a file with a journal left by a killed writer, or leftovers of a killed
 * restore. The result is then checked with plain SQLite calls, so the check does not depend on the
 * engine under test. Foreign files must raise DbError and stay byte-for-byte as they were, while
 * blank files and interrupted starts must end as a whole book with no other file beside it. A few
 * cases also cover DataFolder, TableCursor and Query on a freshly built book.
 */
#include "contacts/PhoneCodeList.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include "store/DataFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace adrelo;

namespace {

// The 28 expected rows of the default layout table _xConfig in id order, as Paramname, Showname
// and CategoryAvailable; only Firstname has 0 in the last column.
const char* const kDefaultRows[28][3] = {
    {"Firstname", "Firstname", "0"},
    {"Lastname", "Lastname", "1"},
    {"PersonalHomePhone", "Phone No", "1"},
    {"PersonalMobilePhone", "Cell", "1"},
    {"PersonalEmail1", "Email", "1"},
    {"PersonalEmail2", "Add. EMail", "1"},
    {"PersonalWebPage", "Web Page", "1"},
    {"PersonalAddress1", "Address", "1"},
    {"PersonalCity", "City", "1"},
    {"PersonalState", "State/Province", "1"},
    {"PersonalZip", "Zip/Postal Code", "1"},
    {"PersonalCountry", "Country", "1"},
    {"Birthday", "Birthday", "1"},
    {"BusinessTitle", "Title", "1"},
    {"BusinessCompany", "Company", "1"},
    {"BusinessDepartment", "Department", "1"},
    {"BusinessPhone1", "Bus. Phone 1", "1"},
    {"BusinessExt", "Ext", "1"},
    {"BusinessPhone2", "Bus. Phone 2", "1"},
    {"BusinessMobile", "Bus. Cell", "1"},
    {"BusinessFax", "Fax", "1"},
    {"BusinessEmail", "Bus. Email", "1"},
    {"BusinessWebPage", "Company Web Page", "1"},
    {"BusinessAddress1", "Company Address", "1"},
    {"BusinessCity", "Company City", "1"},
    {"BusinessState", "Company State/Province", "1"},
    {"BusinessZip", "Company Zip/Postal Code", "1"},
    {"BusinessCountry", "Company Country", "1"},
};

// Reads the file with plain SQLite, independent of the engine layer.
QStringList sqliteRows(const QString& file, const char* sql) {
    // The file is opened read-only so that a check cannot write to it. A statement that fails to
    // prepare gives an empty list, each row becomes its columns joined with '|', and NULL is read
    // as empty text.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QStringList rows;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            rows << cols.join(u'|');
        }
    }
    // sqlite3_finalize accepts a null statement, so this line also runs safely when preparing
    // failed.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Writes a file with plain SQLite, as another program would.
void rawExec(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this void function on failure, so no statement runs on a file that
    // could not be opened.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* err = nullptr;
    // SQLite's error text is added to the failure message; sqlite3_free then releases it, and a
    // null pointer there is harmless.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a whole address book holds, read with plain SQLite.
void expectWholeBook(const QString& file) {
    // A whole book has 36 contact columns, 3 category columns, 28 layout rows, a two-column ParNom
    // index and the application id that marks the file as this program's book.
    EXPECT_EQ(sqliteRows(file, "SELECT count(*) FROM pragma_table_info('_contacts')"),
              QStringList{"36"});
    EXPECT_EQ(sqliteRows(file, "SELECT count(*) FROM pragma_table_info('_categories')"),
              QStringList{"3"});
    EXPECT_EQ(sqliteRows(file, "SELECT count(*) FROM _xConfig"), QStringList{"28"});
    EXPECT_EQ(sqliteRows(file, "SELECT count(*) FROM pragma_index_info('ParNom')"),
              QStringList{"2"});
    EXPECT_EQ(sqliteRows(file, "PRAGMA application_id"), QStringList{"1094996562"});
}

// Members are built in declaration order, so db exists before query and table receive it, and it
// is destroyed after both of them.
struct Engine {
    Database db;
    Query query{db};
    TableCursor table{db};
    void setup(const QString& folder) { ContactSchema::startupSetup(db, query, table, folder); }
};

class StartupSetup : public ::testing::Test {
protected:
    // The folder path ends in '/', and startupSetup is given it in that form; the QTemporaryDir
    // and everything in it is deleted when each test ends.
    QString folder() const { return dir.path() + u'/'; }
    QString file() const { return folder() + QStringLiteral("contacts.abs"); }
    QTemporaryDir dir;
};

// A first run in an empty folder must create contacts.abs with the contact, category and layout
// tables, the ParNom index on Lastname then Firstname, no contacts, and the default layout rows of
// kDefaultRows.
TEST_F(StartupSetup, FirstRunCreatesTheTablesIndexAndDefaultLayout) {
    Engine e;
    e.setup(folder());
    ASSERT_TRUE(QFile::exists(file()));
    const QStringList columns =
        sqliteRows(file(), "SELECT name FROM pragma_table_info('_contacts')");
    ASSERT_EQ(columns.size(), 36);
    EXPECT_EQ(columns.first(), QStringLiteral("id"));
    EXPECT_EQ(columns[8], QStringLiteral("PersonalWebpage"));
    EXPECT_EQ(columns[15], QStringLiteral("Notes"));
    EXPECT_EQ(columns.last(), QStringLiteral("BusinessCountry"));
    EXPECT_EQ(sqliteRows(file(), "SELECT name FROM pragma_index_info('ParNom')"),
              (QStringList{QStringLiteral("Lastname"), QStringLiteral("Firstname")}));
    EXPECT_EQ(
        sqliteRows(file(), "SELECT name FROM pragma_table_info('_categories')"),
        (QStringList{QStringLiteral("id"), QStringLiteral("Name"), QStringLiteral("Business")}));
    EXPECT_TRUE(sqliteRows(file(), "SELECT * FROM _contacts").isEmpty());
    const QStringList layout = sqliteRows(
        file(), "SELECT Paramname, Showname, CategoryAvailable FROM _xConfig ORDER BY id");
    ASSERT_EQ(layout.size(), 28);
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(layout[i], QStringLiteral("%1|%2|%3")
                                 .arg(QString::fromUtf8(kDefaultRows[i][0]),
                                      QString::fromUtf8(kDefaultRows[i][1]),
                                      QString::fromUtf8(kDefaultRows[i][2])));
}

// A second start keeps a category added after the first start, and leaves an emptied layout table
// empty rather than refilling it.
TEST_F(StartupSetup, LaterStartsKeepEverything) {
    {
        Engine e;
        e.setup(folder());
        e.query.setText(
            QStringLiteral("insert into _categories (Name,Business) values (:Name,:Business)"));
        e.query.setParam(QStringLiteral("Name"), QStringLiteral("Friends"));
        e.query.setParam(QStringLiteral("Business"), QStringLiteral("0"));
        e.query.execute();
        e.query.setText(QStringLiteral("DELETE from _xConfig *"));
        e.query.execute();
    }
    Engine again;
    again.setup(folder());
    EXPECT_EQ(sqliteRows(file(), "SELECT Name, Business FROM _categories"),
              QStringList{QStringLiteral("Friends|0")});
    EXPECT_TRUE(
        sqliteRows(file(), "SELECT * FROM _xConfig").isEmpty()); // an empty layout is kept as it is
}

// Unlike an empty layout table, a dropped one is recreated with its 28 default rows, while the
// category rows stay.
TEST_F(StartupSetup, MissingLayoutTableIsAddedAndNothingElseChanges) {
    {
        Engine e;
        e.setup(folder());
        e.query.setText(
            QStringLiteral("insert into _categories (Name,Business) values ('Work','1')"));
        e.query.execute();
        // The engine's connection is closed before the table is dropped through a separate SQLite
        // connection.
        e.db.close();
    }
    sqlite3* raw = nullptr;
    sqlite3_open(file().toUtf8().constData(), &raw);
    sqlite3_exec(raw, "DROP TABLE _xConfig", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    Engine again;
    again.setup(folder());
    EXPECT_EQ(sqliteRows(file(), "SELECT count(*) FROM _xConfig"),
              QStringList{QStringLiteral("28")});
    EXPECT_EQ(sqliteRows(file(), "SELECT Name FROM _categories"),
              QStringList{QStringLiteral("Work")});
}

// A hand-written text file at the book's place must make start-up throw a DbError saying it is not
// a database, and the file's text must be unchanged afterwards.
TEST_F(StartupSetup, NotADatabaseIsReportedAndLeftUntouched) {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray text = "These are my contacts, typed by hand.\n";
    f.write(text);
    f.close();
    Engine e;
    try {
        e.setup(folder());
        FAIL() << "a text file was taken for a database";
    } catch (const DbError& err) {
        EXPECT_TRUE(err.message().contains(QStringLiteral("not a database"))) << err.what();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
}

// A file that holds no table at all, or nothing, is what an interrupted
// first start leaves: the next start builds the book over it.
struct BlankCase {
    const char* name;
    const char* sql; // run on the file; nullptr: a 0-byte file
};

class BlankFile : public StartupSetup, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankFile, IsTreatedAsAFirstRun) {
    if (GetParam().sql) {
        rawExec(file(), GetParam().sql);
    } else {
        // With a null sql, opening the file for writing and closing it at once leaves a file of 0
        // bytes.
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Engine e;
    e.setup(folder());
    e.db.close();
    // After closing, the blank file must have become a whole book and must be the only file in the
    // folder, so no journal or temporary copy is left behind.
    expectWholeBook(file());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("contacts.abs")});
}

// The application id here is either ours or unset, and with no table in the file both count as
// blank. Compare OtherProgramsIdNoTables in kForeign: it has no table either, but carries another
// id and is foreign.
const BlankCase kBlank[] = {
    {"ZeroBytes", nullptr},
    {"OurIdNoTables", "PRAGMA application_id = 1094996562; PRAGMA user_version = 1"},
    {"NoIdNoTables", "PRAGMA user_version = 1"},
};
INSTANTIATE_TEST_SUITE_P(Cases, BlankFile, ::testing::ValuesIn(kBlank),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program's file at our place is reported by name and never written.
struct ForeignCase {
    const char* name;
    const char* sql; // nullptr: a text file
};

class ForeignFile : public StartupSetup, public ::testing::WithParamInterface<ForeignCase> {};

// The error must name the file's path and call it foreign, and both the file's bytes and the
// folder listing must be as they were before start-up.
TEST_P(ForeignFile, IsLeftByteIdenticalAndNamed) {
    if (GetParam().sql) {
        rawExec(file(), GetParam().sql);
    } else {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ann Lee, 12 High Street\n");
    }
    const QByteArray before = fileBytes(file());
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    Engine e;
    try {
        e.setup(folder());
        FAIL() << "another program's file was taken for an address book";
    } catch (const DbError& err) {
        EXPECT_TRUE(err.message().contains(file())) << err.what();
        EXPECT_TRUE(err.message().contains(QStringLiteral("not an Adrelo address book")))
            << err.what();
    }
    e.db.close();
    EXPECT_EQ(fileBytes(file()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

// Each of these must be refused: tables outside the book's set, a lone one-column _contacts table,
// another program's id with or without tables, the book's table names with other columns, and
// plain text.
const ForeignCase kForeign[] = {
    {"OtherTables",
     "create table notes (id integer primary key, body text); insert into notes values (1, 'x')"},
    {"OneOfOurTablesOnly", "create table _contacts (Firstname text)"},
    {"OtherProgramsIdNoTables", "PRAGMA application_id = 42; PRAGMA user_version = 1"},
    {"OtherProgramsIdAndTables", "PRAGMA application_id = 42; create table t (x)"},
    {"OurTableNamesWithOtherColumns",
     "create table _contacts (Name text, Phone text); create table _categories (Title text)"},
    {"TextFile", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Cases, ForeignFile, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program that was killed while writing its file leaves a -wal (with
// its -shm) or a hot rollback journal beside it. Opening the file to look at
// it would checkpoint or roll these back: the look must change no byte of them.
struct LeftJournalCase {
    const char* name;
    const char* setup;    // run and closed first
    const char* killedIn; // run by a process that ends without closing
    QStringList sides;    // what it leaves beside the file
};

class ForeignFileWithJournal : public StartupSetup,
                               public ::testing::WithParamInterface<LeftJournalCase> {};

// Hex SHA-256 of the whole file, so a change to any byte shows as a changed digest; a missing file
// hashes as empty bytes.
QByteArray sha256(const QString& path) {
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex();
}

TEST_P(ForeignFileWithJournal, IsLeftByteForByteWithItsJournal) {
    rawExec(file(), GetParam().setup);
    // The child writes through its own connection and leaves with _exit, which skips closing the
    // connection and any exit handlers. The -wal or hot journal therefore stays beside the file,
    // as after a crash.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool ok =
            sqlite3_open(file().toUtf8().constData(), &db) == SQLITE_OK &&
            sqlite3_exec(db, GetParam().killedIn, nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child's statements must have succeeded, or no journal of the intended kind would exist.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QStringList files{file()};
    for (const QString& side : GetParam().sides) {
        // Each expected side file must exist with content before start-up, or the case would check
        // nothing about journals.
        ASSERT_GT(QFileInfo(file() + side).size(), 0) << side.toStdString();
        files << file() + side;
    }
    QStringList before;
    // Digests of the file and its side files are taken before start-up and compared afterwards.
    for (const QString& f : files)
        before << sha256(f);
    const QStringList listing = QDir(dir.path()).entryList(QDir::Files);

    Engine e;
    try {
        e.setup(folder());
        FAIL() << "another program's file was taken for an address book";
    } catch (const DbError& err) {
        EXPECT_TRUE(err.message().contains(QStringLiteral("not an Adrelo address book")))
            << err.what();
    }
    e.db.close();
    QStringList after;
    for (const QString& f : files)
        after << sha256(f);
    EXPECT_EQ(after, before);
    // The listing check shows that start-up neither removed the side files nor added any of its
    // own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), listing);
}

// WriteAheadLog turns off automatic checkpoints, so the inserted rows stay in -wal.
// HotRollbackJournal fills 400 rows of 200 digits, so the table spans many pages. A cache of 2
// pages then makes SQLite write changed pages into the file during the open transaction, leaving a
// -journal that is needed to roll them back.
const LeftJournalCase kLeftJournal[] = {
    {"WriteAheadLog",
     "PRAGMA journal_mode=WAL; create table notes (id integer primary key, body text)",
     "PRAGMA wal_autocheckpoint=0; insert into notes (body) values ('one'), ('two')",
     {QStringLiteral("-wal"), QStringLiteral("-shm")}},
    {"HotRollbackJournal",
     "create table notes (id integer primary key, body text);"
     "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
     "insert into notes (body) select printf('%0200d', i) from n",
     "PRAGMA cache_size=2; BEGIN; update notes set body = 'changed'",
     {QStringLiteral("-journal")}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ForeignFileWithJournal, ::testing::ValuesIn(kLeftJournal),
                         [](const auto& info) { return std::string(info.param.name); });

// A restore killed before its checked copy was renamed into place leaves the
// copy; the book itself was never touched, and the next start clears it.
TEST_F(StartupSetup, CopyLeftByAKilledRestoreIsClearedAtStart) {
    {
        Engine e;
        e.setup(folder());
    }
    // The book's bytes are kept to show that clearing the leftovers does not touch the book
    // itself.
    const QByteArray book = fileBytes(file());
    for (const QString& leftover :
         {QStringLiteral(".restoring"), QStringLiteral(".restoring-journal")}) {
        // The leftovers hold plain text rather than a database, and they are expected to be
        // cleared whatever they contain.
        QFile f(file() + leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("part of a copy");
    }
    Engine again;
    again.setup(folder());
    again.db.close();
    // The book must be unchanged and must be the only file in the folder.
    EXPECT_EQ(fileBytes(file()), book);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("contacts.abs")});
}

// With the application id cleared, start-up still takes the file for a book because its tables
// match, and recreates the dropped layout with 28 rows.
TEST_F(StartupSetup, BookWithoutOurIdIsRecognisedByItsTables) {
    {
        Engine e;
        e.setup(folder());
    }
    rawExec(file(), "PRAGMA application_id = 0; DROP TABLE _xConfig");
    Engine again;
    again.setup(folder());
    again.db.close();
    EXPECT_EQ(sqliteRows(file(), "SELECT count(*) FROM _xConfig"), QStringList{"28"});
}

// A first start killed at random points leaves no book or a whole one; the
// next start always ends with a whole book.
TEST_F(StartupSetup, FirstStartKilledAtRandomPointsRecovers) {
    // Path of the StartupDrillChild program, which runs one start-up on the folder given as its
    // argument.
    const QString child = QStringLiteral(STARTUP_DRILL_CHILD);
    QElapsedTimer clock;
    clock.start();
    // One uninterrupted run is timed first and must leave a whole book.
    ASSERT_EQ(QProcess::execute(child, {folder()}), 0);
    expectWholeBook(file());
    // Kill points spread over one uninterrupted start, process launch included.
    const qint64 span = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    // A fixed seed gives the same sequence of kill delays on every test run.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 50; ++round) {
        // Each round starts from an empty folder, so the killed child was always making a first
        // start.
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        QProcess run;
        run.start(child, {folder()});
        ASSERT_TRUE(run.waitForStarted());
        QThread::usleep(random.bounded(span + 1));
        run.kill();
        run.waitForFinished();
        Engine next;
        // Whatever the kill left, the next start must not throw and must end with a whole book as
        // the only file.
        ASSERT_NO_THROW(next.setup(folder())) << "round " << round;
        next.db.close();
        expectWholeBook(file());
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("contacts.abs")})
            << "round " << round;
    }
}

// A regular file stands where a directory is needed, so the data folder below it cannot be
// created.
TEST(DataFolder, FolderThatCannotBeCreatedIsNamedAndNothingIsMadeElsewhere) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("a file"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // QStandardPaths takes the data location from XDG_DATA_HOME on Unix.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/share")));
    try {
        const QString folder = DataFolder::resolve();
        ADD_FAILURE() << "resolved to " << folder.toStdString();
    } catch (const DbError& err) {
        // The error must name the folder that could not be made.
        EXPECT_TRUE(err.message().contains(blocker + QStringLiteral("/share/adrelo")))
            << err.what();
    }
    qputenv("XDG_DATA_HOME", previous);
    // Nothing but the blocking file may exist afterwards, so resolve made no folder or file
    // anywhere in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"a file"});
}

// Start-up on a book whose _contacts table was dropped does not throw, but opening a cursor on
// that table does.
TEST_F(StartupSetup, DatabaseWithoutContactsTableFailsOnOpeningTheCursor) {
    {
        Engine e;
        e.setup(folder());
        e.query.setText(QStringLiteral("drop table _contacts"));
        e.query.execute();
        e.query.setText(QStringLiteral("drop table _contacts")); // a missing table is no error
        e.query.execute();
    }
    Engine again;
    again.setup(folder());
    again.table.setTableName(QStringLiteral("_contacts"));
    EXPECT_THROW(again.table.open(), DbError);
}

TEST_F(StartupSetup, BooleansAndIntegersGivenAsText) {
    Engine e;
    e.setup(folder());
    // A cursor on the layout table, opened after set-up and kept open across the insert below.
    TableCursor layout(e.db);
    layout.setTableName(QStringLiteral("_xConfig"));
    layout.open();
    // The first layout row is Firstname with 0, which reads as false; the next row, Lastname with
    // 1, reads as true, and every stored value has the integer type.
    EXPECT_FALSE(layout.asBoolean(QStringLiteral("CategoryAvailable")));
    layout.next();
    EXPECT_TRUE(layout.asBoolean(QStringLiteral("CategoryAvailable")));
    EXPECT_EQ(sqliteRows(file(), "SELECT DISTINCT typeof(CategoryAvailable) FROM _xConfig"),
              QStringList{QStringLiteral("integer")});
    e.query.setText(
        QStringLiteral("insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                       "(:Paramname,:Showname,:CategoryAvailable)"));
    e.query.setParam(QStringLiteral("Paramname"), QStringLiteral("Notes"));
    e.query.setParam(QStringLiteral("Showname"), QStringLiteral("Notes"));
    // The text "false" given as a parameter must be stored so that it reads back as false.
    e.query.setParam(QStringLiteral("CategoryAvailable"), QStringLiteral("false"));
    e.query.execute();
    // The already-open cursor counts the inserted row: 28 defaults plus 1.
    EXPECT_EQ(layout.recordCount(), 29);
    layout.last();
    EXPECT_FALSE(layout.asBoolean(QStringLiteral("CategoryAvailable")));
}

// The code fields store a whole entry of the calling-code list.
TEST_F(StartupSetup, EveryCallingCodeEntryFitsItsField) {
    Engine e;
    e.setup(folder());
    // fieldWidth gives the declared width of each code column, and no entry of PhoneCodeList may
    // be longer than it.
    const int personal =
        e.db.fieldWidth(QStringLiteral("_contacts"), QStringLiteral("PersonalPhoneCode"));
    const int business =
        e.db.fieldWidth(QStringLiteral("_contacts"), QStringLiteral("BusinessPhoneCode"));
    for (const QString& entry : PhoneCodeList::entries()) {
        EXPECT_LE(entry.size(), personal) << entry.toStdString();
        EXPECT_LE(entry.size(), business) << entry.toStdString();
    }
}

TEST_F(StartupSetup, QueryWalksASelect) {
    Engine e;
    e.setup(folder());
    // Closing and clearing first makes the select added below the query's whole text.
    e.query.close();
    e.query.clear();
    e.query.add(QStringLiteral("select *  FROM _xConfig "));
    e.query.open();
    EXPECT_EQ(e.query.recordCount(), 28);
    int n = 0;
    while (!e.query.eof()) {
        if (n == 0) {
            // Field names match without regard to case: "paramname" reads the Paramname column of
            // the first row.
            EXPECT_EQ(e.query.fieldText(QStringLiteral("paramname")), QStringLiteral("Firstname"));
        }
        ++n;
        e.query.next();
    }
    // eof turns true after the 28th next, so the loop ran once per row.
    EXPECT_EQ(n, 28);
}

} // namespace
