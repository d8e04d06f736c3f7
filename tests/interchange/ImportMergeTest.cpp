// An import that meets contacts already in the book: those that look alike
// by Find Duplicates' rules are counted and, when asked, merged into them.

#include "InterchangeTestSupport.h"

#include "interchange/ImportMerge.h"
#include "store/UndoJournal.h"

#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

QString fixture(const char* name) {
    return testSourceDir() + QStringLiteral("/tests/interchange/fixtures/") + QLatin1String(name);
}

class ImportMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ada as the file has her; Bob under another name and his number in
        // the national form; Cy with his e-mail in other letter case.
        m_book.db.execute(QStringLiteral(
            "insert into _contacts (Firstname, Lastname, PersonalEmail1) values "
            "('Ada', 'Lovelace', 'ada@example.org');"
            "insert into _contacts (Firstname, Lastname, PersonalPhoneCode, PersonalHomePhone) "
            "values ('Bob', 'Brown', 'UK (+44)', '020 7946 0000');"
            "insert into _contacts (Firstname, Lastname, PersonalEmail1, Notes) values "
            "('Cy', 'Twist', 'cy@example.org', 'Old friend.')"));
    }

    qint64 idOf(const QString& lastname) {
        for (const StoredContact& c : m_book.contacts())
            if (c.record[Field::Lastname] == lastname) return c.id;
        return 0;
    }

    ImportPlan plan() { return ContactImport::plan(m_book.db, {fixture("look-alikes.vcf")}); }

    FreshBook m_book;
};

TEST_F(ImportMergeTest, CountsWhatLooksLikeAContactAlreadyHere) {
    const ImportPlan p = plan();
    // The exact duplicate is skipped as before; it has nothing to merge.
    EXPECT_EQ(p.duplicates, 1);
    const ImportMatches matches = ImportMerge::find(m_book.db, p.contacts);
    struct Row {
        const char* incoming;
        QString into; // last name of the book's contact; empty: none
    };
    const QList<Row> table{
        {"Browne", QStringLiteral("Brown")},      // the same phone, other form
        {"Twist-Jones", QStringLiteral("Twist")}, // the same e-mail, other case
        {"Unknown", QString()},                   // no match
    };
    ASSERT_EQ(p.contacts.size(), table.size());
    ASSERT_EQ(matches.into.size(), table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_EQ(p.contacts[i][Field::Lastname], QString::fromUtf8(table[i].incoming));
        EXPECT_EQ(matches.into[i], table[i].into.isEmpty() ? 0 : idOf(table[i].into))
            << table[i].incoming;
    }
    EXPECT_EQ(matches.count(), 2);
    EXPECT_EQ(matches.text(), QStringLiteral("2 look like contacts already here"));
}

TEST_F(ImportMergeTest, MergesIntoTheBooksContactsAsOneUndoStep) {
    const QList<StoredContact> before = m_book.contacts();
    const qint64 bob = idOf(QStringLiteral("Brown"));
    const qint64 cy = idOf(QStringLiteral("Twist"));
    const ImportPlan p = plan();
    ASSERT_TRUE(ImportMerge::write(m_book.db, p, ImportMerge::find(m_book.db, p.contacts)));

    const QList<StoredContact> after = m_book.contacts();
    ASSERT_EQ(after.size(), 4); // Ada, Bob and Cy as they were merged, and Dee
    EXPECT_EQ(idOf(QStringLiteral("Unknown")) > 0, true);
    for (const StoredContact& c : after) {
        if (c.id == bob) {
            // An empty field is filled from the file; the number stays one.
            EXPECT_EQ(c.record[Field::PersonalEmail1], QStringLiteral("robert@example.net"));
            EXPECT_EQ(c.record[Field::PersonalHomePhone], QStringLiteral("020 7946 0000"));
        } else if (c.id == cy) {
            EXPECT_EQ(c.record[Field::PersonalEmail1], QStringLiteral("cy@example.org"));
            EXPECT_TRUE(c.record[Field::Notes].contains(QStringLiteral("Old friend.")));
            EXPECT_TRUE(c.record[Field::Notes].contains(QStringLiteral("Met at the fair.")));
        }
    }

    UndoJournal journal(m_book.db);
    EXPECT_EQ(journal.next(UndoJournal::Direction::Undo), QStringLiteral("Import 3 Contacts"));
    journal.apply(UndoJournal::Direction::Undo, false);
    const QList<StoredContact> undone = m_book.contacts();
    ASSERT_EQ(undone.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(fieldsOf(undone[i].record), fieldsOf(before[i].record));
}

TEST_F(ImportMergeTest, CancelledWritesNeitherMergesNorAdditions) {
    const QList<StoredContact> before = m_book.contacts();
    const ImportPlan p = plan();
    EXPECT_FALSE(ImportMerge::write(m_book.db, p, ImportMerge::find(m_book.db, p.contacts),
                                    [](int, int) { return false; }));
    const QList<StoredContact> after = m_book.contacts();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(fieldsOf(after[i].record), fieldsOf(before[i].record));
}

} // namespace
