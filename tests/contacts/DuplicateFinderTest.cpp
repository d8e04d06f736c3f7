#include "contacts/DuplicateFinder.h"

#include <gtest/gtest.h>

using namespace adrelo;

namespace {

DuplicateCandidate person(qint64 id, const char* first, const char* last, QStringList emails = {},
                          QList<std::pair<QString, QString>> phones = {}) {
    return {id, QString::fromUtf8(first), QString::fromUtf8(last), std::move(emails),
            std::move(phones)};
}

struct FinderCase {
    const char* name;
    QList<DuplicateCandidate> contacts;
    // The sets found, ids in order, best first; empty: none.
    QList<QList<qint64>> sets;
    QString firstReason;
};

class DuplicateFinderCases : public ::testing::TestWithParam<FinderCase> {};

TEST_P(DuplicateFinderCases, FindsTheSetsThatAreLikelyOnePerson) {
    const FinderCase& c = GetParam();
    const QList<DuplicateSet> found = DuplicateFinder::find(c.contacts);
    QList<QList<qint64>> ids;
    for (const DuplicateSet& set : found)
        ids << set.ids;
    EXPECT_EQ(ids, c.sets);
    if (!c.firstReason.isEmpty() && !found.isEmpty()) {
        EXPECT_EQ(found.front().reasons.value(0), c.firstReason)
            << found.front().reasons.join(u'|').toStdString();
    }
}

const QString uk = QStringLiteral("UK (+44)");

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateFinderCases,
    ::testing::Values(
        FinderCase{"EmailIgnoringCase",
                   {person(1, "Ada", "Smith", {"Ada@Example.org"}),
                    person(2, "A", "Jones", {" ada@example.ORG "}), person(3, "Bob", "Brown")},
                   {{1, 2}},
                   "same e-mail"},
        FinderCase{"PhoneInAnySpelling",
                   {person(1, "Ada", "Smith", {}, {{uk, "020 7946 0000"}}),
                    person(2, "Bob", "Stone", {}, {{QString(), "+44 20 7946 0000"}}),
                    person(3, "Cy", "Twist", {}, {{uk, "020 7946 0001"}})},
                   {{1, 2}},
                   "same phone number"},
        FinderCase{"NamesFoldedForAccentsAndCase",
                   {person(1, "José", "Nuñez"), person(2, "jose", "NUNEZ"),
                    person(3, "José", "Núñez-Ruiz")},
                   {{1, 2}},
                   "same name"},
        FinderCase{"FirstAndLastSwapped",
                   {person(1, "Ada", "Lovelace"), person(2, "Lovelace", "Ada")},
                   {{1, 2}},
                   "same name, first and last swapped"},
        FinderCase{
            "AnInitialForTheFirstName",
            {person(1, "A.", "O'Neil"), person(2, "Ada", "O'Neil"), person(3, "Anna", "ONeil")},
            {{1, 2, 3}},
            "same last name and initial"},
        FinderCase{"TwoFullFirstNamesOfOneLetterAreTwoPeople",
                   {person(1, "Ada", "Smith"), person(2, "Anna", "Smith")},
                   {},
                   {}},
        FinderCase{"ShortNumbersAndEmptyFieldsSayNothing",
                   {person(1, "", "", {""}, {{QString(), "112"}}),
                    person(2, "", "", {""}, {{QString(), "112"}})},
                   {},
                   {}},
        FinderCase{"MatchesJoinIntoOneSetBestFirst",
                   {person(1, "Ada", "Smith", {"ada@example.org"}), person(2, "Bob", "Brown"),
                    person(3, "Ada", "Smith"), person(4, "B.", "Brown"),
                    person(5, "Ada", "Smyth", {"ADA@example.org"})},
                   {{1, 3, 5}, {2, 4}},
                   "same e-mail"}),
    [](const ::testing::TestParamInfo<FinderCase>& info) { return std::string(info.param.name); });

TEST(DuplicateFinder, PairsMarkedAsNotDuplicatesStayApart) {
    const QList<DuplicateCandidate> contacts = {
        person(1, "Ada", "Smith"), person(2, "Ada", "Smith"), person(3, "Ada", "Smith")};
    const QList<DuplicateSet> found = DuplicateFinder::find(
        contacts, {DuplicateFinder::pairOf(2, 1), DuplicateFinder::pairOf(1, 3)});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().ids, (QList<qint64>{2, 3}));
}

// One address shared by a whole firm pairs nobody.
TEST(DuplicateFinder, AKeyOfAWholeCrowdPairsNobody) {
    QList<DuplicateCandidate> contacts;
    for (int i = 0; i < 200; ++i)
        contacts << person(i + 1, "Person", qPrintable(QStringLiteral("N%1").arg(i)),
                           {QStringLiteral("info@example.org")});
    EXPECT_TRUE(DuplicateFinder::find(contacts).isEmpty());
}

} // namespace
