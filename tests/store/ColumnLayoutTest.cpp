/*
 * Tests how the grid's column layout is kept in the _xConfig table. The areas covered are the rows
 * a new book gets, recreating the table when a file lacks it, and write followed by read. The rows
 * flagged false become the shown columns in their stored order, and the rows flagged true are only
 * offered. A write that fails part way must leave the old rows in place.
 */
#include "store/ColumnLayout.h"
#include "EngineFixture.h"
#include "store/DbError.h"
#include "store/TableInfo.h"

#include <sqlite3.h>

using namespace adrelo;

namespace {

class ColumnLayoutTest : public EngineFixture {
protected:
    // A new TableCursor is used for each read, so every call sees the table as it stands now.
    QList<ColumnRow> stored() {
        TableCursor layout(db);
        return ColumnLayout::read(layout);
    }
};

// The grid of a new address book shows Firstname; every other row is a
// column of the contacts table the Set Columns dialog offers, under a title,
// and no column is offered twice.
TEST_F(ColumnLayoutTest, NewAddressBookShowsFirstnameAndOffersOtherColumnsOnce) {
    const QList<ColumnRow> rows = stored();
    EXPECT_EQ(ColumnLayout::shown(rows),
              (QList<GridColumn>{{QStringLiteral("Firstname"), QStringLiteral("Firstname")}}));
    // More than one row means the new book also offers columns it does not show.
    ASSERT_GT(rows.size(), 1);
    const TableInfo& contacts = db.tableInfo(QStringLiteral("_contacts"));
    QStringList seen;
    for (const ColumnRow& row : rows) {
        SCOPED_TRACE(row.fieldName.toStdString());
        EXPECT_GE(contacts.fieldIndex(row.fieldName), 0);
        EXPECT_FALSE(row.title.trimmed().isEmpty());
        // The duplicate check ignores case, so "firstname" and "Firstname" count as the same
        // column.
        EXPECT_FALSE(seen.contains(row.fieldName, Qt::CaseInsensitive));
        seen << row.fieldName;
    }
}

TEST_F(ColumnLayoutTest, CreateGivesAFileWithoutALayoutTheOneANewBookHas) {
    const QList<ColumnRow> newBook = stored();
    // The table is dropped and created again, and must come back with the same rows a new book
    // gets.
    db.execute(QStringLiteral("drop table _xConfig"));
    ColumnLayout::create(query);
    EXPECT_EQ(stored(), newBook);
    // create leaves the query with no statement text behind.
    EXPECT_TRUE(query.text().isEmpty());
}

struct WriteCase {
    const char* name;
    QList<ColumnRow> rows;
    QList<GridColumn> shown;
    // PrintTo makes gtest print a case by its name instead of dumping its lists.
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class ColumnWriteTest : public ColumnLayoutTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ColumnWriteTest, WrittenRowsReadBackInTheirOrder) {
    ColumnLayout::write(query, GetParam().rows);
    EXPECT_EQ(stored(), GetParam().rows);
    EXPECT_EQ(ColumnLayout::shown(stored()), GetParam().shown);
}

// Each case is named after its name field. "TitlesAsTyped" checks that spaces and an apostrophe
// survive, and "NoRowsAtAll" checks that writing no rows leaves the table empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWriteTest,
    ::testing::Values(WriteCase{"ShownFirstThenOffered",
                                {{"Lastname", "Last", false},
                                 {"Firstname", "First", false},
                                 {"PersonalCity", "City", true}},
                                {{"Lastname", "Last"}, {"Firstname", "First"}}},
                      WriteCase{
                          "TitlesAsTyped",
                          {{"BusinessCompany", " O'Neil's firm ", false}, {"Notes", "", true}},
                          {{"BusinessCompany", " O'Neil's firm "}}},
                      WriteCase{"NothingShown", {{"Firstname", "Firstname", true}}, {}},
                      WriteCase{"NoRowsAtAll", {}, {}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The rows go after the old ones are deleted: a refused insert must bring the
// deleted rows back.
TEST_F(ColumnLayoutTest, AFailedWriteLeavesTheStoredLayoutAsItWas) {
    const QList<ColumnRow> before = stored();
    // The trigger lets the Lastname row in, then aborts at PersonalCity. By then the old rows have
    // been deleted and one new row inserted, so only a rollback of the whole write gives back the
    // stored layout.
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "CREATE TRIGGER refuse BEFORE INSERT ON _xConfig "
                           "WHEN NEW.Paramname = 'PersonalCity' "
                           "BEGIN SELECT RAISE(ABORT, 'write refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QList<ColumnRow> rows{{QStringLiteral("Lastname"), QStringLiteral("Last"), false},
                                {QStringLiteral("PersonalCity"), QStringLiteral("City"), false}};
    try {
        ColumnLayout::write(query, rows);
        ADD_FAILURE() << "the write went through";
    } catch (const DbError& error) {
        // The error carries the trigger's own message.
        EXPECT_EQ(error.message(), QStringLiteral("write refused"));
    }
    EXPECT_EQ(stored(), before);
}

} // namespace
