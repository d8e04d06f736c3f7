#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace adrelo {

// Date-time values as stored: days since 1899-12-30 as a double, the fraction
// being the time of day.
class DateValue {
public:
    static double fromDate(const QDate& date);
    static double fromDateTime(const QDateTime& dateTime);
    static QDate toDate(double value);
    static QDateTime toDateTime(double value);

    // The locale's short date, and date and time, with the year in four
    // digits: a birthday in "5/17/90" could be 1990 or 2090.
    static QString shortText(const QDate& date, const QLocale& locale);
    static QString shortText(const QDateTime& dateTime, const QLocale& locale);
    // A short format with its two-digit year widened to four.
    static QString withFullYear(QString format);
};

} // namespace adrelo
