#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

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

    // A birthday whose year is not known is stored as the text "--MM-DD"
    // (ISO 8601's month and day, vCard 4's form), so a book without one
    // is unchanged and the file reads plainly. In memory it is that day in
    // kNoYear, a leap year nobody living was born in.
    static constexpr int kNoYear = 4;
    static double fromMonthDay(int month, int day);
    static bool isMonthDay(double value);
    // What the store holds for a value: "--MM-DD" for a day without a year.
    static QVariant toStored(double value);
    // The value of what the store holds; a null or unreadable one is 0.
    static double fromStored(const QVariant& stored);
    // The locale's short date without its year: "11/2", "02.11".
    static QString monthDayText(const QDate& date, const QLocale& locale);
    static QString withoutYear(QString format);
};

} // namespace adrelo
