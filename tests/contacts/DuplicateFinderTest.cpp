#include "contacts/DuplicateFinder.h"
#include "contacts/DuplicatePhones.h"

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

// Two spellings of a number, and whether the finder takes them for one. The
// finder reads a number through libphonenumber only when its last digits
// meet another contact's; each case checks that this gives what reading
// every number would: the exact keys agree with the expectation, each
// number's block is the block of its exact key, and the finder agrees.
struct PhonePair {
    const char* name;
    QString codeA;
    const char* numberA;
    QString codeB;
    const char* numberB;
    bool same;
};

class TrickyPhonePairs : public ::testing::TestWithParam<PhonePair> {};

TEST_P(TrickyPhonePairs, ReadOnlyWhereNeededAndStillAsEveryNumberRead) {
    const PhonePair& p = GetParam();
    const QString a = QString::fromUtf8(p.numberA);
    const QString b = QString::fromUtf8(p.numberB);
    const std::string exactA = DuplicatePhones::exactKey(p.codeA, a);
    const std::string exactB = DuplicatePhones::exactKey(p.codeB, b);
    EXPECT_EQ(!exactA.empty() && exactA == exactB, p.same) << exactA << " / " << exactB;
    for (const auto& [code, number, exact] :
         {std::tuple{p.codeA, a, exactA}, std::tuple{p.codeB, b, exactB}}) {
        const DuplicatePhones::Block block = DuplicatePhones::block(code, number);
        EXPECT_EQ(block.key, exact.empty() ? std::string() : DuplicatePhones::blockOfExact(exact))
            << number.toStdString();
        if (block.exact) {
            EXPECT_EQ(*block.exact, exact);
        }
    }
    const QList<DuplicateSet> found =
        DuplicateFinder::find({person(1, "Ada", "Smith", {}, {{p.codeA, a}}),
                               person(2, "Bob", "Stone", {}, {{p.codeB, b}})});
    EXPECT_EQ(!found.isEmpty(), p.same);
}

const QString us = QStringLiteral("USA (+1)");
const QString france = QStringLiteral("France (+33)");
const QString germany = QStringLiteral("Germany (+49)");
const QString italy = QStringLiteral("Italy (+39)");
const QString russia = QStringLiteral("Russia (+7)");
const QString dominican = QStringLiteral("Dominican Republic (+1809)");

INSTANTIATE_TEST_SUITE_P(
    Cases, TrickyPhonePairs,
    ::testing::Values(
        PhonePair{"NationalAndInternational", uk, "020 7946 0000", {}, "+44 20 7946 0000", true},
        PhonePair{"DoubleZeroForPlus", uk, "020 7946 0000", {}, "0044 20 7946 0000", true},
        PhonePair{"TrunkInBrackets", uk, "020 7946 0000", uk, "+44 (0)20 7946 0000", true},
        PhonePair{
            "ShortInternationalForm", france, "06 61 32 80 51", {}, "+33 6 61 32 80 51", true},
        PhonePair{"OneDigitCountry", us, "(703) 803-2290", {}, "+1 703-803-2290", true},
        PhonePair{"EightAsTrunk", russia, "8 (909) 994-39-09", {}, "+7 909 994 39 09", true},
        PhonePair{"SevenDigitsAfterTheTrunk", germany, "030 1234567", {}, "+49 30 1234567", true},
        PhonePair{"AreaInTheCodeBox", dominican, "555 1234", {}, "+1 809 555 1234", true},
        PhonePair{"ExtensionWrittenIn", uk, "020 7946 0000 ext. 12", uk, "020 7946 0000", true},
        PhonePair{"DigitsOfAnotherScript", uk, "020 7946 0000", {}, "+٤٤ ٢٠ ٧٩٤٦ ٠٠٠٠", false},
        PhonePair{"ItalyKeepsItsZero", italy, "06 3037433", {}, "+39 06 3037433", true},
        PhonePair{"ItalyWithoutTheZeroIsAnother", italy, "06 3037433", {}, "+39 6 3037433", false},
        PhonePair{"SameLastDigitsOtherCountry", uk, "020 7946 0000", germany, "089 7946 0000",
                  false},
        PhonePair{"DigitsWithoutACode", {}, "7946-0000", {}, "7946 0000", true},
        PhonePair{"TooShortToTell", {}, "12345", {}, "12345", false},
        PhonePair{"NothingButBlanks", uk, " ", uk, " ", false}),
    [](const ::testing::TestParamInfo<PhonePair>& info) { return std::string(info.param.name); });

// A switchboard is one key however it is written: shared by a few it pairs
// them, shared by a crowd it pairs nobody, as when every number was read.
TEST(DuplicateFinder, ASwitchboardIsOneKeyInEverySpelling) {
    const auto crowd = [](int size) {
        QList<DuplicateCandidate> contacts;
        for (int i = 0; i < size; ++i)
            contacts << person(
                i + 1, "Person", qPrintable(QStringLiteral("N%1").arg(i)), {},
                {{i % 2 ? uk : QString(),
                  i % 2 ? QStringLiteral("020 7946 0000") : QStringLiteral("+44 20 7946 0000")}});
        return contacts;
    };
    const QList<DuplicateSet> few = DuplicateFinder::find(crowd(3));
    ASSERT_EQ(few.size(), 1);
    EXPECT_EQ(few.front().ids, (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(DuplicateFinder::find(crowd(60)).isEmpty());
}

// Names match once accents, case, blanks and punctuation are set aside.
TEST(DuplicateFinder, NamesMatchWhateverTheirBlanksAndMarks) {
    const QList<DuplicateSet> found = DuplicateFinder::find(
        {person(1, "  Zoë ", "O'Neil"), person(2, "ZOE", "O Neil"), person(3, "Zoe", "ONeill")});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().ids, (QList<qint64>{1, 2}));
}

} // namespace
