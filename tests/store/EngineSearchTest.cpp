/*
 * Tests the engine's text search and folding against straightforward references. Accent cases run
 * fixed needles over eight last names with accents ignored or kept. A randomized test types
 * needles letter by letter into one filtered cursor and compares each listing with a brute-force
 * scan of the rows, keyed through TextFold or QString case folding. The ScanWays fixture forces
 * each TextSearch path, alone or with rows split between two threads, and reruns that test along
 * with byte-level find checks against std::string_view::find. Further tests check a split
 * containsAny with no second thread available, and that folding UTF-8 agrees with folding QString
 * for every code point.
 */
#include "EngineFixture.h"

#include "contacts/ContactFilter.h"
#include "store/RowCache.h"
#include "store/TextFold.h"
#include "store/TextSearch.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace adrelo;

namespace {

struct AccentCase {
    const char* name;
    const char* text;
    bool ignoreAccents;
    const char* expected; // last names in ParNom order, joined by ","
};

// Every contact gets first name "x", so only last names decide what each case finds.
class AccentSearch : public EngineFixture, public ::testing::WithParamInterface<AccentCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* last :
             {"Nuñez", "Müller", "Muller", "Ångström", "Straße", "Strasse", "Zoé", "Zoe"})
            addContact(QStringLiteral("x"), QString::fromUtf8(last));
    }
};

// Row text at column 2 is compared with the expected last names, in the cursor's order.
TEST_P(AccentSearch, ListsTheRowsThatMatch) {
    const AccentCase& c = GetParam();
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    // Case is always ignored and only the accent setting varies, so "MÜLLER" kept exact still
    // finds "Müller" but not "Muller".
    table.setCaseInsensitive(true);
    table.setIgnoreAccents(c.ignoreAccents);
    table.setFilter(ContactFilter::searchFilter(QString(), QString::fromUtf8(c.text)));
    table.setFiltered(true);
    QStringList names;
    for (int row = 0; row < table.recordCount(); ++row)
        names << table.rowText(row, 2);
    EXPECT_EQ(names.join(u','), QString::fromUtf8(c.expected)) << c.text;
}

// The sharp-s rows show the two modes apart: ignoring accents, "ss" and "ß" both find Strasse and
// Straße, while exact "ß" finds only Straße and exact "ss" only Strasse.
const AccentCase kAccentCases[] = {
    {"tilde_blind", "nunez", true, "Nuñez"},
    {"tilde_exact", "nunez", false, ""},
    {"umlaut_blind", "muller", true, "Muller,Müller"},
    {"umlaut_exact", "muller", false, "Muller"},
    {"umlaut_typed_exact", "MÜLLER", false, "Müller"},
    {"ring_and_capitals_blind", "ANGSTROM", true, "Ångström"},
    {"ring_and_capitals_exact", "ANGSTROM", false, ""},
    {"sharp_s_blind", "ß", true, "Strasse,Straße"},
    {"sharp_s_exact", "ß", false, "Straße"},
    {"double_s_blind", "ss", true, "Strasse,Straße"},
    {"double_s_exact", "ss", false, "Strasse"},
    {"accented_needle_blind", "zoé", true, "Zoe,Zoé"},
    {"accented_needle_exact", "zoé", false, "Zoé"},
    {"plain_needle_exact", "zoe", false, "Zoe"},
};

// The case name becomes the test's suffix, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Engine, AccentSearch, ::testing::ValuesIn(kAccentCases),
                         [](const auto& info) { return std::string(info.param.name); });

using AddContact =
    std::function<void(const QString& first, const QString& last, const QVariantMap& more)>;

// Values and needles drawn from a few letters, cased and accented, so that
// hits run across value ends, sit at every offset of long values, and
// texts typed letter by letter narrow earlier searches. The cursor lists
// exactly what reading each value as text finds.
void searchAgreesWithReadingEveryValue(Database& db, const AddContact& addContact) {
    // A fixed seed; needles and values share the same eleven letters, so hits are frequent.
    std::mt19937 rng(15);
    const QStringList letters{QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("A"),
                              QStringLiteral("N"), QStringLiteral("é"), QStringLiteral("É"),
                              QStringLiteral("e"), QStringLiteral("ñ"), QStringLiteral("ß"),
                              QStringLiteral("s"), QStringLiteral(" ")};
    const auto word = [&](int most) {
        QString w;
        for (int n = int(rng() % unsigned(most + 1)); n > 0; --n)
            w += letters[int(rng() % letters.size())];
        return w;
    };
    const QStringList fields{QStringLiteral("Firstname"), QStringLiteral("Lastname"),
                             QStringLiteral("PersonalCity"), QStringLiteral("Notes")};
    db.transaction([&] {
        for (int i = 0; i < 300; ++i) {
            QVariantMap more;
            more[QStringLiteral("PersonalCity")] = word(40);
            more[QStringLiteral("Notes")] = word(20); // not searched
            addContact(word(6), word(24), more);
        }
    });
    // The reference: a row matches when any of its first three fields, read as text and keyed like
    // the search, contains the keyed needle. For n = 0 the needle is empty and contains is true on
    // any non-null value, so only rows with all three fields null drop out.
    const auto expected = [&](const QString& needle, bool ignoreAccents) {
        const auto key = [&](const QString& s) {
            return ignoreAccents ? QString::fromStdString(TextFold::searchKey(s))
                                 : s.toCaseFolded();
        };
        TableCursor all(db);
        all.setTableName(QStringLiteral("_contacts"));
        all.open();
        all.setIndexName(QStringLiteral("ParNom"));
        QList<int> ids;
        for (int row = 0; row < all.recordCount(); ++row) {
            // fields.mid(0, 3) leaves out Notes, and break keeps each id once even when several
            // fields hit.
            for (const QString& f : fields.mid(0, 3)) {
                const QVariant v = all.rowValue(row, all.fieldIndex(f));
                if (!v.isNull() && key(v.toString()).contains(key(needle))) {
                    ids << all.rowValue(row, 0).toInt();
                    break;
                }
            }
        }
        return ids;
    };
    // One cursor serves every round, so each longer prefix is set on top of the shorter one before
    // it.
    TableCursor c(db);
    c.setTableName(QStringLiteral("_contacts"));
    c.open();
    c.setIndexName(QStringLiteral("ParNom"));
    c.setCaseInsensitive(true);
    c.setFiltered(true);
    for (int round = 0, rounds = testRounds(60); round < rounds; ++round) {
        // Odd rounds ignore accents, even rounds keep them.
        const bool ignoreAccents = round % 2;
        c.setIgnoreAccents(ignoreAccents);
        const QString text = word(4);
        // n runs from 0 to the full length inclusive: with text "aé" the filters are "", "a" and
        // "aé".
        for (qsizetype n = 0; n <= text.size(); ++n) {
            const QString typed = text.left(n);
            c.setFilter(ContactFilter::searchFilter(QString(), typed));
            QList<int> ids;
            for (int row = 0; row < c.recordCount(); ++row)
                ids << c.rowValue(row, 0).toInt();
            ASSERT_EQ(ids, expected(typed, ignoreAccents))
                << typed.toStdString() << " ignoring accents " << ignoreAccents;
        }
    }
}

TEST_F(EngineFixture, SearchAgreesWithReadingEveryValue) {
    searchAgreesWithReadingEveryValue(
        db, [&](const QString& first, const QString& last, const QVariantMap& more) {
            addContact(first, last, QStringLiteral("Friends"), more);
        });
}

// Each way of scanning, forced in turn: every one must give the same answers.
struct ScanWay {
    const char* name;
    TextSearch::Path path;
    bool split; // the rows shared between two threads
};

// Path and split threshold are process-wide; the members capture them at construction, before
// SetUp changes them, and TearDown puts them back for later tests.
class ScanWays : public EngineFixture, public ::testing::WithParamInterface<ScanWay> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping before setPath keeps a path the processor lacks from ever being chosen.
        if (!TextSearch::available(GetParam().path))
            GTEST_SKIP() << "the processor lacks " << GetParam().name;
        TextSearch::setPath(GetParam().path);
        // A threshold of 0 makes every search large enough to split, so even the few hundred test
        // rows are shared between threads.
        if (GetParam().split) RowCache::setSplitScanFrom(0);
    }
    void TearDown() override {
        TextSearch::setPath(m_path);
        RowCache::setSplitScanFrom(m_splitFrom);
        EngineFixture::TearDown();
    }

private:
    const TextSearch::Path m_path = TextSearch::path();
    const size_t m_splitFrom = RowCache::splitScanFrom();
};

TEST_P(ScanWays, SearchAgreesWithReadingEveryValue) {
    searchAgreesWithReadingEveryValue(
        db, [&](const QString& first, const QString& last, const QVariantMap& more) {
            addContact(first, last, QStringLiteral("Friends"), more);
        });
}

TEST_P(ScanWays, FindAgreesWithPlainFind) {
    std::mt19937 rng(7);
    const std::string letters = "abAB\xC3\xA9 ";
    for (int round = 0, rounds = testRounds(4000); round < rounds; ++round) {
        std::string text(rng() % 90, ' ');
        for (char& ch : text)
            ch = letters[rng() % letters.size()];
        std::string needle(1 + rng() % 5, ' ');
        for (char& ch : needle)
            ch = letters[rng() % letters.size()];
        // from runs up to text.size() + 1, one past the end, where std::string_view::find gives
        // npos; the needle is 1 to 5 bytes, never empty, and the bytes above 0x7F are drawn one at
        // a time, so texts also hold partial sequences.
        const size_t from = rng() % (text.size() + 2);
        ASSERT_EQ(TextSearch::find(text, from, needle), std::string_view(text).find(needle, from))
            << text << " / " << needle << " from " << from;
    }
}

// Bytes that differ from a letter only in the case bit ('@' and '`',
// '[' and '{') must not be taken for letters.
TEST_P(ScanWays, FindIgnoringCaseAgreesWithFindInTheLowerCase) {
    std::mt19937 rng(11);
    const std::string letters = "abzAZ@`[{ 1\xC3\x89\xA9";
    const std::string needleBytes = "abz@`[{ 1\xC3\xA9";
    for (int round = 0, rounds = testRounds(4000); round < rounds; ++round) {
        std::string text(rng() % 90, ' ');
        for (char& ch : text)
            ch = letters[rng() % letters.size()];
        std::string needle(1 + rng() % 5, ' ');
        for (char& ch : needle)
            ch = needleBytes[rng() % needleBytes.size()];
        // Only A to Z are lowered and the needle holds no capitals, so the reference is ASCII
        // case-insensitive find; '@', '`', '[', '{' and bytes above 0x7F must match only as
        // themselves.
        std::string lower = text;
        for (char& ch : lower)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch + ('a' - 'A'));
        const size_t from = rng() % (text.size() + 2);
        ASSERT_EQ(TextSearch::findIgnoringCase(text, from, needle),
                  std::string_view(lower).find(needle, from))
            << text << " / " << needle << " from " << from;
    }
}

// Two-thread runs exist for the portable and AVX2 paths only.
const ScanWay kScanWays[] = {
    {"portable", TextSearch::Path::Portable, false},
    {"sse2", TextSearch::Path::Sse2, false},
    {"avx2", TextSearch::Path::Avx2, false},
    {"portable_two_threads", TextSearch::Path::Portable, true},
    {"avx2_two_threads", TextSearch::Path::Avx2, true},
};

INSTANTIATE_TEST_SUITE_P(Engine, ScanWays, ::testing::ValuesIn(kScanWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A search large enough to be split over two threads finds the same rows
// where no second thread can be started.
TEST_F(EngineFixture, SplitSearchFindsTheSameWhereNoThreadCanBeStarted) {
    // Only i = 0, 3, …, 297 get Nuñez, 100 of 300 rows, which is the count asserted for "nu".
    for (int i = 0; i < 300; ++i)
        addContact(QStringLiteral("Anna %1").arg(i),
                   i % 3 ? QStringLiteral("Brown") : QStringLiteral("Nuñez"));
    RowCache& cache = db.rowCache(QStringLiteral("_contacts"));
    // Every field index of the table is searched.
    std::vector<int> fields(size_t(cache.info().fields.size()));
    for (size_t f = 0; f < fields.size(); ++f)
        fields[f] = int(f);
    const std::vector<std::uint8_t> expected = cache.containsAny(fields, "nu", false);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), 1), 100);
    cache.containsAny(fields, "zz", false); // the next search is not narrowed from this one

    // The threshold is saved, set to 0 so this search splits, and restored afterwards.
    const size_t splitFrom = RowCache::splitScanFrom();
    RowCache::setSplitScanFrom(0);
    // The lambda compares the flags, row for row, with those of the earlier run.
    const int status = exitStatusWithoutThreads(
        [&] { return cache.containsAny(fields, "nu", false) == expected; });
    RowCache::setSplitScanFrom(splitFrom);
    EXPECT_EQ(status, 0);
}

// The fold of UTF-8 text read one code point at a time agrees with the
// fold of the same text as a QString, for every code point.
TEST(TextFoldTest, Utf8FoldAgreesWithQString) {
    // Covers 1 to 0x10FFFF, skipping the surrogate range D800 to DFFF, which has no valid UTF-8
    // form on its own.
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const QString text = QString::fromUcs4(&c, 1);
        const std::string utf8 = text.toStdString();
        ASSERT_EQ(TextFold::folded(std::string_view(utf8)), TextFold::folded(text))
            << std::hex << unsigned(c);
    }
    // Malformed UTF-8 must fold the same as the QString that QString::fromUtf8 decodes from it.
    const std::string broken = "a\xC3(\xFF";
    EXPECT_EQ(TextFold::folded(std::string_view(broken)),
              TextFold::folded(QString::fromUtf8(broken.data(), qsizetype(broken.size()))));
}

} // namespace
