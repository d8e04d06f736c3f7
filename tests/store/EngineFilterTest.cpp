/*
 * Checks which contacts a TableCursor lists once filter text is applied, and how it reacts to bad
 * filters. A parameterised suite adds six contacts, applies each case's filter and case option,
 * and compares the first names listed in ParNom order with the expected string. Other tests check
 * three things: malformed and deeply nested filters throw DbError and keep the previous filter; a
 * filtered cursor reflects rows posted by another cursor; and random filter texts, each paired
 * with a predicate over plain row values, list exactly the rows that predicate accepts.
 */
#include "EngineFixture.h"

#include "store/DbError.h"

#include <functional>
#include <random>

using namespace adrelo;

namespace {

// One row of kCases. The name also becomes the test's name through the lambda at the
// instantiation, so each name must be unique.
struct FilterCase {
    const char* name;
    const char* filter;
    bool caseInsensitive;
    const char* expected; // first names in ParNom order, joined by ","
};

class FilterLanguage : public EngineFixture, public ::testing::WithParamInterface<FilterCase> {
protected:
    // The base SetUp must run first, because addContact writes through the database it prepares.
    // The rows cover several cases: apostrophes in a last name and a group, non-ASCII letters with
    // distinct capitals, an underscore in a first name, and groups "Work" and "work" that differ
    // only in case. Notes, PersonalEmail1 and PersonalWebpage are each set on a single row and
    // left unset on the others.
    void SetUp() override {
        EngineFixture::SetUp();
        addContact(QStringLiteral("Sean"), QStringLiteral("O'Brien"), QStringLiteral("O'Neil"));
        addContact(QStringLiteral("Hans"), QStringLiteral("Müller"), QStringLiteral("Work"),
                   {{QStringLiteral("PersonalEmail1"), QStringLiteral("hans@example.org")}});
        addContact(QStringLiteral("émile"), QStringLiteral("Zola"), QStringLiteral("work"));
        addContact(QStringLiteral("änne"), QStringLiteral("Berg"), QStringLiteral("Friends"),
                   {{QStringLiteral("Notes"), QStringLiteral("likes tea")}});
        addContact(QStringLiteral("a_c"), QStringLiteral("Under"), QStringLiteral("Friends"));
        addContact(QStringLiteral("abc"), QStringLiteral("Plain"), QStringLiteral("Friends"),
                   {{QStringLiteral("PersonalWebpage"), QStringLiteral("www.abc.test")}});
    }
};

TEST_P(FilterLanguage, ListsTheRowsThatPass) {
    const FilterCase& c = GetParam();
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    table.setFilter(QString::fromUtf8(c.filter));
    table.setCaseInsensitive(c.caseInsensitive);
    table.setFiltered(true);
    // An expected string of "" stands for no rows at all, since joining an empty list gives an
    // empty string. Streaming the filter labels the failing case.
    EXPECT_EQ(firstNames(table).join(u','), QString::fromUtf8(c.expected)) << c.filter;
}

// A doubled apostrophe inside quotes stands for one. Each expected list follows the ParNom order,
// not the order of first names: 'a%' gives "abc,a_c". Unset fields act as null, so "Notes <> 'x'"
// lists only änne, while "Not Notes = 'likes tea'" keeps the five rows whose Notes is null. 'a_c%'
// does not match abc, so the underscore is no wildcard.
const FilterCase kCases[] = {
    {"apostrophe_equal", "Lastname='O''Brien'", false, "Sean"},
    {"apostrophe_group", "CategorieName='O''Neil'", true, "Sean"},
    {"apostrophe_like", "Lastname Like '%o''b%'", true, "Sean"},
    {"unicode_case_like", "Firstname Like '%ÄNNE%'", true, "änne"},
    {"unicode_case_equal", "Lastname='MÜLLER'", true, "Hans"},
    {"case_counts_without_option", "Lastname='MÜLLER'", false, ""},
    {"accented_capital", "Firstname Like '%ÉMILE%'", true, "émile"},
    {"underscore_is_literal", "Firstname Like 'a_c%'", false, "a_c"},
    {"percent_prefix", "Firstname Like 'a%'", false, "abc,a_c"},
    {"percent_suffix", "Lastname Like '%er'", true, "Hans,a_c"},
    {"percent_alone_skips_nulls", "Notes Like '%'", false, "änne"},
    {"null_never_matches_not_equal", "Notes <> 'x'", false, "änne"},
    {"empty_contains_skips_nulls", "PersonalEmail1 Like '%%'", true, "Hans"},
    {"field_name_any_case", "personalwebPAGE Like '%ABC%'", true, "abc"},
    {"groups_differing_in_case", "CategorieName='work'", true, "Hans,émile"},
    {"and_or_parentheses",
     "CategorieName='Friends' And (Firstname Like '%b%' or Lastname Like '%er%')", true,
     "änne,abc,a_c"},
    {"or_of_likes_across_fields", "(Firstname Like '%org%' or PersonalEmail1 Like '%ORG%')", true,
     "Hans"},
    {"not", "Not CategorieName='Friends'", true, "Hans,Sean,émile"},
    {"empty_contains_across_fields_skips_nulls", "(Notes Like '%%' or PersonalWebpage Like '%%')",
     true, "änne,abc"},
    {"search_before_group",
     "(Firstname Like '%e%' or Lastname Like '%e%') And CategorieName='WORK'", true, "Hans,émile"},
    {"group_not_search",
     "CategorieName='friends' And Not (Firstname Like '%b%' or Lastname Like '%b%')", true, "a_c"},
    {"equal_empty_skips_nulls", "Notes = ''", false, ""},
    {"not_equal_any_case_skips_nulls", "Notes <> 'LIKES TEA'", true, ""},
    {"not_of_equal_keeps_nulls", "Not Notes = 'likes tea'", false, "Hans,Sean,abc,a_c,émile"},
    {"or_of_equals", "CategorieName='work' or Lastname='zola'", true, "Hans,émile"},
    {"equal_heeds_accents", "Lastname='MULLER'", true, ""},
    {"equal_folds_case", "Lastname='müLLER'", true, "Hans"},
    {"group_and_not_equal", "CategorieName='friends' And Firstname<>'ABC'", true, "änne,a_c"},
    {"two_exclusions", "Firstname <> 'abc' And Not Lastname = 'Berg'", false,
     "Hans,Sean,a_c,émile"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterLanguage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A valid filter is in place before the bad texts are tried, so each refusal can be seen to leave
// both filter() and the listed rows unchanged. The bad texts are an unclosed quote, a missing
// operator, an unclosed parenthesis, an unknown field and a missing value.
TEST_F(EngineFixture, MalformedFilterIsRefusedAndTheCursorStaysAsItWas) {
    addContact(QStringLiteral("Ann"), QStringLiteral("A"));
    addContact(QStringLiteral("Bob"), QStringLiteral("B"));
    table.setTableName(QStringLiteral("_contacts"));
    table.open();
    table.setFilter(QStringLiteral("Firstname='Bob'"));
    table.setFiltered(true);
    for (const char* bad :
         {"Firstname='Bob", "Firstname 'Bob'", "(Firstname='Bob'", "Nosuch='x'", "Firstname="}) {
        try {
            table.setFilter(QString::fromUtf8(bad));
            // ADD_FAILURE is not fatal, so the loop still checks the remaining texts and the state
            // after an accepted one.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(table.filter(), QStringLiteral("Firstname='Bob'"));
        EXPECT_EQ(firstNames(table), QStringList{QStringLiteral("Bob")});
    }
}

// Here filtering is switched on before the filter is set, the reverse of the parameterised test.
TEST_F(EngineFixture, GroupAndSearchFiltersSeeLaterWrites) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Abel"), QStringLiteral("Friends"));
    addContact(QStringLiteral("Bob"), QStringLiteral("Brook"), QStringLiteral("Work"));
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    table.setCaseInsensitive(true);
    table.setFiltered(true);
    table.setFilter(QStringLiteral(
        "CategorieName='Friends' And (Firstname Like '%zz%' or Lastname Like '%zz%')"));
    EXPECT_TRUE(firstNames(table).isEmpty());

    TableCursor other(db);
    other.setTableName(QStringLiteral("_contacts"));
    other.open();
    // Asserting stops the test before edit() could change some other row.
    ASSERT_TRUE(other.locate(QStringLiteral("Firstname"), QStringLiteral("Bob"), false));
    other.edit();
    other.setValue(QStringLiteral("Lastname"), QStringLiteral("Buzz"));
    other.setValue(QStringLiteral("CategorieName"), QStringLiteral("friends"));
    // After this post, Bob matches both halves of the filter: "friends" equals 'Friends' when case
    // is ignored, and "Buzz" contains "zz". The table cursor is not reopened, yet it must list
    // Bob.
    other.post();
    EXPECT_EQ(firstNames(table), QStringList{QStringLiteral("Bob")});

    // Bob has left Work and Ann was always in Friends, so no row remains.
    table.setFilter(QStringLiteral("CategorieName='Work'"));
    EXPECT_TRUE(firstNames(table).isEmpty());
}

TEST_F(EngineFixture, ErrorTextNamesTheProblem) {
    table.setTableName(QStringLiteral("_contacts"));
    table.open();
    try {
        table.setFilter(QStringLiteral("Nosuch='x'"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nosuch"))) << e.what();
    }
}

// The filter is built as open repeated levels times, then the comparison, then close repeated
// levels times. For example, "(not " with ")" at 101 levels gives 101 parentheses and 101 nots.
struct NestingCase {
    const char* name;
    const char* open;  // repeated before the comparison
    const char* close; // repeated after it
    int levels;
    bool accepted;
};

class FilterNesting : public EngineFixture, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(FilterNesting, DeepNestingIsRefusedWithTheParsersError) {
    const NestingCase& c = GetParam();
    addContact(QStringLiteral("Ann"), QStringLiteral("A"));
    table.setTableName(QStringLiteral("_contacts"));
    table.open();
    const QString text = QString::fromUtf8(c.open).repeated(c.levels) +
                         QStringLiteral("Firstname='Ann'") +
                         QString::fromUtf8(c.close).repeated(c.levels);
    if (c.accepted) {
        table.setFilter(text);
        table.setFiltered(true);
        EXPECT_EQ(firstNames(table), QStringList{QStringLiteral("Ann")});
        return;
    }
    try {
        table.setFilter(text);
        FAIL() << "accepted " << c.levels << " levels";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nested"))) << e.what();
        // The bound keeps the message from echoing the whole filter, which can run to 100000
        // levels.
        EXPECT_LT(e.message().size(), 1000);
    }
    // No filter was set before, so a refused one must leave the filter empty.
    EXPECT_TRUE(table.filter().isEmpty());
}

const NestingCase kNesting[] = {
    {"ParenthesesWithinTheLimit", "(", ")", 150, true},
    {"NotWithinTheLimit", "not not ", "", 75, true},
    {"HundredThousandParentheses", "(", ")", 100000, false},
    {"HundredThousandParenthesesUnclosed", "(", "", 100000, false},
    {"HundredThousandNots", "not ", "", 100000, false},
    {"MixedJustOverTheLimit", "(not ", ")", 101, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, FilterNesting, ::testing::ValuesIn(kNesting),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A random filter over a few fields, and what it gives for one row's values.
struct RandomFilter {
    QString text;
    std::function<bool(const QVariantList& row)> passes;
};

// Filters of equalities, inequalities, Like, Is Null, Not, And and or over
// values that differ in case, accents and nullness: the cursor lists exactly
// the rows for which reading the values as text says the filter holds.
TEST_F(EngineFixture, FiltersAgreeWithReadingEveryValue) {
    // A fixed seed makes every run build the same rows and filters, so a failure repeats.
    std::mt19937 rng(31);
    const QStringList values{QStringLiteral("Work"),   QStringLiteral("work"),
                             QStringLiteral("WÖRK"),   QStringLiteral("wörk"),
                             QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                             QStringLiteral("é"),      QStringLiteral("É"),
                             QStringLiteral("e"),      QStringLiteral("")};
    const QStringList fields{QStringLiteral("Firstname"), QStringLiteral("Lastname"),
                             QStringLiteral("CategorieName"), QStringLiteral("Notes")};
    const auto pick = [&](const QStringList& from) { return from[int(rng() % from.size())]; };
    db.transaction([&] {
        for (int i = 0; i < 200; ++i) {
            QVariantMap more;
            // rng() % 3 is zero about a third of the time, and such rows keep a null Notes. The
            // other three fields are always set, possibly to the empty string.
            if (rng() % 3) more[QStringLiteral("Notes")] = pick(values); // else null
            addContact(pick(values), pick(values), pick(values), more);
        }
    });

    // Builds the filter text and its predicate together, recursing for Not, And and or. Once depth
    // passes 2, only the leaf kinds 0 to 3 are drawn, so nesting stays shallow. The leaf
    // predicates for =, <> and Like fail on null, matching the null rules in kCases.
    const std::function<RandomFilter(int, bool)> make = [&](int depth, bool ci) -> RandomFilter {
        // Case is folded only in the rounds that set the cursor to ignore case.
        const auto key = [ci](const QString& s) { return ci ? s.toCaseFolded() : s; };
        const unsigned kind = depth > 2 ? rng() % 4 : rng() % 7;
        if (kind < 4) {
            const int field = int(rng() % fields.size());
            // Each row vector built below holds the rowid at index 0 and the fields after it.
            const int pos = field + 1; // the rowid comes first
            const QString v = pick(values);
            // None of the values holds an apostrophe, so quoting needs no doubling. An empty value
            // turns the Like into '%%', which holds for any non-null text.
            const QString quoted = QStringLiteral("'") + v + QStringLiteral("'");
            switch (kind) {
            case 0:
                return {fields[field] + QStringLiteral(" = ") + quoted, [=](const QVariantList& r) {
                            return !r[pos].isNull() && key(r[pos].toString()) == key(v);
                        }};
            case 1:
                return {fields[field] + QStringLiteral(" <> ") + quoted,
                        [=](const QVariantList& r) {
                            return !r[pos].isNull() && key(r[pos].toString()) != key(v);
                        }};
            case 2:
                return {fields[field] + QStringLiteral(" Like '%") + v + QStringLiteral("%'"),
                        [=](const QVariantList& r) {
                            return !r[pos].isNull() && key(r[pos].toString()).contains(key(v));
                        }};
            default:
                return {fields[field] + QStringLiteral(" Is Null"),
                        [=](const QVariantList& r) { return r[pos].isNull(); }};
            }
        }
        if (kind == 4) {
            const RandomFilter inner = make(depth + 1, ci);
            return {QStringLiteral("Not (") + inner.text + u')',
                    [=](const QVariantList& r) { return !inner.passes(r); }};
        }
        const bool both = kind == 5;
        std::vector<RandomFilter> kids;
        QStringList texts;
        // Draws two or three children.
        for (int n = 2 + int(rng() % 2); n > 0; --n) {
            kids.push_back(make(depth + 1, ci));
            texts << u'(' + kids.back().text + u')';
        }
        // For And (both true), the first child that fails returns false. For or, the first child
        // that passes returns true. If no child decides the result, the loop ends and returns
        // both.
        return {texts.join(both ? QStringLiteral(" And ") : QStringLiteral(" or ")),
                [=](const QVariantList& r) {
                    for (const RandomFilter& k : kids)
                        if (k.passes(r) != both) return !both;
                    return both;
                }};
    };

    // An unfiltered cursor on the same index reads every row's rowid and the four fields, so the
    // expected ids come out in the same order as the filtered listing.
    TableCursor all(db);
    all.setTableName(QStringLiteral("_contacts"));
    all.open();
    all.setIndexName(QStringLiteral("ParNom"));
    std::vector<QVariantList> rows;
    for (int row = 0; row < all.recordCount(); ++row) {
        QVariantList r{all.rowValue(row, 0)};
        for (const QString& f : fields)
            r << all.rowValue(row, all.fieldIndex(f));
        rows.push_back(r);
    }
    table.setTableName(QStringLiteral("_contacts"));
    table.open();
    table.setIndexName(QStringLiteral("ParNom"));
    table.setFiltered(true);
    for (int round = 0, rounds = testRounds(300); round < rounds; ++round) {
        // Rounds alternate between case-sensitive and case-insensitive filters.
        const bool ci = round % 2;
        const RandomFilter f = make(0, ci);
        table.setCaseInsensitive(ci);
        table.setFilter(f.text);
        QList<int> listed, expected;
        for (int row = 0; row < table.recordCount(); ++row)
            listed << table.rowValue(row, 0).toInt();
        for (const QVariantList& r : rows)
            if (f.passes(r)) expected << r[0].toInt();
        // ASSERT ends the test at the first mismatch, printing the filter and its case mode.
        ASSERT_EQ(listed, expected) << f.text.toStdString() << (ci ? " ignoring case" : "");
    }
}

} // namespace
