/*
 * Checks GroupList against the groups' and contacts' tables it changes. Every test starts from a
 * fixture that writes four groups and three contacts with GroupStore, reloads the list and records
 * each signal the list emits as one line of text in heard. The parameterised change cases run one
 * add, rename or remove. They then compare the list, a fresh read of the groups' table, the
 * contacts' group column and the heard lines with expected values. Name clashes are probed through
 * isTaken, and failed writes are forced by SQLite triggers that abort. Single tests cover the
 * index remove returns, a name stored twice, reload and counts.
 */
#include "contacts/GroupList.h"
#include "EngineFixture.h"
#include "store/ContactFields.h"
#include "store/DbError.h"
#include "store/GroupStore.h"

#include <algorithm>
#include <functional>
#include <sqlite3.h>

using namespace adrelo;

namespace {

using Outcome = GroupList::Outcome;

// Turns an Outcome into its name so that EXPECT_STREQ prints a readable value on a mismatch; "?"
// is reached only by a value that none of the three cases matches.
const char* said(Outcome outcome) {
    switch (outcome) {
    case Outcome::Done:
        return "Done";
    case Outcome::NameEmpty:
        return "NameEmpty";
    case Outcome::NameTaken:
        return "NameTaken";
    }
    return "?";
}

// Four groups, the last stored with a blank after its name as earlier
// versions let it be; two of them with contacts.
class GroupListFixture : public EngineFixture {
protected:
    // Groups are written before the contacts that name them, and list.reload() runs after both so
    // the list starts from the finished table. The handlers are connected only after that reload,
    // so heard starts empty and that reload's reset is never recorded.
    void SetUp() override {
        EngineFixture::SetUp();
        GroupStore setUp(query);
        // The second argument is the business flag, the digit after '|' in described(); Office is
        // the only group with it set.
        setUp.add(QStringLiteral("Office"), true);
        setUp.add(QStringLiteral("Work"), false);
        setUp.add(QStringLiteral("Friends"), false);
        // Kept with its blank so the cases can check that "family" is still taken and that this
        // group alone may be renamed to "Family".
        setUp.add(QStringLiteral("Family "), false);
        // Friends gets two contacts and Work one, which contactCount and the removal cases count
        // on; Office and Family have none.
        addContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Work"));
        list.reload();
        // Each signal is written as one text line with the index and name it carried, so a whole
        // sequence of announcements compares as one QStringList.
        QObject::connect(&list, &GroupList::groupAdded,
                         [this](int index) { heard << QStringLiteral("added %1").arg(index); });
        QObject::connect(&list, &GroupList::groupRenamed, [this](int index, const QString& from) {
            heard << QStringLiteral("renamed %1 from %2").arg(index).arg(from);
        });
        QObject::connect(&list, &GroupList::groupRemoved, [this](int index, const QString& name) {
            heard << QStringLiteral("removed %1 %2").arg(index).arg(name);
        });
        QObject::connect(&list, &GroupList::reset, [this] { heard << QStringLiteral("reset"); });
    }

    // Flattens rows to "name|1" or "name|0" so the list and the table meet the same expected
    // strings; names are not trimmed, so a stored blank still shows.
    static QStringList described(const QList<GroupRow>& groups) {
        QStringList out;
        for (const GroupRow& g : groups)
            out << g.name + u'|' + (g.business ? u'1' : u'0');
        return out;
    }
    // "Name|Business" per group as the store reads them.
    QStringList stored() {
        // Fresh cursors and a fresh GroupStore::read on each call, so the result shows the table
        // itself and not what the list holds.
        TableCursor names(db);
        TableCursor lookup(db);
        return described(GroupStore::read(names, lookup));
    }
    // "Firstname|group" per contact, by first name.
    QStringList contacts() {
        // Reads _contacts straight through a cursor, finding the columns by their field names, so
        // a rename or removal is seen as the table holds it.
        TableCursor c(db);
        c.setTableName(QStringLiteral("_contacts"));
        c.open();
        const int first = c.fieldIndex(fieldName(Field::Firstname));
        const int group = c.fieldIndex(fieldName(Field::CategorieName));
        QStringList out;
        for (int row = 0; row < c.recordCount(); ++row)
            out << c.rowText(row, first) + u'|' + c.rowText(row, group);
        // Sorted so the comparison does not depend on the order the table returns rows in; the
        // first names all differ, so each contact has a fixed place.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Every write of the kind fails, as a locked or broken file would, with
    // the engine's own message.
    void refuse(const char* when) {
        // For example, when "BEFORE DELETE ON _contacts" gives a trigger whose RAISE(ABORT, 'write
        // refused') makes every delete on _contacts fail with that message. The trigger's name is
        // fixed, so only one can exist until it is dropped.
        const QByteArray sql = QByteArray("CREATE TRIGGER refuse ") + when +
                               " BEGIN SELECT RAISE(ABORT, 'write refused'); END";
        // ASSERT_EQ in a void helper returns only from the helper, so if the trigger cannot be
        // made the failure is reported and the test body still goes on.
        ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db.handle());
    }

    // Shares query with the GroupStore writes in SetUp and in the tests, so all of them work on
    // one database.
    GroupList list{query};
    QStringList heard;
};

// The groups' table as SetUp leaves it, in insertion order, which the list keeps too.
const QStringList kGroups{"Office|1", "Work|0", "Friends|0", "Family |0"};
const QStringList kContacts{"Ann|Friends", "Bob|Friends", "Carl|Work"};

// One change case: the change to run on the list, the outcome it must return, and the groups,
// contacts and heard lines expected after it. PrintTo lets gtest print the case name instead of
// the bytes of the std::function.
struct ChangeCase {
    const char* name;
    std::function<Outcome(GroupList&)> change;
    Outcome outcome;
    QStringList groups;
    QStringList contacts;
    QStringList heard;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class GroupChangeTest : public GroupListFixture,
                        public ::testing::WithParamInterface<ChangeCase> {};

// The list, the table and the contacts stay alike, and only what was done
// is announced.
TEST_P(GroupChangeTest, ListStoreAndAnnouncementsAgree) {
    const ChangeCase& c = GetParam();
    // Both sides go through said() so a mismatch prints names rather than enum numbers.
    EXPECT_STREQ(said(c.change(list)), said(c.outcome));
    EXPECT_EQ(described(list.groups()), c.groups);
    // The same expected groups as for the list, so the list and the table must also agree with
    // each other.
    EXPECT_EQ(stored(), c.groups);
    EXPECT_EQ(contacts(), c.contacts);
    // Refused cases expect no line at all.
    EXPECT_EQ(heard, c.heard);
}

// remove returns an index, not an Outcome; this adapter fits removals into ChangeCase and reports
// Done for each.
Outcome removed(GroupList& list, int index) {
    list.remove(index);
    return Outcome::Done;
}

// The last argument names each test after its case. "  Club " is trimmed and appended at index 4,
// after the four groups. "fRIENDS", " Friends  " and "family" all clash. Renaming index 2 to "
// Pal's " rewrites Ann's and Bob's group to "Pal's". Removing Friends also deletes Ann and Bob,
// while removing Office deletes no contact.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupChangeTest,
    ::testing::Values(ChangeCase{"AddAppendsTheNameWithoutItsBlanks",
                                 [](GroupList& l) { return l.add("  Club ", true); }, Outcome::Done,
                                 kGroups + QStringList{"Club|1"}, kContacts,
                                 QStringList{"added 4"}},
                      ChangeCase{"AddRefusesANameInUseInOtherLetters",
                                 [](GroupList& l) { return l.add("fRIENDS", false); },
                                 Outcome::NameTaken,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"AddRefusesANameInUseWithBlanksAround",
                                 [](GroupList& l) { return l.add(" Friends  ", false); },
                                 Outcome::NameTaken,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"AddRefusesTheNameOfAGroupStoredWithABlank",
                                 [](GroupList& l) { return l.add("family", false); },
                                 Outcome::NameTaken,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"AddRefusesBlanksAlone",
                                 [](GroupList& l) { return l.add("   ", false); },
                                 Outcome::NameEmpty,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"RenameTakesItsContactsAlong",
                                 [](GroupList& l) { return l.rename(2, " Pal's "); },
                                 Outcome::Done,
                                 {"Office|1", "Work|0", "Pal's|0", "Family |0"},
                                 {"Ann|Pal's", "Bob|Pal's", "Carl|Work"},
                                 QStringList{"renamed 2 from Friends"}},
                      ChangeCase{"RenameRefusesANameInUseInOtherLetters",
                                 [](GroupList& l) { return l.rename(2, "WORK"); },
                                 Outcome::NameTaken,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"RenameRefusesANameInUseWithBlanksAround",
                                 [](GroupList& l) { return l.rename(2, " work "); },
                                 Outcome::NameTaken,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"RenameMayChangeOnlyTheCase",
                                 [](GroupList& l) { return l.rename(2, "FRIENDS"); },
                                 Outcome::Done,
                                 {"Office|1", "Work|0", "FRIENDS|0", "Family |0"},
                                 {"Ann|FRIENDS", "Bob|FRIENDS", "Carl|Work"},
                                 QStringList{"renamed 2 from Friends"}},
                      ChangeCase{"RenameMayDropTheBlankOfItsOwnName",
                                 [](GroupList& l) { return l.rename(3, "Family"); },
                                 Outcome::Done,
                                 {"Office|1", "Work|0", "Friends|0", "Family|0"},
                                 kContacts,
                                 QStringList{"renamed 3 from Family "}},
                      ChangeCase{"RenameRefusesBlanksAlone",
                                 [](GroupList& l) { return l.rename(1, "  "); },
                                 Outcome::NameEmpty,
                                 kGroups,
                                 kContacts,
                                 {}},
                      ChangeCase{"RemoveDeletesTheGroupWithItsContacts",
                                 [](GroupList& l) { return removed(l, 2); },
                                 Outcome::Done,
                                 {"Office|1", "Work|0", "Family |0"},
                                 {"Carl|Work"},
                                 QStringList{"removed 2 Friends"}},
                      ChangeCase{"RemoveOfAnEmptyGroupLeavesTheContacts",
                                 [](GroupList& l) { return removed(l, 0); },
                                 Outcome::Done,
                                 {"Work|0", "Friends|0", "Family |0"},
                                 kContacts,
                                 QStringList{"removed 0 Office"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// wanted is the name asked about, except the index of a group whose own name does not count (-1
// for none), and taken the expected answer.
struct TakenCase {
    const char* name;
    const char* wanted;
    int except;
    bool taken;
    friend void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }
};

class GroupNameTakenTest : public GroupListFixture,
                           public ::testing::WithParamInterface<TakenCase> {};

// The contact list finds a group's contacts ignoring case, so names that
// differ only in case, or in blanks around them, are one name.
TEST_P(GroupNameTakenTest, NamesAreComparedWithoutBlanksIgnoringCase) {
    // Adds a fifth group whose name starts with a non-ASCII capital, so FoldedLetters checks case
    // folding beyond ASCII; ASSERT stops the case if this add fails.
    ASSERT_EQ(list.add(QStringLiteral("Ämter"), false), Outcome::Done);
    // wanted goes through fromUtf8 because the case strings are UTF-8 literals.
    EXPECT_EQ(list.isTaken(QString::fromUtf8(GetParam().wanted), GetParam().except),
              GetParam().taken);
}

// Index 2 is Friends: its own name in other case is not taken, yet "work" still clashes with Work.
// "Works" and "Fami ly" miss, so the whole trimmed name must match, inner blanks included.
INSTANTIATE_TEST_SUITE_P(Cases, GroupNameTakenTest,
                         ::testing::Values(TakenCase{"SameName", "Friends", -1, true},
                                           TakenCase{"OtherCase", "fRIENDS", -1, true},
                                           TakenCase{"FoldedLetters", "ÄMTER", -1, true},
                                           TakenCase{"BlanksAround", "\tFriends ", -1, true},
                                           TakenCase{"StoredWithABlank", "Family", -1, true},
                                           TakenCase{"PrefixIsNoMatch", "Works", -1, false},
                                           TakenCase{"InnerBlanksCount", "Fami ly", -1, false},
                                           TakenCase{"NewName", "Club", -1, false},
                                           TakenCase{"ItsOwnNameInOtherCase", "FRIENDS", 2, false},
                                           TakenCase{"AnotherGroupsName", "work", 2, true}),
                         [](const ::testing::TestParamInfo<TakenCase>& info) {
                             return std::string(info.param.name);
                         });

// Whichever group goes, the first one left takes its place; none once the
// last has gone.
TEST_F(GroupListFixture, TheFirstGroupLeftTakesADeletedGroupsPlace) {
    // Friends goes from 2, and 0 comes back: Office, the first group left.
    EXPECT_EQ(list.remove(2), 0); // Friends
    EXPECT_EQ(list.remove(0), 0); // Office, the first
    EXPECT_EQ(list.at(0).name, QStringLiteral("Work"));
    // Only Work and Family are left; Family goes from 1, and Work at 0 is offered.
    EXPECT_EQ(list.remove(1), 0);
    // The last group goes, so -1: nothing is left to show.
    EXPECT_EQ(list.remove(0), -1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.successor(), -1);
}

// A file that holds a name twice (written elsewhere) loses both at once, as
// the store deletes by name; each is announced where it stood.
TEST_F(GroupListFixture, RemoveTakesEveryGroupOfThatName) {
    // Written by a separate GroupStore straight to the table, so the list knows of this second
    // "Work" only after the reload, at index 4.
    GroupStore(query).add(QStringLiteral("Work"), true);
    list.reload();
    heard.clear();
    // Removing index 1 removes both rows. The expected order announces index 4 before index 1, so
    // each index is still the row's place at the moment it is announced.
    list.remove(1);
    EXPECT_EQ(described(list.groups()), (QStringList{"Office|1", "Friends|0", "Family |0"}));
    EXPECT_EQ(stored(), described(list.groups()));
    EXPECT_EQ(heard, (QStringList{"removed 4 Work", "removed 1 Work"}));
}

TEST_F(GroupListFixture, ReloadReadsTheStoreAfreshAndAnnouncesAReset) {
    // Until reload() the list does not see this row, as count() shows.
    GroupStore(query).add(QStringLiteral("Late"), true);
    EXPECT_EQ(list.count(), 4);
    list.reload();
    EXPECT_EQ(described(list.groups()), kGroups + QStringList{"Late|1"});
    // names() gives the names as stored, so Family keeps its blank.
    EXPECT_EQ(list.names(), (QStringList{"Office", "Work", "Friends", "Family ", "Late"}));
    EXPECT_EQ(heard, QStringList{"reset"});
}

TEST_F(GroupListFixture, CountsAGroupsContactsAndKnowsTheNameWidth) {
    // Friends has Ann and Bob, Work has Carl and Office has none, as SetUp wrote them.
    EXPECT_EQ(list.contactCount(2), 2);
    EXPECT_EQ(list.contactCount(1), 1);
    EXPECT_EQ(list.contactCount(0), 0);
    EXPECT_EQ(list.nameWidth(), 100);
    EXPECT_EQ(list.indexOf(QStringLiteral("Friends")), 2);
    // indexOf matches the exact name, unlike isTaken, which ignores case and blanks.
    EXPECT_EQ(list.indexOf(QStringLiteral("friends")), -1);
}

struct FailureCase {
    const char* name;
    const char* refused; // the trigger's event
    std::function<void(GroupList&)> change;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class GroupFailureTest : public GroupListFixture,
                         public ::testing::WithParamInterface<FailureCase> {};

// Where the contacts refuse, the groups' table has taken the change already:
// the transaction takes it back, and the list never hears of it.
TEST_P(GroupFailureTest, AFailedWriteLeavesListTableAndContactsAsTheyWere) {
    refuse(GetParam().refused);
    // The change must throw; reaching ADD_FAILURE means the trigger did not stop it.
    try {
        GetParam().change(list);
        ADD_FAILURE() << "the change went through";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("write refused"));
    }
    // After the throw the list, the table and the contacts all hold what SetUp wrote, and nothing
    // was announced.
    EXPECT_EQ(described(list.groups()), kGroups);
    EXPECT_EQ(stored(), kGroups);
    EXPECT_EQ(contacts(), kContacts);
    EXPECT_TRUE(heard.isEmpty()) << heard.join(u',').toStdString();

    // The list works on once the cause is gone.
    sqlite3_exec(db.handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    // Index 1 is Work, so Carl's group becomes Job, and Carl sorts last in contacts().
    EXPECT_EQ(list.rename(1, QStringLiteral("Job")), Outcome::Done);
    EXPECT_EQ(contacts().last(), QStringLiteral("Carl|Job"));
}

// Add is made to fail at the groups' table; rename and remove fail once at the groups' table and
// once at the contacts' table.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupFailureTest,
    ::testing::Values(FailureCase{"AddAtTheGroups", "BEFORE INSERT ON _categories",
                                  [](GroupList& l) { l.add("Club", true); }},
                      FailureCase{"RenameAtTheGroups", "BEFORE UPDATE ON _categories",
                                  [](GroupList& l) { l.rename(2, "Pals"); }},
                      FailureCase{"RenameAtTheContacts", "BEFORE UPDATE ON _contacts",
                                  [](GroupList& l) { l.rename(2, "Pals"); }},
                      FailureCase{"RemoveAtTheGroups", "BEFORE DELETE ON _categories",
                                  [](GroupList& l) { l.remove(2); }},
                      FailureCase{"RemoveAtTheContacts", "BEFORE DELETE ON _contacts",
                                  [](GroupList& l) { l.remove(2); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
