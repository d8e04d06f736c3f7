/*
 * Runs ContactList against a real contact table from EngineFixture, with a RecordingView that
 * counts search-box clearings and card refreshes and keeps every status text. Each ListCase
 * applies steps such as choosing a group node, searching, clearing, toggling accents, or adopting,
 * renaming or replacing a group. It then checks the active group, the cursor's filter with its
 * case and accent flags, the first names listed and what reached the view. Expected search filters
 * come from ContactFilter itself, whose text is checked in its own test, so these cases test when
 * filters are applied, not how they are spelled. PhoneSearchTest stores numbers with country-code
 * boxes and checks that differently typed searches find the right contacts, also after a stored
 * code changes.
 */
#include "contacts/ContactList.h"
#include "EngineFixture.h"
#include "contacts/ContactFilter.h"

#include <algorithm>
#include <functional>

using namespace adrelo;

namespace {

// What the list told its window.
struct RecordingView : ContactListView {
    void emptySearchBox() override { ++emptied; }
    void showStatus(const QString& text) override { statuses << text; }
    void refreshCard() override { ++cards; }
    // emptied and cards are call counts over all steps of a case; statuses keeps each text in call
    // order.
    int emptied = 0;
    QStringList statuses;
    int cards = 0;
};

// One scenario run on a fresh list: its steps, then the state and view calls expected once they
// have all run.
struct ListCase {
    const char* name;
    std::function<void(ContactList&)> steps;
    QString group;      // ActiveGroup afterwards
    QString filter;     // the cursor's filter text while filtering; empty: not filtering
    QStringList listed; // first names, sorted
    QStringList statuses;
    int cards;
    int emptied;
    // Lets gtest print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class ContactListTest : public EngineFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Four contacts in three groups; Eve's group has the same name as the root node, which the
        // last case relies on.
        addContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends"));
        addContact(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Work"));
        addContact(QStringLiteral("Eve"), QStringLiteral("Abbot"), QStringLiteral("All Contacts"));
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        // The index set here must survive every step, and the test checks that it does.
        table.setIndexName(QStringLiteral("ParNom"));
    }
    // Sorted so that the expectations do not depend on the cursor's index order.
    QStringList listed() {
        QStringList names = firstNames(table);
        std::sort(names.begin(), names.end());
        return names;
    }
    RecordingView view;
};

const QStringList kEveryone{"Ann", "Bob", "Carl", "Eve"};

// Expected search filters come from the composer under test, so only their use is checked here.
QString searched(const QString& group, const QString& text) {
    return ContactFilter::searchFilter(group, text);
}

TEST_P(ContactListTest, StateGoesInFilterStatusAndCardComeOut) {
    const ListCase& c = GetParam();
    ContactList list(table, view);
    c.steps(list);
    EXPECT_EQ(list.activeGroup(), c.group);
    // An empty expected filter means the cursor is not filtered at all, not filtered by empty
    // text.
    EXPECT_EQ(table.filtered(), !c.filter.isEmpty());
    if (!c.filter.isEmpty()) {
        EXPECT_EQ(table.filter(), c.filter);
        // While filtering, case must be ignored, and the accent flag must mirror the list's own
        // setting.
        EXPECT_TRUE(table.caseInsensitive());
        EXPECT_EQ(table.ignoreAccents(), list.ignoresAccents());
    }
    EXPECT_EQ(table.indexName(), QStringLiteral("ParNom"));
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(view.statuses, c.statuses);
    EXPECT_EQ(view.cards, c.cards);
    EXPECT_EQ(view.emptied, c.emptied);
}

// Status texts have two spaces before Total. Choosing a node reports the group with its count,
// refreshes the card and empties the search box, while a search only refreshes the card. "o"
// matches Brown, Young and Abbot but not Ann Lee. Choosing "All Contacts" clears the group, so
// Eve's group of that name can never be chosen and all four are listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactListTest,
    ::testing::Values(ListCase{"ChoosingAGroupListsItAndCountsIt",
                               [](ContactList& l) { l.chooseNode("Friends"); },
                               "Friends",
                               "CategorieName='Friends'",
                               {"Ann", "Bob"},
                               {"Group: Friends  Total records : 2"},
                               1,
                               1},
                      ListCase{"ChoosingTheRootListsEveryone",
                               [](ContactList& l) {
                                   // The second choice adds its own status, card and box clearing,
                                   // and the root counts all 4.
                                   l.chooseNode("Friends");
                                   l.chooseNode("All Contacts");
                               },
                               "",
                               "",
                               kEveryone,
                               {"Group: Friends  Total records : 2",
                                "Group: All Contacts  Total records : 4"},
                               2,
                               2},
                      ListCase{"SearchNarrowsTheGroupAndLeavesTheStatus",
                               [](ContactList& l) {
                                   // The search adds a card refresh but no status or box clearing,
                                   // and "brown" matches Bob's last name within Friends.
                                   l.chooseNode("Friends");
                                   l.search("brown");
                               },
                               "Friends",
                               searched("Friends", "brown"),
                               {"Bob"},
                               {"Group: Friends  Total records : 2"},
                               2,
                               1},
                      ListCase{"SearchWithoutAGroupLooksEverywhere",
                               [](ContactList& l) { l.search("o"); },
                               "",
                               searched("", "o"),
                               {"Bob", "Carl", "Eve"},
                               {},
                               1,
                               0},
                      ListCase{"ClearingTheSearchGoesBackToTheGroup",
                               [](ContactList& l) {
                                   // zzz matches nobody; clearing it returns to the Work filter,
                                   // repeats the status and clears the box a second time, with a
                                   // third card refresh.
                                   l.chooseNode("Work");
                                   l.search("zzz");
                                   l.clearSearch();
                               },
                               "Work",
                               "CategorieName='Work'",
                               {"Carl"},
                               {"Group: Work  Total records : 1"},
                               3,
                               2},
                      ListCase{"ClearingTheSearchWithoutAGroupListsEveryone",
                               [](ContactList& l) {
                                   // With no group, clearing removes the filter entirely and
                                   // reports no status.
                                   l.search("zzz");
                                   l.clearSearch();
                               },
                               "",
                               "",
                               kEveryone,
                               {},
                               2,
                               1},
                      ListCase{"IgnoringAccentsRunsTheSearchAgainAtOnce",
                               [](ContactList& l) {
                                   // Switching accents off reruns the search at once, a third card
                                   // refresh, and "LÉE" then matches Lee.
                                   l.chooseNode("Friends");
                                   l.search("LÉE");
                                   l.setIgnoreAccents(true);
                               },
                               "Friends",
                               searched("Friends", "LÉE"),
                               {"Ann"},
                               {"Group: Friends  Total records : 2"},
                               3,
                               1},
                      ListCase{"HeedingAccentsAgainNarrowsAtOnce",
                               [](ContactList& l) {
                                   // Heeding accents again reruns the search, and "lée" no longer
                                   // matches Lee, so nobody is listed.
                                   l.setIgnoreAccents(true);
                                   l.search("lée");
                                   l.setIgnoreAccents(false);
                               },
                               "",
                               searched("", "lée"),
                               {},
                               {},
                               3,
                               0},
                      ListCase{"AccentsToggledWithoutASearchListTheSame",
                               [](ContactList& l) {
                                   // Without a search, the toggle refreshes the card but leaves
                                   // the group filter as it was.
                                   l.chooseNode("Work");
                                   l.setIgnoreAccents(true);
                               },
                               "Work",
                               "CategorieName='Work'",
                               {"Carl"},
                               {"Group: Work  Total records : 1"},
                               2,
                               1},
                      ListCase{"AnAdoptedGroupWaitsForTheNextSearch",
                               [](ContactList& l) {
                                   // adoptGroup sets the group without telling the view; the next
                                   // search, even with empty text, is combined with it.
                                   l.adoptGroup("Work");
                                   l.search("");
                               },
                               "Work",
                               searched("Work", ""),
                               {"Carl"},
                               {},
                               1,
                               0},
                      ListCase{"AdoptingFiltersNothing",
                               [](ContactList& l) { l.adoptGroup("Work"); },
                               "Work",
                               "",
                               kEveryone,
                               {},
                               0,
                               0},
                      ListCase{"RenamingTheCurrentGroupKeepsTheSearch",
                               [](ContactList& l) {
                                   // The typed search moves to the new name, and the status reads
                                   // "Group: Pals" without a count; nobody is listed because no
                                   // stored row is in Pals.
                                   l.chooseNode("Friends");
                                   l.search("b");
                                   l.renameGroup("Friends", "Pals");
                               },
                               "Pals",
                               searched("Pals", "b"),
                               {},
                               {"Group: Friends  Total records : 2", "Group: Pals"},
                               3,
                               1},
                      ListCase{"RenamingAfterTheSearchWasTypedAwayFiltersTheGroupAlone",
                               [](ContactList& l) {
                                   // A search typed back to empty counts as none here, so the
                                   // rename filters the new group alone, the existing Work with
                                   // Carl.
                                   l.chooseNode("Friends");
                                   l.search("");
                                   l.renameGroup("Friends", "Work");
                               },
                               "Work",
                               "CategorieName='Work'",
                               {"Carl"},
                               {"Group: Friends  Total records : 2", "Group: Work"},
                               3,
                               1},
                      ListCase{"RenamingAnotherGroupChangesNothing",
                               [](ContactList& l) {
                                   // Renaming a group other than the current one calls nothing on
                                   // the view.
                                   l.chooseNode("Friends");
                                   l.renameGroup("Work", "Job");
                               },
                               "Friends",
                               "CategorieName='Friends'",
                               {"Ann", "Bob"},
                               {"Group: Friends  Total records : 2"},
                               1,
                               1},
                      ListCase{"ANextGroupReplacesTheDeletedOne",
                               [](ContactList& l) {
                                   // Replacing the current group drops the search, filters the
                                   // next group, clears the box again and reports the group
                                   // without a count.
                                   l.chooseNode("Friends");
                                   l.search("a");
                                   l.replaceGroup("Work");
                               },
                               "Work",
                               "CategorieName='Work'",
                               {"Carl"},
                               {"Group: Friends  Total records : 2", "Group: Work"},
                               3,
                               2},
                      ListCase{"NoGroupLeftListsEveryoneAndKeepsTheStatus",
                               [](ContactList& l) {
                                   // An empty replacement means no group: the filter goes,
                                   // everyone is listed and no new status is shown.
                                   l.chooseNode("Friends");
                                   l.replaceGroup("");
                               },
                               "",
                               "",
                               kEveryone,
                               {"Group: Friends  Total records : 2"},
                               2,
                               2},
                      ListCase{"ACommandEndsWithTheGroupsStatusAndACard",
                               [](ContactList& l) {
                                   // commandDone reports the current group without a count and
                                   // refreshes the card.
                                   l.chooseNode("Work");
                                   l.commandDone();
                               },
                               "Work",
                               "CategorieName='Work'",
                               {"Carl"},
                               {"Group: Work  Total records : 1", "Group: Work"},
                               2,
                               1},
                      ListCase{"AGroupNamedLikeTheRootCannotBeChosen",
                               [](ContactList& l) { l.chooseNode("All Contacts"); },
                               "",
                               "",
                               kEveryone,
                               {"Group: All Contacts  Total records : 4"},
                               1,
                               1}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Numbers are found however they are typed; other columns as before.
struct PhoneSearchCase {
    const char* name;
    const char* typed;
    QStringList listed;
    friend void PrintTo(const PhoneSearchCase& c, std::ostream* os) { *os << c.name; }
};

class PhoneSearchTest : public EngineFixture,
                        public ::testing::WithParamInterface<PhoneSearchCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Codes are stored as a country label with the dialling code in brackets, and the numbers
        // mix spaces, brackets, dashes and a leading + across columns.
        addContact("Ann", "Lee", "Friends",
                   {{"PersonalPhoneCode", "UK (+44)"}, {"PersonalHomePhone", "020 7946 0000"}});
        addContact("Bob", "Brown", "Friends",
                   {{"BusinessPhoneCode", "Italy (+39)"}, {"BusinessPhone1", "06 1234 5678"}});
        addContact("Carl", "Young", "Work",
                   {{"BusinessPhoneCode", "USA (+1)"}, {"BusinessMobile", "(201) 555-0123"}});
        // Dan's number carries +44 itself although his code box says France, so a typed
        // international form can match his stored text.
        addContact(
            "Dan", "Fox", "Work",
            {{"PersonalPhoneCode", "France (+33)"}, {"PersonalMobilePhone", "+44 20 7946 1111"}});
        // Eve has digits in an address line, matched only as typed, and a fax that takes her
        // business UK code.
        addContact("Eve", "Abbot", "Work",
                   {{"PersonalAddress1", "020 79 High Street"},
                    {"BusinessFax", "0161 496 0000"},
                    {"BusinessPhoneCode", "UK (+44)"}});
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        table.setIndexName(QStringLiteral("ParNom"));
    }
    QStringList listed() {
        QStringList names = firstNames(table);
        std::sort(names.begin(), names.end());
        return names;
    }
    RecordingView view;
};

TEST_P(PhoneSearchTest, FindsTheNumberInAnyCommonSpelling) {
    ContactList list(table, view);
    // The typed text is decoded from UTF-8 and then searched like any other text.
    list.search(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(listed(), GetParam().listed);
}

// "+44 20 7946" finds Ann through her UK code with the trunk zero of 020 dropped, and Dan through
// his stored text. Italy's 06 keeps its zero after +39. "an" finds Ann and Dan by name, and "79
// High" finds only Eve's address.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneSearchTest,
    ::testing::Values(PhoneSearchCase{"NationalAsStored", "020 7946", {"Ann"}},
                      PhoneSearchCase{"International", "+44 20 7946", {"Ann", "Dan"}},
                      PhoneSearchCase{"DigitsWithoutTheTrunkZero", "2079460000", {"Ann"}},
                      PhoneSearchCase{"DigitsRunTogether", "02079460000", {"Ann"}},
                      PhoneSearchCase{"Dashes", "020-7946-0000", {"Ann"}},
                      PhoneSearchCase{"BracketsAndDots", "(020) 7946.00", {"Ann"}},
                      PhoneSearchCase{"ItalyKeepsItsZero", "+39 06 1234", {"Bob"}},
                      PhoneSearchCase{"UsaFromItsCode", "+1 201 555", {"Carl"}},
                      PhoneSearchCase{"UsaNational", "(201) 555", {"Carl"}},
                      PhoneSearchCase{"OwnCodeAsStored", "7946 1111", {"Dan"}},
                      PhoneSearchCase{"FaxToo", "+44 161 496", {"Eve"}},
                      PhoneSearchCase{"OtherColumnsAsBefore", "020 79", {"Ann", "Eve"}},
                      PhoneSearchCase{"ANameIsNoNumber", "an", {"Ann", "Dan"}},
                      PhoneSearchCase{"DigitsAndLetters", "79 High", {"Eve"}},
                      PhoneSearchCase{"NoSuchNumber", "+44 20 7946 2", {}}),
    [](const ::testing::TestParamInfo<PhoneSearchCase>& info) {
        return std::string(info.param.name);
    });

// The search forms follow a change of the number or of its code box.
TEST_F(PhoneSearchTest, FormsAreMadeAgainAfterAChange) {
    ContactList list(table, view);
    list.search(QStringLiteral("+44 20 7946"));
    EXPECT_EQ(listed(), (QStringList{"Ann", "Dan"}));
    list.clearSearch();
    ASSERT_TRUE(table.locate(QStringLiteral("Firstname"), QStringLiteral("Ann"), false));
    table.edit();
    // Changing only the code box must rebuild Ann's search forms: +44 no longer reaches her, while
    // +33 with the same national digits does.
    table.setValue(QStringLiteral("PersonalPhoneCode"), QStringLiteral("France (+33)"));
    table.post();
    list.search(QStringLiteral("+44 20 7946"));
    EXPECT_EQ(listed(), QStringList{"Dan"});
    list.search(QStringLiteral("+33 20 7946"));
    EXPECT_EQ(listed(), QStringList{"Ann"});
}

} // namespace
