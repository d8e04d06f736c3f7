#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace adrelo {

// Which birthdays fall within the next days, and the lines that list them.
class Anniversaries {
public:
    struct Row {
        QString firstname;
        QString lastname;
        // Stored date-time value; only year, month and day are used.
        std::optional<double> birthday;
    };

    // Age in whole years of someone born on Birthday, on CurrentDate (both
    // stored date-time values).
    static int CalculateAge(double Birthday, double CurrentDate);
    static int CalculateAge(const QDate& birthday, const QDate& currentDate);

    // The first birthday on or after today. A 29 February birthday falls on
    // 28 February in years without that day.
    static QDate nextBirthday(const QDate& birthday, const QDate& today);

    // "dddd d of mmmm yyyy" with the locale's day and month names.
    static QString dateText(const QDate& date, const QLocale& locale);

    // One line per row whose next birthday is 0 to days days away, nearest
    // first, those on the same day in row order.
    static QStringList upcoming(const QDate& today, int days, const QList<Row>& rows,
                                const QLocale& locale);
};

} // namespace adrelo
