/*
 * Unit tests for Anniversaries: ages from a birthday and a current date, given as QDate or as
 * DateValue doubles; which birthdays fall within N days of today, and the wording of their lines;
 * birthdays without a year, null birthdays and 29 February birthdays; the order of the lines; and
 * the locale's day and month names. Most tests are QTest data tables, each row one case run
 * through the matching test slot.
 */
#include "reminders/Anniversaries.h"

#include "store/DateValue.h"

#include <QTest>

using namespace adrelo;

namespace {

// A fixed UK English locale keeps the weekday and month names in the expected texts independent of
// the machine's locale.
const QLocale kEnglish(QLocale::English, QLocale::UnitedKingdom);

// Turns a QDate into the numeric form the rows hold, as stored birthdays are.
Anniversaries::Row row(const QString& first, const QString& last, const QDate& birthday) {
    return {first, last, DateValue::fromDate(birthday)};
}

QDate d(int y, int m, int day) {
    return QDate(y, m, day);
}

} // namespace

class AnniversariesTest : public QObject {
    Q_OBJECT

private slots:
    void calculateAge_data() {
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QDate>("current");
        QTest::addColumn<int>("age");
        QTest::newRow("born that very day") << d(2013, 5, 10) << d(2013, 5, 10) << 0;
        QTest::newRow("on the birthday") << d(1980, 5, 10) << d(2013, 5, 10) << 33;
        // The age rises only once month and day are both reached: 9 May 2013 is one day short of
        // 33, so 32.
        QTest::newRow("day before, same month") << d(1980, 5, 10) << d(2013, 5, 9) << 32;
        QTest::newRow("month before") << d(1980, 5, 10) << d(2013, 4, 30) << 32;
        QTest::newRow("after, earlier day of later month") << d(1980, 5, 10) << d(2013, 6, 1) << 33;
        // A birthday after the current date gives a negative age, 2025 minus 2030.
        QTest::newRow("born after the current year") << d(2030, 5, 10) << d(2025, 5, 10) << -5;
        // In a common year a 29 February birthday counts as reached only on 1 March: on 28
        // February 2025 the age is still 24.
        QTest::newRow("29 February on 28 February") << d(2000, 2, 29) << d(2025, 2, 28) << 24;
        QTest::newRow("29 February on 1 March") << d(2000, 2, 29) << d(2025, 3, 1) << 25;
    }
    void calculateAge() {
        QFETCH(QDate, birthday);
        QFETCH(QDate, current);
        QFETCH(int, age);
        QCOMPARE(Anniversaries::CalculateAge(birthday, current), age);
        // The same cases through the double overload, so both forms must agree.
        QCOMPARE(Anniversaries::CalculateAge(DateValue::fromDate(birthday),
                                             DateValue::fromDate(current)),
                 age);
    }

    void calculateAgeIgnoresTimeOfDay() {
        // The fractions are times of day: an evening birthday against a morning date still gives
        // 33, so only whole days count.
        const double birthday = DateValue::fromDate(d(1980, 5, 10)) + 0.75;
        const double current = DateValue::fromDate(d(2013, 5, 10)) + 0.25;
        QCOMPARE(Anniversaries::CalculateAge(birthday, current), 33);
    }

    // Empty expectation: the contact is not listed.
    void selection_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("expected");

        const QDate mar25 = d(2025, 3, 25);
        // The window runs from today through today plus days, both ends included: from 25 March
        // with 7, 1 April is listed and 2 April is not, and yesterday's birthday lies a year
        // ahead.
        QTest::newRow("25 Mar: today, 0 days")
            << mar25 << 7 << d(1990, 3, 25)
            << "Ann Lee Birthday (35 years)  is in 0 days - on Tuesday 25 of March 2025";
        QTest::newRow("25 Mar: 31 Mar") << mar25 << 7 << d(1990, 3, 31)
                                        << "Ann Lee Birthday (35 years)  is in 6 days - on "
                                           "Monday 31 of March 2025";
        QTest::newRow("25 Mar: 1 Apr, 7 days")
            << mar25 << 7 << d(1990, 4, 1)
            << "Ann Lee Birthday (35 years)  is in 7 days - on Tuesday 1 of April 2025";
        QTest::newRow("25 Mar: 2 Apr is 8 days away") << mar25 << 7 << d(1990, 4, 2) << "";
        QTest::newRow("25 Mar: yesterday") << mar25 << 7 << d(1990, 3, 24) << "";

        const QDate feb28 = d(2025, 2, 28);
        QTest::newRow("28 Feb: 5 Mar") << feb28 << 7 << d(1990, 3, 5)
                                       << "Ann Lee Birthday (35 years)  is in 5 days - on "
                                          "Wednesday 5 of March 2025";
        // Days are counted on the calendar: February 2025 has 28 days, so 7 March is exactly 7
        // days after 28 February.
        QTest::newRow("28 Feb: 7 Mar, real month length")
            << feb28 << 7 << d(1990, 3, 7)
            << "Ann Lee Birthday (35 years)  is in 7 days - on Friday 7 of March 2025";
        QTest::newRow("28 Feb: 8 Mar") << feb28 << 7 << d(1990, 3, 8) << "";
        // In a common year a 29 February birthday falls on 28 February, and the age is that of
        // this year's birthday, 2025 minus 2000.
        QTest::newRow("29 Feb falls on 28 Feb without a leap day")
            << feb28 << 7 << d(2000, 2, 29)
            << "Ann Lee Birthday (25 years)  is in 0 days - on Friday 28 of February 2025";
        QTest::newRow("29 Feb, three days ahead in a common year")
            << d(2027, 2, 25) << 3 << d(1996, 2, 29)
            << "Ann Lee Birthday (31 years)  is in 3 days - on Sunday 28 of February 2027";
        QTest::newRow("29 Feb in a leap year stays on the 29th")
            << d(2028, 2, 25) << 4 << d(1996, 2, 29)
            << "Ann Lee Birthday (32 years)  is in 4 days - on Tuesday 29 of February 2028";
        // In a leap year the birthday stays on the 29th, 4 days ahead, so a window of 3 misses it.
        QTest::newRow("29 Feb in a leap year: the 28th is not its day")
            << d(2028, 2, 25) << 3 << d(1996, 2, 29) << "";
        // On 1 March 2025 the celebration on 28 February has passed; the next one is in 2026,
        // beyond 30 days.
        QTest::newRow("29 Feb just passed: next one is a year away")
            << d(2025, 3, 1) << 30 << d(2000, 2, 29) << "";

        const QDate jun1 = d(2025, 6, 1);
        QTest::newRow("1 Jun, N 30: 30 Jun") << jun1 << 30 << d(1980, 6, 30)
                                             << "Ann Lee Birthday (45 years)  is in 29 days - on "
                                                "Monday 30 of June 2025";
        QTest::newRow("1 Jun, N 30: 1 Jul, 30 days")
            << jun1 << 30 << d(1980, 7, 1)
            << "Ann Lee Birthday (45 years)  is in 30 days - on Tuesday 1 of July 2025";
        QTest::newRow("1 Jun, N 30: 2 Jul") << jun1 << 30 << d(1980, 7, 2) << "";
        // May has 31 days, so 30 days from 15 May lands on 14 June and 15 June is out.
        QTest::newRow("15 May, N 30 across 31 days: 14 Jun")
            << d(2025, 5, 15) << 30 << d(1980, 6, 14)
            << "Ann Lee Birthday (45 years)  is in 30 days - on Saturday 14 of June 2025";
        QTest::newRow("15 May, N 30 across 31 days: 15 Jun")
            << d(2025, 5, 15) << 30 << d(1980, 6, 15) << "";
        // Across February 2025, 30 days from 31 January reach 2 March.
        QTest::newRow("31 Jan, N 30 across February: 2 Mar")
            << d(2025, 1, 31) << 30 << d(1980, 3, 2)
            << "Ann Lee Birthday (45 years)  is in 30 days - on Sunday 2 of March 2025";

        const QDate dec28 = d(2025, 12, 28);
        QTest::newRow("28 Dec: 31 Dec") << dec28 << 7 << d(1990, 12, 31)
                                        << "Ann Lee Birthday (35 years)  is in 3 days - on "
                                           "Wednesday 31 of December 2025";
        // Past the year end the birthday moves to next year, and the age is that of the coming
        // birthday: 2026 minus 1990 gives 36.
        QTest::newRow("28 Dec: 2 Jan next year, age of that birthday")
            << dec28 << 7 << d(1990, 1, 2)
            << "Ann Lee Birthday (36 years)  is in 5 days - on Friday 2 of January 2026";
        QTest::newRow("28 Dec: 4 Jan, 7 days")
            << dec28 << 7 << d(1990, 1, 4)
            << "Ann Lee Birthday (36 years)  is in 7 days - on Sunday 4 of January 2026";
        QTest::newRow("28 Dec: 5 Jan") << dec28 << 7 << d(1990, 1, 5) << "";
        QTest::newRow("28 Dec, N 30: 27 Jan, 30 days")
            << dec28 << 30 << d(1990, 1, 27)
            << "Ann Lee Birthday (36 years)  is in 30 days - on Tuesday 27 of January 2026";
        QTest::newRow("28 Dec, N 30: 28 Jan") << dec28 << 30 << d(1990, 1, 28) << "";
        // A count of one is written "1 day", and the window reaches into the next year's 1
        // January.
        QTest::newRow("31 Dec leap year, N 1: 1 Jan")
            << d(2027, 12, 31) << 1 << d(2000, 1, 1)
            << "Ann Lee Birthday (28 years)  is in 1 day - on Saturday 1 of January 2028";

        // A birthday earlier in the current month does not count; its next one is almost a year
        // away.
        QTest::newRow("earlier this month, N 30") << d(2025, 5, 20) << 30 << d(1980, 5, 10) << "";
        QTest::newRow("10 May 1980 in May 2013")
            << d(2013, 5, 3) << 7 << d(1980, 5, 10)
            << "Ann Lee Birthday (33 years)  is in 7 days - on Friday 10 of May 2013";
        QTest::newRow("born today") << mar25 << 7 << mar25
                                    << "Ann Lee Birthday (0 years)  is in 0 days - on Tuesday 25 "
                                       "of March 2025";
        // With 0 days only birthdays falling today qualify.
        QTest::newRow("N 0: only today") << mar25 << 0 << d(1990, 3, 26) << "";
        QTest::newRow("N 1: tomorrow") << mar25 << 1 << d(1990, 3, 26)
                                       << "Ann Lee Birthday (35 years)  is in 1 day - on "
                                          "Wednesday 26 of March 2025";
    }
    void selection() {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QDate, birthday);
        QFETCH(QString, expected);
        const QStringList lines = Anniversaries::upcoming(
            today, days, {row(QStringLiteral("Ann"), QStringLiteral("Lee"), birthday)}, kEnglish);
        // An empty expectation becomes an empty list; otherwise exactly that one line is expected.
        QCOMPARE(lines, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // A birthday without a year is listed as any other, without an age.
    void birthdayWithoutYear_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("expected");
        // The kNoYear marker year means a birthday without a year; its line drops the age part and
        // keeps the two spaces before "is in".
        const int y = DateValue::kNoYear;
        QTest::newRow("today") << d(2025, 11, 2) << 7 << d(y, 11, 2)
                               << "Ann Lee Birthday  is in 0 days - on Sunday 2 of November 2025";
        QTest::newRow("next year")
            << d(2025, 12, 28) << 7 << d(y, 1, 2)
            << "Ann Lee Birthday  is in 5 days - on Friday 2 of January 2026";
        QTest::newRow("29 Feb on the 28th in a common year")
            << d(2025, 2, 25) << 7 << d(y, 2, 29)
            << "Ann Lee Birthday  is in 3 days - on Friday 28 of February 2025";
        QTest::newRow("29 Feb in a leap year")
            << d(2028, 2, 25) << 7 << d(y, 2, 29)
            << "Ann Lee Birthday  is in 4 days - on Tuesday 29 of February 2028";
        QTest::newRow("too far") << d(2025, 11, 2) << 7 << d(y, 11, 10) << "";
        // An early but real year still gets an age, 2025 minus 1604, so only the marker year drops
        // it.
        QTest::newRow("a real year 4 days after")
            << d(2025, 11, 2) << 7 << d(1604, 11, 6)
            << "Ann Lee Birthday (421 years)  is in 4 days - on "
               "Thursday 6 of November 2025";
    }
    // Runs selection's checks on this slot's own rows, which have the same columns.
    void birthdayWithoutYear() { selection(); }

    void nullBirthdayNeverListed() {
        // A default-built date value means no birthday. It is checked from the first of every
        // month with 30 days, so no month can list it.
        const QList<Anniversaries::Row> rows{{QStringLiteral("No"), QStringLiteral("Date"), {}}};
        for (int month = 1; month <= 12; ++month)
            QVERIFY(Anniversaries::upcoming(d(2025, month, 1), 30, rows, kEnglish).isEmpty());
    }

    void timeOfDayOfTheBirthdayIgnored() {
        const QList<Anniversaries::Row> rows{{QStringLiteral("Ann"), QStringLiteral("Lee"),
                                              DateValue::fromDate(d(1990, 3, 26)) + 0.999}};
        QCOMPARE(Anniversaries::upcoming(d(2025, 3, 25), 1, rows, kEnglish),
                 QStringList{QStringLiteral(
                     "Ann Lee Birthday (35 years)  is in 1 day - on Wednesday 26 of March 2025")});
    }

    void linesComeNearestFirstThenInRowOrder() {
        const QList<Anniversaries::Row> rows{
            row(QStringLiteral("Zoe"), QStringLiteral("Last"), d(1990, 1, 2)),
            {QStringLiteral("Null"), QStringLiteral("Row"), {}},
            row(QStringLiteral("Amy"), QStringLiteral("First"), d(1991, 12, 28)),
            row(QStringLiteral("Out"), QStringLiteral("Side"), d(1991, 6, 1)),
            row(QString(), QStringLiteral("Solo"), d(1992, 12, 30)),
            row(QStringLiteral("Bea"), QStringLiteral("Same"), d(1989, 1, 2)),
        };
        // Lines sort by days ahead, and ties keep row order, so Zoe precedes Bea on 2 January. An
        // empty first name leaves a leading space. Out and the null row are not listed.
        QCOMPARE(Anniversaries::upcoming(d(2025, 12, 28), 7, rows, kEnglish),
                 (QStringList{
                     "Amy First Birthday (34 years)  is in 0 days - on Sunday 28 of December 2025",
                     " Solo Birthday (33 years)  is in 2 days - on Tuesday 30 of December 2025",
                     "Zoe Last Birthday (36 years)  is in 5 days - on Friday 2 of January 2026",
                     "Bea Same Birthday (37 years)  is in 5 days - on Friday 2 of January 2026"}));
    }

    void dateTextUsesTheLocaleNames_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << kEnglish << "Tuesday 4 of March 2025";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QString::fromUtf8("Dienstag 4 of März 2025");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << "mardi 4 of mars 2025";
    }
    void dateTextUsesTheLocaleNames() {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QCOMPARE(Anniversaries::dateText(d(2025, 3, 4), locale), expected);
    }
};

// Runs without a GUI application, since only dates and strings are involved.
QTEST_GUILESS_MAIN(AnniversariesTest)
#include "AnniversariesTest.moc"
