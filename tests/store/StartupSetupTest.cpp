#include "editing/PhoneCodeList.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace adrelo;

namespace {

const char* const kDefaultRows[28][3] = {
    {"Firstname", "Firstname", "0"},
    {"Lastname", "Lastname", "1"},
    {"PersonalHomePhone", "Phone No", "1"},
    {"PersonalMobilePhone", "Cell", "1"},
    {"PersonalEmail1", "Email", "1"},
    {"PersonalEmail2", "Add. EMail", "1"},
    {"PersonalWebPage", "Web Page", "1"},
    {"PersonalAddress1", "Adress ", "1"},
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
    {"BusinessAddress1", "Company Adress", "1"},
    {"BusinessCity", "Company City", "1"},
    {"BusinessState", "Company State/Province", "1"},
    {"BusinessZip", "Company Zip/Postal Code", "1"},
    {"BusinessCountry", "Company Country", "1"},
};

// Reads the file with plain SQLite, independent of the engine layer.
QStringList sqliteRows(const QString& file, const char* sql) {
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
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

struct Engine {
    Database db;
    Query query{db};
    TableCursor table{db};
    void setup(const QString& folder) { ContactSchema::startupSetup(db, query, table, folder); }
};

class StartupSetup : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString file() const { return folder() + QStringLiteral("contacts.abs"); }
    QTemporaryDir dir;
};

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

TEST_F(StartupSetup, MissingLayoutTableIsAddedAndNothingElseChanges) {
    {
        Engine e;
        e.setup(folder());
        e.query.setText(
            QStringLiteral("insert into _categories (Name,Business) values ('Work','1')"));
        e.query.execute();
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
    TableCursor layout(e.db);
    layout.setTableName(QStringLiteral("_xConfig"));
    layout.open();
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
    e.query.setParam(QStringLiteral("CategoryAvailable"), QStringLiteral("false"));
    e.query.execute();
    EXPECT_EQ(layout.recordCount(), 29);
    layout.last();
    EXPECT_FALSE(layout.asBoolean(QStringLiteral("CategoryAvailable")));
}

// The code fields store a whole entry of the calling-code list.
TEST_F(StartupSetup, EveryCallingCodeEntryFitsItsField) {
    Engine e;
    e.setup(folder());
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
    e.query.close();
    e.query.clear();
    e.query.add(QStringLiteral("select *  FROM _xConfig "));
    e.query.open();
    EXPECT_EQ(e.query.recordCount(), 28);
    int n = 0;
    while (!e.query.eof()) {
        if (n == 0) {
            EXPECT_EQ(e.query.fieldText(QStringLiteral("paramname")), QStringLiteral("Firstname"));
        }
        ++n;
        e.query.next();
    }
    EXPECT_EQ(n, 28);
}

} // namespace
