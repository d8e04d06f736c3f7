/*
 * Turns stored birthday values into the lines of the upcoming-birthdays list. Each row's value
 * becomes a date. nextBirthday finds its next occurrence on or after today, rows further away than
 * the chosen number of days are dropped, and the rest are formatted and stably sorted by distance.
 * birthdayInYear moves 29 February to the 28th in common years, and both nextBirthday and upcoming
 * rely on that. CalculateAge stands apart and counts whole years between two dates.
 */
#include "Anniversaries.h"

#include "store/DateValue.h"

#include <algorithm>
#include <cmath>

namespace adrelo {

namespace {

// A 29 February birthday asked for in a common year becomes the 28th: 2000-02-29 in 2023 gives
// 2023-02-28, while 2024 keeps the 29th. Every other day is kept as it is.
QDate birthdayInYear(const QDate& birthday, int year) {
    int day = birthday.day();
    if (birthday.month() == 2 && day == 29 && !QDate::isLeapYear(year)) day = 28;
    return QDate(year, birthday.month(), day);
}

} // namespace

int Anniversaries::CalculateAge(double Birthday, double CurrentDate) {
    return CalculateAge(DateValue::toDate(Birthday), DateValue::toDate(CurrentDate));
}

int Anniversaries::CalculateAge(const QDate& birthday, const QDate& currentDate) {
    if (birthday == currentDate) return 0;
    // Starts from the difference in years and takes one off while this year's birthday is still
    // ahead. Born 1990-06-15, on 2024-06-14: 34 years, the months match and 15 > 14, so 33.
    int age = currentDate.year() - birthday.year();
    if (birthday.month() > currentDate.month() ||
        (birthday.month() == currentDate.month() && birthday.day() > currentDate.day()))
        --age;
    return age;
}

QDate Anniversaries::nextBirthday(const QDate& birthday, const QDate& today) {
    const QDate thisYear = birthdayInYear(birthday, today.year());
    // A birthday falling on today itself is kept, so it is 0 days away. Otherwise the next year's
    // date is used: birthday 1 January with today 31 December gives 1 January of the next year.
    return thisYear >= today ? thisYear : birthdayInYear(birthday, today.year() + 1);
}

QString Anniversaries::dateText(const QDate& date, const QLocale& locale) {
    // The year is padded to four digits with zeros, so year 987 prints as "0987".
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(date.day()) + QStringLiteral(" of ") +
           locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QStringList Anniversaries::upcoming(const QDate& today, int days, const QList<Row>& rows,
                                    const QLocale& locale) {
    struct Coming {
        qint64 away;
        QString line;
    };
    QList<Coming> coming;
    for (const Row& row : rows) {
        // Rows with no birthday, or with a NaN or infinite value, are left out of the list.
        if (!row.birthday || !std::isfinite(*row.birthday)) continue;
        const QDate birthday = DateValue::toDate(*row.birthday);
        const QDate next = nextBirthday(birthday, today);
        // Never negative, because next is on or after today; rows beyond days are then dropped.
        const qint64 away = today.daysTo(next);
        if (away > days) continue;
        // The age reached on that birthday; counting whole years would fall one
        // short for 29 February moved to the 28th.
        // No age where the year is not known.
        const QString age = DateValue::isMonthDay(*row.birthday)
                                ? QStringLiteral(" Birthday  is in ")
                                : QStringLiteral(" Birthday (") +
                                      QString::number(next.year() - birthday.year()) +
                                      QStringLiteral(" years)  is in ");
        // Each entry keeps its distance for sorting, beside its finished text, e.g. "Ann Lee
        // Birthday (40 years)  is in 1 day - on " followed by the date text.
        coming.append({away, row.firstname + QLatin1Char(' ') + row.lastname + age +
                                 QString::number(away) +
                                 (away == 1 ? QStringLiteral(" day") : QStringLiteral(" days")) +
                                 QStringLiteral(" - on ") + dateText(next, locale)});
    }
    // Nearest first; birthdays on the same day stay in row order.
    std::stable_sort(coming.begin(), coming.end(),
                     [](const Coming& a, const Coming& b) { return a.away < b.away; });
    QStringList lines;
    for (const Coming& c : coming)
        lines << c.line;
    return lines;
}

} // namespace adrelo
