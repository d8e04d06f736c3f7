/*
 * Tests GroupStore, which changes the _categories table together with the group names held on
 * _contacts. The fixture adds three groups through GroupStore and three contacts, and reads both
 * tables back as "A|B" strings through a Query with aliased columns. Parameterized change cases
 * apply one call and compare both tables with the expected lists. Failure cases first install a
 * trigger that aborts one kind of write, expect a DbError carrying the trigger's message, check
 * that nothing changed, then drop the trigger and rename again. Single tests cover contactCount,
 * read and nameWidth.
 */
#include "store/GroupStore.h"
#include "EngineFixture.h"
#include "store/DbError.h"

#include <functional>
#include <sqlite3.h>

using namespace adrelo;

namespace {

// Three groups, two of them with contacts; "Work" is looked up by prefix and
// meets the business "Workshop" first.
class GroupStoreFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Groups are written through GroupStore itself, on the fixture's query, so the setup
        // already runs the code under test.
        GroupStore setUp(query);
        // Workshop is stored first and is the only business group, so a prefix lookup of "Work"
        // reaches it before "Work".
        setUp.add(QStringLiteral("Workshop"), true);
        setUp.add(QStringLiteral("Work"), false);
        setUp.add(QStringLiteral("Friends"), false);
        addContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Work"));
    }

    // "Name|Business" per group, in stored order.
    QStringList groups() {
        // The aliases A and B let rows read any two columns under the same names.
        return rows(QStringLiteral("select Name as A, Business as B from _categories"));
    }
    // "Firstname|CategorieName" per contact, by first name.
    QStringList contacts() {
        return rows(QStringLiteral(
            "select Firstname as A, CategorieName as B from _contacts order by Firstname"));
    }
    // Runs sql and joins columns A and B of each row with '|', in the order the query returns
    // them.
    QStringList rows(const QString& sql) {
        Query reader(db);
        reader.setText(sql);
        reader.open();
        QStringList out;
        for (reader.first(); !reader.eof(); reader.next())
            out << reader.fieldText(QStringLiteral("A")) + u'|' +
                       reader.fieldText(QStringLiteral("B"));
        return out;
    }

    // Makes every write of the kind on the table fail, as a locked or broken
    // file would, with the engine's own message.
    void refuse(const char* when) {
        // RAISE(ABORT, ...) aborts the statement with this message, which DbError is expected to
        // carry; the fixed name allows one such trigger at a time, dropped by that name later.
        const QByteArray sql = QByteArray("CREATE TRIGGER refuse ") + when +
                               " BEGIN SELECT RAISE(ABORT, 'write refused'); END";
        // The trigger is created through the raw handle, so GroupStore plays no part in setting up
        // the failure.
        ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db.handle());
    }
};

// Business is read back as text, so the flag shows as 1 or 0.
const QStringList kGroups{"Workshop|1", "Work|0", "Friends|0"};
const QStringList kContacts{"Ann|Friends", "Bob|Friends", "Carl|Work"};

struct ChangeCase {
    const char* name;
    std::function<void(GroupStore&)> change;
    QStringList groups;
    QStringList contacts;
    // PrintTo lets gtest print a case by its name instead of its bytes.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class GroupChangeTest : public GroupStoreFixture,
                        public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(GroupChangeTest, ChangesGroupsAndTheirContactsTogether) {
    GroupStore store(query);
    GetParam().change(store);
    EXPECT_EQ(groups(), GetParam().groups);
    EXPECT_EQ(contacts(), GetParam().contacts);
}

// A name in use is added again rather than refused, names keep their spaces and quotes, and
// renaming onto an existing name leaves two "Work" rows whose contacts all read Work.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupChangeTest,
    ::testing::Values(ChangeCase{"AddAppendsAPersonalGroup",
                                 [](GroupStore& s) { s.add("Club", false); },
                                 kGroups + QStringList{"Club|0"}, kContacts},
                      ChangeCase{"AddAppendsABusinessGroupNamedAsTyped",
                                 [](GroupStore& s) { s.add(" O'Neil's ", true); },
                                 kGroups + QStringList{" O'Neil's |1"}, kContacts},
                      ChangeCase{"AddTakesANameInUse", [](GroupStore& s) { s.add("Work", true); },
                                 kGroups + QStringList{"Work|1"}, kContacts},
                      ChangeCase{"RenameTakesItsContactsAlong",
                                 [](GroupStore& s) { s.rename("Friends", "Pal's"); },
                                 {"Workshop|1", "Work|0", "Pal's|0"},
                                 {"Ann|Pal's", "Bob|Pal's", "Carl|Work"}},
                      ChangeCase{"RenameToANameInUseJoinsBothGroups",
                                 [](GroupStore& s) { s.rename("Friends", "Work"); },
                                 {"Workshop|1", "Work|0", "Work|0"},
                                 {"Ann|Work", "Bob|Work", "Carl|Work"}},
                      ChangeCase{"RenameOfNoSuchGroupChangesNothing",
                                 [](GroupStore& s) { s.rename("Nobody", "Somebody"); }, kGroups,
                                 kContacts},
                      ChangeCase{"DeleteOfAGroupWithContactsDeletesThemToo",
                                 [](GroupStore& s) { s.remove("Friends"); },
                                 {"Workshop|1", "Work|0"},
                                 {"Carl|Work"}},
                      ChangeCase{"DeleteOfAnEmptyGroupLeavesTheContacts",
                                 [](GroupStore& s) { s.remove("Workshop"); },
                                 {"Work|0", "Friends|0"},
                                 kContacts},
                      ChangeCase{"DeleteTakesEveryGroupOfThatName",
                                 [](GroupStore& s) {
                                     // Two groups named Work exist before the remove; both go,
                                     // along with Carl, their only contact.
                                     s.add("Work", true);
                                     s.remove("Work");
                                 },
                                 {"Workshop|1", "Friends|0"},
                                 {"Ann|Friends", "Bob|Friends"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* refused; // the trigger's event
    std::function<void(GroupStore&)> change;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class GroupFailureTest : public GroupStoreFixture,
                         public ::testing::WithParamInterface<FailureCase> {};

// The second table refuses the write after the first has taken it: the
// transaction takes the first one back.
TEST_P(GroupFailureTest, AFailedChangeLeavesEverythingAsItWas) {
    refuse(GetParam().refused);
    GroupStore store(query);
    try {
        GetParam().change(store);
        // Reached only when no DbError was thrown.
        ADD_FAILURE() << "the change went through";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("write refused"));
    }
    // Both tables must match the setup exactly, so any partial write would show here.
    EXPECT_EQ(groups(), kGroups);
    EXPECT_EQ(contacts(), kContacts);
    // The store works on once the cause is gone.
    sqlite3_exec(db.handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    // Carl sorts last by first name, so the last row shows the rename went through.
    store.rename(QStringLiteral("Work"), QStringLiteral("Job"));
    EXPECT_EQ(contacts().last(), QStringLiteral("Carl|Job"));
}

// Add fails on its only insert; rename and delete fail at the contacts table.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupFailureTest,
    ::testing::Values(FailureCase{"Add", "BEFORE INSERT ON _categories",
                                  [](GroupStore& s) { s.add("Club", false); }},
                      FailureCase{"RenameAtTheContacts", "BEFORE UPDATE ON _contacts",
                                  [](GroupStore& s) { s.rename("Friends", "Pals"); }},
                      FailureCase{"DeleteAtTheContacts", "BEFORE DELETE ON _contacts",
                                  [](GroupStore& s) { s.remove("Friends"); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(GroupStoreFixture, ContactCountCountsTheGroupsContacts) {
    GroupStore store(query);
    EXPECT_EQ(store.contactCount(QStringLiteral("Friends")), 2);
    EXPECT_EQ(store.contactCount(QStringLiteral("Work")), 1);
    EXPECT_EQ(store.contactCount(QStringLiteral("Workshop")), 0);
    // An unknown group and an empty group both count 0.
    EXPECT_EQ(store.contactCount(QStringLiteral("Nobody")), 0);
}

TEST_F(GroupStoreFixture, ReadGivesStoredOrderAndTheFlagOfTheFirstPrefixMatch) {
    TableCursor lookup(db);
    // Work comes back as business because its flag is taken from the first group whose name starts
    // with Work, which is Workshop.
    const QList<GroupRow> read = GroupStore::read(table, lookup);
    EXPECT_EQ(read, (QList<GroupRow>{{QStringLiteral("Workshop"), true},
                                     {QStringLiteral("Work"), true},
                                     {QStringLiteral("Friends"), false}}));
    // read must leave the lookup cursor closed.
    EXPECT_FALSE(lookup.isActive());
}

TEST_F(GroupStoreFixture, NameWidthIsTheColumnWidth) {
    // The expected 100 is the width of the group name column.
    EXPECT_EQ(GroupStore(query).nameWidth(), 100);
}

} // namespace
