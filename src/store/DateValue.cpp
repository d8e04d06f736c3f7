#include "DateValue.h"

#include <cmath>

namespace adrelo {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double DateValue::fromDate(const QDate& date) {
    return double(kEpoch.daysTo(date));
}

double DateValue::fromDateTime(const QDateTime& dateTime) {
    const double ms = dateTime.time().msecsSinceStartOfDay();
    return fromDate(dateTime.date()) + ms / kMsPerDay;
}

QDate DateValue::toDate(double value) {
    return kEpoch.addDays(qint64(std::floor(value)));
}

QDateTime DateValue::toDateTime(double value) {
    const double day = std::floor(value);
    const int ms = int(std::llround((value - day) * kMsPerDay));
    return QDateTime(kEpoch.addDays(qint64(day)), QTime(0, 0)).addMSecs(ms);
}

} // namespace adrelo
