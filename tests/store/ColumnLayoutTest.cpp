#include "store/ColumnLayout.h"
#include "EngineFixture.h"
#include "store/DbError.h"

#include <sqlite3.h>

using namespace adrelo;

namespace {

class ColumnLayoutTest : public EngineFixture {
protected:
    QList<ColumnRow> stored() {
        TableCursor layout(db);
        return ColumnLayout::read(layout);
    }
};

TEST_F(ColumnLayoutTest, NewAddressBookStartsWithTheDefaultsAndShowsFirstname) {
    EXPECT_EQ(stored(), ColumnLayout::defaults());
    EXPECT_EQ(ColumnLayout::shown(stored()),
              (QList<GridColumn>{{QStringLiteral("Firstname"), QStringLiteral("Firstname")}}));
}

TEST_F(ColumnLayoutTest, CreateAddsTheDefaultsToAFileWithoutALayout) {
    db.execute(QStringLiteral("drop table _xConfig"));
    ColumnLayout::create(query);
    EXPECT_EQ(stored(), ColumnLayout::defaults());
    EXPECT_TRUE(query.text().isEmpty());
}

struct WriteCase {
    const char* name;
    QList<ColumnRow> rows;
    QList<GridColumn> shown;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class ColumnWriteTest : public ColumnLayoutTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ColumnWriteTest, WrittenRowsReadBackInTheirOrder) {
    ColumnLayout::write(query, GetParam().rows);
    EXPECT_EQ(stored(), GetParam().rows);
    EXPECT_EQ(ColumnLayout::shown(stored()), GetParam().shown);
}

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
        EXPECT_EQ(error.message(), QStringLiteral("write refused"));
    }
    EXPECT_EQ(stored(), before);
}

} // namespace
