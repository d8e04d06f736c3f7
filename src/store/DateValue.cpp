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

QString DateValue::withFullYear(QString format) {
    // A run of y's is the year; only a run of two is the short one.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') { // quoted text is left alone
            const qsizetype end = format.indexOf(u'\'', i + 1);
            if (end < 0) break;
            i = end;
            continue;
        }
        if (format[i] != u'y') continue;
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == u'y')
            ++run;
        if (run == 2) format.insert(i, QStringLiteral("yy"));
        i += run + (run == 2 ? 2 : 0) - 1;
    }
    return format;
}

namespace {

// The formats of the last locale asked for; the grid asks for every cell.
struct FullYearFormats {
    QString localeName;
    QString date;
    QString dateTime;
};

const FullYearFormats& formatsOf(const QLocale& locale) {
    thread_local FullYearFormats cached;
    if (cached.localeName != locale.name() || cached.date.isEmpty()) {
        cached.localeName = locale.name();
        cached.date = DateValue::withFullYear(locale.dateFormat(QLocale::ShortFormat));
        cached.dateTime = DateValue::withFullYear(locale.dateTimeFormat(QLocale::ShortFormat));
    }
    return cached;
}

} // namespace

QString DateValue::shortText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, formatsOf(locale).date);
}

QString DateValue::shortText(const QDateTime& dateTime, const QLocale& locale) {
    return locale.toString(dateTime, formatsOf(locale).dateTime);
}

} // namespace adrelo
