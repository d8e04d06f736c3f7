/*
 * Tests DuplicateFinder, which groups contacts that are likely one person and explains each group
 * with reasons and a score. It also tests the phone keys of DuplicatePhones that the finder uses.
 * Table-driven cases cover e-mail, phone and name matching, pairs marked as not duplicates, and
 * keys shared by so many contacts that they pair nobody. Phone cases check that the per-number
 * block key agrees with the full exact key. A last suite builds a whole book and compares one call
 * of find against a reference that asks find about every pair separately and joins the results.
 */
#include "contacts/DuplicateFinder.h"
#include "contacts/DuplicatePhones.h"

#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace adrelo;

namespace {

// Builds a candidate from id, first and last name, e-mail addresses and (country code, number)
// phone pairs; the list arguments are moved into the result.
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
    // Compared with the first reason of the first set, but only when both it and the result are
    // non-empty.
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
    // On a mismatch, the message lists every reason of the best set joined by '|'.
    if (!c.firstReason.isEmpty() && !found.isEmpty()) {
        EXPECT_EQ(found.front().reasons.value(0), c.firstReason)
            << found.front().reasons.join(u'|').toStdString();
    }
}

// Country codes are given as the text of the code box, with the name and dialling code together.
const QString uk = QStringLiteral("UK (+44)");

// In these cases, Cy Twist's number differs from Ada's only in the last digit, Núñez-Ruiz is a
// different last name, Ada and Anna are two full first names, and "112" and blank e-mails are too
// little to match on. In the last case, 1 and 3 share a name and 1 and 5 an e-mail, so 1, 3 and 5
// form one set despite Smyth, and Bob Brown joins B. Brown by initial.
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

// Of three identical names, 1–2 and 1–3 are marked apart (pairOf is given ids in either order), so
// only 2 and 3 still pair, and the marks do not pull 2 and 3 apart through 1.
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
    // Every contact has a distinct last name, so the shared address is the only thing they have in
    // common.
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

// Each number is checked three ways: its exact key, its block key, and what find reports for two
// contacts holding the pair.
TEST_P(TrickyPhonePairs, ReadOnlyWhereNeededAndStillAsEveryNumberRead) {
    const PhonePair& p = GetParam();
    const QString a = QString::fromUtf8(p.numberA);
    const QString b = QString::fromUtf8(p.numberB);
    const std::string exactA = DuplicatePhones::exactKey(p.codeA, a);
    const std::string exactB = DuplicatePhones::exactKey(p.codeB, b);
    // An empty exact key, as for blanks or numbers too short, never counts as a match, even when
    // both keys are empty.
    EXPECT_EQ(!exactA.empty() && exactA == exactB, p.same) << exactA << " / " << exactB;
    for (const auto& [code, number, exact] :
         {std::tuple{p.codeA, a, exactA}, std::tuple{p.codeB, b, exactB}}) {
        const DuplicatePhones::Block block = DuplicatePhones::block(code, number);
        // The block key must be the block of the exact key, or empty when the number has no exact
        // key, so two numbers whose exact keys agree always land in one block.
        EXPECT_EQ(block.key, exact.empty() ? std::string() : DuplicatePhones::blockOfExact(exact))
            << number.toStdString();
        // When block has already worked out the exact key, it must be the same one that exactKey
        // gives.
        if (block.exact) {
            EXPECT_EQ(*block.exact, exact);
        }
    }
    const QList<DuplicateSet> found =
        DuplicateFinder::find({person(1, "Ada", "Smith", {}, {{p.codeA, a}}),
                               person(2, "Bob", "Stone", {}, {{p.codeB, b}})});
    // The two contacts differ in name and have no e-mails, so the phone alone decides whether a
    // set is found.
    EXPECT_EQ(!found.isEmpty(), p.same);
}

const QString us = QStringLiteral("USA (+1)");
const QString france = QStringLiteral("France (+33)");
const QString germany = QStringLiteral("Germany (+49)");
const QString italy = QStringLiteral("Italy (+39)");
const QString russia = QStringLiteral("Russia (+7)");
// A code box that also holds an area code; the AreaInTheCodeBox case expects it to join with the
// local number.
const QString dominican = QStringLiteral("Dominican Republic (+1809)");

// The cases cover trunk prefixes such as 0, (0) and 8, 00 in place of plus, a written extension,
// and the Italian leading zero that belongs to the number. Numbers with the same last digits under
// other countries differ, and so do digits in another script, a five-digit number and blanks.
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
    // Builds size contacts sharing one number: odd ones in national form with the UK code, even
    // ones in international form with no code.
    const auto crowd = [](int size) {
        QList<DuplicateCandidate> contacts;
        for (int i = 0; i < size; ++i)
            contacts << person(
                i + 1, "Person", qPrintable(QStringLiteral("N%1").arg(i)), {},
                {{i % 2 ? uk : QString(),
                  i % 2 ? QStringLiteral("020 7946 0000") : QStringLiteral("+44 20 7946 0000")}});
        return contacts;
    };
    // With three holders, the two spellings join into one set of all three.
    const QList<DuplicateSet> few = DuplicateFinder::find(crowd(3));
    ASSERT_EQ(few.size(), 1);
    EXPECT_EQ(few.front().ids, (QList<qint64>{1, 2, 3}));
    // Sixty holders of the same number make it a crowd key, and nobody is paired.
    EXPECT_TRUE(DuplicateFinder::find(crowd(60)).isEmpty());
}

// Names match once accents, case, blanks and punctuation are set aside.
TEST(DuplicateFinder, NamesMatchWhateverTheirBlanksAndMarks) {
    // Zoë with blanks and ZOE match, as do O'Neil and O Neil; ONeill has an extra letter and stays
    // out.
    const QList<DuplicateSet> found = DuplicateFinder::find(
        {person(1, "  Zoë ", "O'Neil"), person(2, "ZOE", "O Neil"), person(3, "Zoe", "ONeill")});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().ids, (QList<qint64>{1, 2}));
}

// The sets found at once for a whole book are the sets its pairs make one by
// one: each pair asked about on its own, joined, the best pair's score and
// every pair's reasons. A crowd of more than 50 sharing one name pairs by that
// name with nobody, so the pairs ask about them without it.
struct BookCase {
    const char* name;
    // Pairs marked as not duplicates before the book is searched.
    QList<DuplicateFinder::Pair> notDuplicates;
};

// Ids count up from 1. The first name gives ids 1 to 6 (three Ada Smith, Smith Ada, A. Smith and a
// full name sharing the initial), and the five names take 1 to 28. So A Smith is 29, Alan Smith
// 30, Carl Other 31, the crowd 32 to 86, Bob Lee 87 and Ann Leigh 88.
QList<DuplicateCandidate> bookWithTwins() {
    QList<DuplicateCandidate> book;
    qint64 id = 0;
    const auto add = [&](const char* first, const char* last, QStringList emails = {},
                         QList<std::pair<QString, QString>> phones = {}) {
        book << person(++id, first, last, std::move(emails), std::move(phones));
    };
    const char* const lasts[] = {"Smith", "O'Neil", "Lee", "Brown", "Müller"};
    const char* const firsts[] = {"Ada", "Ann", "Bob", "Zoë", "Anne"};
    for (int i = 0; i < 5; ++i) {
        add(firsts[i], lasts[i]);
        add(firsts[i], lasts[i]);                                               // twins
        if (i % 2 == 0) add(firsts[i], lasts[i]);                               // triplets
        add(lasts[i], firsts[i]);                                               // swapped
        add(qPrintable(QString::fromUtf8(firsts[i]).left(1) + u'.'), lasts[i]); // an initial
        // A full first name that shares only the initial, so it pairs with the initial entry but
        // not directly with the original first name.
        add(qPrintable(QString::fromUtf8(firsts[i]).left(1) + QStringLiteral("lfred")), lasts[i]);
    }
    add("A", "Smith", {QStringLiteral("twin@example.org")});
    // Shares an e-mail with 29 in another case, and a phone number with Carl Other in another
    // spelling.
    add("Alan", "Smith", {QStringLiteral("TWIN@example.org")},
        {{uk, QStringLiteral("020 7946 0001")}});
    add("Carl", "Other", {}, {{QString(), QStringLiteral("+44 20 7946 0001")}});
    // Every ninth member gets an address numbered i / 18: members 0 and 9 share crowd0, 18 and 27
    // share crowd1, 36 and 45 share crowd2, and 54 has crowd3 alone.
    for (int i = 0; i < 55; ++i) // a crowd of one name, some also twins by e-mail
        add("Crowd", "Member",
            i % 9 == 0 ? QStringList{QStringLiteral("crowd%1@example.org").arg(i / 18)}
                       : QStringList{});
    // Bob Lee also holds crowd0, so the e-mail links him to crowd members 0 and 9.
    add("Bob", "Lee", {QStringLiteral("crowd0@example.org")});
    add("Ann", "Leigh", {QStringLiteral("ann@example.org")},
        {{uk, QStringLiteral("020 7946 0002")}});
    return book;
}

// Reference result: asks find about every two contacts on their own and joins the matches with
// union-find, keeping the highest pair score and the union of reasons per group.
QList<DuplicateSet> pairByPair(QList<DuplicateCandidate> book,
                               const QSet<DuplicateFinder::Pair>& no) {
    // Two contacts alone never form a crowd, so crowd members' first names are cleared to keep
    // them from pairing by name, as the whole-book search does for a name shared by more than 50.
    for (DuplicateCandidate& c : book)
        if (c.firstname == QLatin1String("Crowd")) c.firstname.clear();
    // The fixed order reasons are listed in, which the comparison expects find to follow as well.
    const QStringList order = {QStringLiteral("same e-mail"), QStringLiteral("same phone number"),
                               QStringLiteral("same name"),
                               QStringLiteral("same name, first and last swapped"),
                               QStringLiteral("same last name and initial")};
    const int n = int(book.size());
    QList<int> parent(n), score(n, 0);
    QList<QSet<QString>> reasons(n);
    QList<bool> paired(n, false);
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parent links up to the group's root, without path compression, which the book's 88
    // contacts make affordable.
    const auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i];
        return i;
    };
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            const QList<DuplicateSet> two = DuplicateFinder::find({book[a], book[b]}, no);
            if (two.isEmpty()) continue;
            paired[a] = paired[b] = true;
            const int ra = root(a), rb = root(b);
            // Hangs a's group under b's root, so score and reasons are folded into rb.
            parent[ra] = rb;
            score[rb] = std::max({score[rb], score[ra], two.front().score});
            reasons[rb] +=
                reasons[ra] + QSet<QString>(two.front().reasons.begin(), two.front().reasons.end());
        }
    QList<DuplicateSet> out;
    QMap<int, int> slot;
    // Groups come out in order of their lowest id and list their ids ascending, since i runs
    // upward.
    for (int i = 0; i < n; ++i) {
        if (!paired[i]) continue;
        const int r = root(i);
        if (!slot.contains(r)) {
            slot[r] = int(out.size());
            DuplicateSet set;
            set.score = score[r];
            for (const QString& word : order)
                if (reasons[r].contains(word)) set.reasons << word;
            out << set;
        }
        out[slot[r]].ids << book[i].id;
    }
    // Stable, so groups with equal scores keep the order of their lowest id.
    std::stable_sort(out.begin(), out.end(), [](const DuplicateSet& a, const DuplicateSet& b) {
        return a.score > b.score;
    });
    return out;
}

class WholeBookCases : public ::testing::TestWithParam<BookCase> {};

TEST_P(WholeBookCases, FindsWhatItsPairsFindOneByOne) {
    const QList<DuplicateCandidate> book = bookWithTwins();
    const QSet<DuplicateFinder::Pair> no(GetParam().notDuplicates.begin(),
                                         GetParam().notDuplicates.end());
    // Searching the whole book at once must equal the pair-by-pair reference in ids, score and
    // reasons, set by set.
    const QList<DuplicateSet> found = DuplicateFinder::find(book, no);
    const QList<DuplicateSet> expected = pairByPair(book, no);
    ASSERT_EQ(found.size(), expected.size());
    for (int i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].ids, expected[i].ids) << i;
        EXPECT_EQ(found[i].score, expected[i].score) << i;
        EXPECT_EQ(found[i].reasons, expected[i].reasons) << i;
    }
}

// CrowdPairMarked marks 32 and 87, the first crowd member and Bob Lee, who share crowd0;
// ATripletAllMarked marks all three pairs among ids 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    DuplicateFinder, WholeBookCases,
    ::testing::Values(BookCase{"NothingMarked", {}},
                      // twins, one of the triplets, an initial and its full name, the e-mail pair
                      BookCase{"SomeMarked", {{1, 2}, {1, 3}, {5, 6}, {29, 30}}},
                      // every pair of the first triplets: they fall apart
                      BookCase{"ATripletAllMarked", {{1, 2}, {1, 3}, {2, 3}}},
                      // a crowd member and the one its e-mail pairs it with
                      BookCase{"CrowdPairMarked", {{32, 87}}}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

} // namespace
