/*
 * Exercises TableCursor and Query over the contacts table. Covered are: how posting, inserting and
 * deleting move the current row under a filter and the ParNom index, how writes by statement reach
 * open cursors, and rollback of failed scripts and transactions. Also covered are field width
 * limits, empty text stored as null, how dates are stored and shown, and the ParNom order checked
 * against keys built with TextFold. The Cursor fixture adds four contacts in group A and one in B.
 * It then opens the table sorted on ParNom and filtered to A without regard to case, so the list
 * starts as Ann, Bea, Cid, Dan.
 */
#include "EngineFixture.h"

#include "store/DateValue.h"
#include "store/DbError.h"
#include "store/TextFold.h"

#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <algorithm>
#include <random>

using namespace adrelo;

namespace {

class Cursor : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // First and last names are equal, so ParNom sorting puts these rows in the same order as
        // their first names.
        for (const char* n : {"Ann", "Bea", "Cid", "Dan"})
            addContact(QString::fromLatin1(n), QString::fromLatin1(n), QStringLiteral("A"));
        addContact(QStringLiteral("Eve"), QStringLiteral("Eve"), QStringLiteral("B"));
        table.setTableName(QStringLiteral("_contacts"));
        table.setIndexName(QStringLiteral("ParNom"));
        table.open();
        table.setFilter(QStringLiteral("CategorieName='A'"));
        // Case is ignored in the filter, so a category written as "a" still matches 'A'.
        table.setCaseInsensitive(true);
        table.setFiltered(true);
    }
    QString current() { return table.text(QStringLiteral("Firstname")); }
};

TEST_F(Cursor, PostedRecordThatLeavesTheFilterLeavesTheList) {
    table.moveTo(1);
    ASSERT_EQ(current(), QStringLiteral("Bea"));
    QSignalSpy reset(&table, &TableCursor::rowsReset);
    table.edit();
    table.setValue(QStringLiteral("CategorieName"), QStringLiteral("B"));
    table.post();
    // Moving Bea to B takes her out of the filter, so 4 rows become 3 and Cid moves up to row 1.
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(current(), QStringLiteral("Cid")); // the neighbour took its place
    EXPECT_GE(reset.count(), 1);
}

TEST_F(Cursor, PostedRecordThatStaysKeepsTheCursorOnIt) {
    table.moveTo(0);
    table.edit();
    table.setValue(QStringLiteral("Lastname"), QStringLiteral("Zed"));
    table.post();
    EXPECT_EQ(current(), QStringLiteral("Ann"));
    // Ann's last name is now Zed, so she sorts to row 3 of 4 and the cursor moves with her.
    EXPECT_EQ(table.currentRow(), 3); // re-sorted to the end
}

TEST_F(Cursor, InsertedRecordBecomesCurrent) {
    table.insert();
    table.setValue(QStringLiteral("Firstname"), QStringLiteral("Bob"));
    table.setValue(QStringLiteral("Lastname"), QStringLiteral("Bob"));
    // The lower-case "a" still passes the filter, so the new row shows and the count goes from 4
    // to 5.
    table.setValue(QStringLiteral("CategorieName"), QStringLiteral("a"));
    table.post();
    EXPECT_EQ(table.recordCount(), 5);
    EXPECT_EQ(current(), QStringLiteral("Bob"));
    EXPECT_EQ(table.state(), CursorState::Browse);
}

TEST_F(Cursor, DeleteMovesToTheNextRowOrTheLast) {
    table.moveTo(1);
    table.remove();
    EXPECT_EQ(current(), QStringLiteral("Cid"));
    // After Bea goes, last is Dan. Removing the last row moves back to Cid, leaving Ann and Cid, 2
    // rows.
    table.last();
    table.remove();
    EXPECT_EQ(current(), QStringLiteral("Cid"));
    EXPECT_EQ(table.recordCount(), 2);
}

TEST_F(Cursor, CancelDiscardsTheBuffer) {
    table.edit();
    table.setValue(QStringLiteral("Firstname"), QStringLiteral("Changed"));
    // An edit shows before it is posted, and cancel puts back the stored value.
    EXPECT_EQ(current(), QStringLiteral("Changed"));
    table.cancel();
    EXPECT_EQ(current(), QStringLiteral("Ann"));
    table.insert();
    table.cancel();
    EXPECT_EQ(table.recordCount(), 4);
}

TEST_F(Cursor, WritesByStatementsAreSeenByOpenCursors) {
    QSignalSpy reset(&table, &TableCursor::rowsReset);
    query.setText(
        QStringLiteral("update _contacts set CategorieName=:Name where CategorieName=:Val;"));
    // Parameter names match without regard to case: "name" fills :Name and "VAL" fills :Val. Eve
    // moves from B into A, so the filtered list grows to 5.
    query.setParam(QStringLiteral("name"), QStringLiteral("A"));
    query.setParam(QStringLiteral("VAL"), QStringLiteral("B"));
    query.execute();
    EXPECT_EQ(table.recordCount(), 5);
    EXPECT_GE(reset.count(), 1);
}

TEST_F(Cursor, FailedScriptLeavesTheDataAsItWas) {
    // The first insert succeeds, but the second names a missing table. The whole script is undone,
    // so no group remains.
    query.setText(QStringLiteral("insert into _categories (Name,Business) values ('X','1');"
                                 "insert into _nosuch (Name) values ('Y')"));
    EXPECT_THROW(query.execute(), DbError);
    EXPECT_TRUE(table.isActive());
    TableCursor groups(db);
    groups.setTableName(QStringLiteral("_categories"));
    groups.open();
    EXPECT_EQ(groups.recordCount(), 0);
}

TEST_F(Cursor, WritesInsideATransactionAreKeptTogetherOrNotAtAll) {
    const auto rename = [this](const QString& to) {
        query.setText(
            QStringLiteral("update _contacts set CategorieName=:Name where CategorieName='A'"));
        query.setParam(QStringLiteral("Name"), to);
        query.execute();
    };
    // The rename and the delete-all both run before the throw. All of it is undone, so the 4 rows
    // are back in A.
    EXPECT_THROW(db.transaction([&] {
        rename(QStringLiteral("C"));
        query.setText(QStringLiteral("DELETE from _contacts *"));
        query.execute();
        throw DbError(QStringLiteral("stop"));
    }),
                 DbError);
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_EQ(table.text(QStringLiteral("CategorieName")), QStringLiteral("A"));

    QSignalSpy reset(&table, &TableCursor::rowsReset);
    db.transaction([&] { rename(QStringLiteral("a")); });
    EXPECT_EQ(table.recordCount(), 4); // the filter ignores case
    EXPECT_EQ(table.text(QStringLiteral("CategorieName")), QStringLiteral("a"));
    EXPECT_GE(reset.count(), 1);
}

TEST_F(Cursor, TextLongerThanItsFieldIsRefused) {
    // Field names match without regard to case here too. Notes reports width 0, while PersonalZip
    // takes 10 characters but not 11.
    EXPECT_EQ(table.fieldWidth(QStringLiteral("firstname")), 100);
    EXPECT_EQ(table.fieldWidth(QStringLiteral("Notes")), 0);
    table.edit();
    EXPECT_THROW(table.setValue(QStringLiteral("PersonalZip"), QString(11, u'9')), DbError);
    table.setValue(QStringLiteral("PersonalZip"), QString(10, u'9'));
    table.post();
    query.setText(QStringLiteral("update _contacts set PersonalZip=:Zip"));
    query.setParam(QStringLiteral("Zip"), QString(11, u'9'));
    // The limit also holds for statements; the failed update leaves the posted ten nines in place.
    EXPECT_THROW(query.execute(), DbError);
    EXPECT_EQ(table.text(QStringLiteral("PersonalZip")), QString(10, u'9'));
}

TEST_F(Cursor, FieldNamesIgnoreCase) {
    table.edit();
    table.setValue(QStringLiteral("PersonalWebPage"), QStringLiteral("www.example.org"));
    table.post();
    EXPECT_EQ(table.text(QStringLiteral("PERSONALWEBPAGE")), QStringLiteral("www.example.org"));
    EXPECT_THROW(table.value(QStringLiteral("Nosuch")), DbError);
}

TEST_F(Cursor, EmptyTextIsStoredAsNull) {
    table.edit();
    // A null QString and an empty literal both end up stored as null.
    table.setValue(QStringLiteral("PersonalCity"), QString());
    table.setValue(QStringLiteral("BusinessCity"), QStringLiteral(""));
    table.post();
    EXPECT_TRUE(table.isNull(QStringLiteral("PersonalCity")));
    EXPECT_TRUE(table.isNull(QStringLiteral("BusinessCity")));
}

TEST_F(Cursor, LocateFindsTheFirstPrefixWithCaseCounting) {
    TableCursor groups(db);
    // Workshop is added before Work. With the last argument true, a prefix counts as a match, so
    // the first row in table order that starts with "Work" is found.
    query.setText(QStringLiteral("insert into _categories (Name,Business) values ('Workshop','1');"
                                 "insert into _categories (Name,Business) values ('Work','0')"));
    query.execute();
    groups.setTableName(QStringLiteral("_categories"));
    groups.open();
    ASSERT_TRUE(groups.locate(QStringLiteral("Name"), QStringLiteral("Work"), true));
    EXPECT_EQ(groups.text(QStringLiteral("Name")), QStringLiteral("Workshop"));
    EXPECT_TRUE(groups.asBoolean(QStringLiteral("Business")));
    // The prefix must match in case, so "work" finds nothing.
    EXPECT_FALSE(groups.locate(QStringLiteral("Name"), QStringLiteral("work"), true));
}

TEST_F(Cursor, SettingsSurviveCloseAndOpen) {
    // Filter and index name stay set through a close and a reopen: the filtered count is still 4
    // and the index is still ParNom.
    table.close();
    table.open();
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_EQ(table.indexName(), QStringLiteral("ParNom"));
}

TEST_F(EngineFixture, ParNomSortsIgnoringCaseAndAccents) {
    addContact(QStringLiteral("x"), QStringLiteral("zed"));
    addContact(QStringLiteral("y"), QStringLiteral("Émile"));
    addContact(QStringLiteral("z"), QStringLiteral("adams"));
    addContact(QStringLiteral("w"), QStringLiteral("Bloggs"));
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    // The order is adams, Bloggs, Émile, zed: lower case does not put "adams" last, and É sorts
    // with E.
    EXPECT_EQ(firstNames(table).join(u','), QStringLiteral("z,w,y,x"));
}

// A date alone shows as a short date with a four-digit year; a time of day,
// when there is one, with it.
TEST_F(EngineFixture, DatesShowAsShortDatesAndTimesOnlyWhereStored) {
    // The default locale is saved and put back at the end, since setDefault changes it for the
    // whole process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate day(1990, 5, 17);
    addContact(QStringLiteral("d"), QStringLiteral("Day"), QStringLiteral("Friends"),
               {{QStringLiteral("Birthday"), DateValue::fromDate(day)}});
    addContact(QStringLiteral("t"), QStringLiteral("Time"), QStringLiteral("Friends"),
               {{QStringLiteral("Birthday"), DateValue::fromDate(day) + 0.5}});
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    const int pos = table.fieldIndex(QStringLiteral("Birthday"));
    EXPECT_EQ(table.rowText(0, pos), QStringLiteral("5/17/1990"));
    // Only the first 15 characters are compared, which leaves out how the locale writes the AM or
    // PM part.
    EXPECT_EQ(table.rowText(1, pos).left(15), QStringLiteral("5/17/1990 12:00"));
    QLocale::setDefault(before);
}

// A birthday without a year is the text "--MM-DD" in the file, shows as
// the locale's day and month, and reads back as that day in kNoYear; a
// dated birthday next to it is the number it always was.
TEST_F(EngineFixture, BirthdayWithoutYearIsStoredAsMonthAndDay) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Each case gives the value written, the text found in the file, and the text shown. Dated
    // birthdays, even far back ones, are stored as numbers; birthdays without a year are stored as
    // "--MM-DD" text.
    const struct {
        QVariant given;
        const char* stored;
        const char* shown;
    } cases[] = {
        {QDate(DateValue::kNoYear, 11, 2), "--11-02", "11/2"},
        {DateValue::fromMonthDay(2, 29), "--02-29", "2/29"},
        {QDate(1990, 5, 17), "33010", "5/17/1990"},
        {QDate(1604, 11, 2), "-107804", "11/2/1604"},
    };
    for (const auto& c : cases) {
        addContact(QString::fromLatin1(c.stored), QStringLiteral("Day"), QStringLiteral("Friends"),
                   {{QStringLiteral("Birthday"), c.given}});
        // CAST to TEXT shows the stored form, whether the file holds text or a number.
        query.setText(QStringLiteral("select CAST(Birthday AS TEXT) AS Stored from _contacts where "
                                     "Firstname = :first"));
        query.setParam(QStringLiteral("first"), QString::fromLatin1(c.stored));
        query.open();
        EXPECT_EQ(query.fieldText(QStringLiteral("Stored")), QString::fromLatin1(c.stored));
        query.close();
    }
    table.setTableName(QStringLiteral("_contacts"));
    table.open();
    const int pos = table.fieldIndex(QStringLiteral("Birthday"));
    for (const auto& c : cases) {
        // With false, locate needs the whole first name to match, because the case names "--11-02"
        // and "33010" share no prefix problems only when matched exactly.
        ASSERT_TRUE(
            table.locate(QStringLiteral("Firstname"), QString::fromLatin1(c.stored), false));
        EXPECT_EQ(table.text(QStringLiteral("Birthday")), QString::fromLatin1(c.shown)) << c.stored;
        EXPECT_EQ(table.rowText(table.currentRow(), pos), QString::fromLatin1(c.shown)) << c.stored;
        const double value = table.asDateTime(QStringLiteral("Birthday"));
        // fromMonthDay gives a number, not a QDate, so that case is turned into a date before it
        // is compared.
        const QDate given = c.given.typeId() == QMetaType::QDate
                                ? c.given.toDate()
                                : DateValue::toDate(c.given.toDouble());
        EXPECT_EQ(DateValue::toDate(value), given) << c.stored;
        // isMonthDay must be true for exactly the two cases given without a year.
        EXPECT_EQ(DateValue::isMonthDay(value), given.year() == DateValue::kNoYear) << c.stored;
    }
    QLocale::setDefault(before);
}

TEST(DateValue, ShortFormatsLoseTheirYearForADayWithoutOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "M/d"},      {"dd.MM.yyyy", "dd.MM"},         {"yyyy-MM-dd", "MM-dd"},
        {"yy. M. d.", "M. d."}, {"d 'yy' MMM yy", "d 'yy' MMM"}, {"dd/MM/yyyy", "dd/MM"}};
    // The year and the separator next to it are dropped, while the quoted literal 'yy' stays. With
    // German short dates, 2 November without a year shows as "02.11".
    for (const auto& [format, shortened] : cases)
        EXPECT_EQ(DateValue::withoutYear(QString::fromLatin1(format)),
                  QString::fromLatin1(shortened))
            << format;
    EXPECT_EQ(DateValue::shortText(QDate(DateValue::kNoYear, 11, 2), QLocale(QLocale::German)),
              QStringLiteral("02.11"));
}

TEST(DateValue, ShortFormatsGetFourDigitYears) {
    const std::pair<const char*, const char*> cases[] = {{"M/d/yy", "M/d/yyyy"},
                                                         {"dd.MM.yy", "dd.MM.yyyy"},
                                                         {"yy/MM/dd", "yyyy/MM/dd"},
                                                         {"dd/MM/yyyy", "dd/MM/yyyy"},
                                                         {"d 'yy' MMM yy", "d 'yy' MMM yyyy"},
                                                         {"M/d/yy h:mm AP", "M/d/yyyy h:mm AP"},
                                                         {"y", "y"}};
    // Two-digit years become four digits and a four-digit year is left alone. A lone "y" and
    // quoted text are not touched.
    for (const auto& [format, widened] : cases)
        EXPECT_EQ(DateValue::withFullYear(QString::fromLatin1(format)),
                  QString::fromLatin1(widened))
            << format;
    // For each of these languages, the locale's short date must show the full year 1990.
    for (const QLocale::Language language :
         {QLocale::English, QLocale::German, QLocale::French, QLocale::Japanese, QLocale::Dutch}) {
        const QLocale locale(language);
        EXPECT_TRUE(
            DateValue::shortText(QDate(1990, 5, 17), locale).contains(QStringLiteral("1990")))
            << locale.name().toStdString();
    }
}

// Names that agree in their first sixteen bytes, or differ only in case,
// accents or length, and first names that then decide: the order is the
// one of the folded keys, whatever shortcut the sort takes.
TEST_F(EngineFixture, ParNomOrderAgreesWithComparingTheFoldedNames) {
    const QStringList last{QStringLiteral("Andersson"),
                           QStringLiteral("andersson"),
                           QStringLiteral("ANDERSSON"),
                           QStringLiteral("Andersso"),
                           QStringLiteral("Anderssonovich-L"),
                           QStringLiteral("Anderssonovich-Lx"),
                           QStringLiteral("Anderssonovich-Lindqvist"),
                           QStringLiteral("Anderssonovich-Lindqvisz"),
                           QStringLiteral("Ånders"),
                           QStringLiteral("Straße"),
                           QStringLiteral("Strasse"),
                           QString()};
    const QStringList first{QStringLiteral("Eva"),
                            QStringLiteral("eva"),
                            QStringLiteral("Émile"),
                            QStringLiteral("Emile"),
                            QStringLiteral("Evangelina-Maria"),
                            QStringLiteral("Evangelina-Marib"),
                            QStringLiteral("Ab"),
                            QString()};
    // The generator has a fixed seed, so every run adds the same random mix of names, empty ones
    // included.
    std::mt19937 rng(5);
    std::vector<std::pair<QString, QString>> added; // last, first
    for (int i = 0, n = testRounds(160); i < n; ++i) {
        added.emplace_back(last[int(rng() % unsigned(last.size()))],
                           first[int(rng() % unsigned(first.size()))]);
        addContact(added.back().second, added.back().first);
    }
    // Keys compared one column after the other, the case folds deciding
    // between keys equal but for case, and the order of adding last.
    std::vector<std::pair<std::vector<std::string>, size_t>> keyed;
    for (size_t i = 0; i < added.size(); ++i) {
        const auto& [l, f] = added[i];
        keyed.push_back({{TextFold::primaryKey(l), TextFold::primaryKey(f), TextFold::folded(l),
                          TextFold::folded(f)},
                         i});
    }
    // Sorting the pairs compares the key vectors column by column, and ties fall to the index,
    // which gives the expected order.
    std::sort(keyed.begin(), keyed.end());
    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    ASSERT_EQ(size_t(table.recordCount()), added.size());
    const int lastPos = table.fieldIndex(QStringLiteral("Lastname"));
    const int firstPos = table.fieldIndex(QStringLiteral("Firstname"));
    for (int row = 0; row < table.recordCount(); ++row) {
        // Row n of the table must hold the names added at the index found at position n of the
        // sorted keys; the ASSERT stops at the first row that differs.
        const auto& [l, f] = added[keyed[size_t(row)].second];
        ASSERT_EQ(table.rowText(row, lastPos), l) << row;
        ASSERT_EQ(table.rowText(row, firstPos), f) << row;
    }
}

} // namespace
