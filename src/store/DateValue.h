#pragma once

#include <QDate>
#include <QDateTime>

namespace adrelo {

// Date-time values as stored: days since 1899-12-30 as a double, the fraction
// being the time of day.
class DateValue {
public:
    static double fromDate(const QDate& date);
    static double fromDateTime(const QDateTime& dateTime);
    static QDate toDate(double value);
    static QDateTime toDateTime(double value);
};

} // namespace adrelo
