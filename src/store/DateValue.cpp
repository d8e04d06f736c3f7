/*
 * Converts between Qt dates and stored day-count doubles, formats dates in the locale's short form
 * with a four-digit year, and carries birthdays that have no year. A day without a year is a date
 * in kNoYear in memory and the text "--MM-DD" in the store. toStored and fromStored translate
 * between the two, and shortText switches to the month-day form when it sees that year.
 * withFullYear and withoutYear share one year-run scanner, and formatsOf caches their results per
 * thread for the last locale asked for.
 */
#include "DateValue.h"

#include <cmath>

namespace adrelo {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double DateValue::fromDate(const QDate& date) {
    // Whole days only: 1900-01-01 is two days after the epoch, so it gives 2.0; dates before the
    // epoch give negative values.
    return double(kEpoch.daysTo(date));
}

double DateValue::fromDateTime(const QDateTime& dateTime) {
    const double ms = dateTime.time().msecsSinceStartOfDay();
    // The time of day becomes the fraction: 1900-01-01 12:00 gives 2 + 43200000 / 86400000 = 2.5.
    return fromDate(dateTime.date()) + ms / kMsPerDay;
}

QDate DateValue::toDate(double value) {
    // Flooring rather than truncating keeps negative values on the right day: -0.5 floors to -1,
    // which is 1899-12-29.
    return kEpoch.addDays(qint64(std::floor(value)));
}

QDateTime DateValue::toDateTime(double value) {
    const double day = std::floor(value);
    // The fraction is rounded to the nearest millisecond, and a fraction that rounds to a full day
    // rolls over to the next day through addMSecs. Example: -0.25 gives day -1 and 64800000 ms,
    // which is 1899-12-29 18:00.
    const int ms = int(std::llround((value - day) * kMsPerDay));
    return QDateTime(kEpoch.addDays(qint64(day)), QTime(0, 0)).addMSecs(ms);
}

namespace {

// Calls `edit` with each run of y's outside quoted text; it may change the
// format and returns the index scanning goes on after.
template <typename Edit> QString eachYearRun(QString format, Edit edit) {
    for (qsizetype i = 0; i < format.size(); ++i) {
        // Skips to the closing quote; with no closing quote the rest of the format is not scanned.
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
        // The callback returns the last index it dealt with, and the loop's ++i moves past it.
        i = edit(format, i, run);
    }
    return format;
}

} // namespace

QString DateValue::withFullYear(QString format) {
    // Only a run of two y's is the short year.
    return eachYearRun(std::move(format), [](QString& f, qsizetype at, qsizetype run) {
        // In "M/d/yy" the run at 4 becomes "M/d/yyyy" and scanning resumes after index 7, the last
        // y. Runs of one, three or four y's are left as they are.
        if (run == 2) f.insert(at, QStringLiteral("yy"));
        return at + (run == 2 ? 4 : run) - 1;
    });
}

namespace {

// The formats of the last locale asked for; the grid asks for every cell.
struct FullYearFormats {
    QString localeName;
    QString date;
    QString dateTime;
    QString monthDay;
};

const FullYearFormats& formatsOf(const QLocale& locale) {
    thread_local FullYearFormats cached;
    // The formats are rebuilt on first use, while date is still empty, and whenever the locale
    // name changes, so alternating between two locales rebuilds them every time.
    if (cached.localeName != locale.name() || cached.date.isEmpty()) {
        cached.localeName = locale.name();
        cached.date = DateValue::withFullYear(locale.dateFormat(QLocale::ShortFormat));
        cached.dateTime = DateValue::withFullYear(locale.dateTimeFormat(QLocale::ShortFormat));
        cached.monthDay = DateValue::withoutYear(locale.dateFormat(QLocale::ShortFormat));
    }
    return cached;
}

} // namespace

QString DateValue::shortText(const QDate& date, const QLocale& locale) {
    if (date.year() == kNoYear) return monthDayText(date, locale);
    return locale.toString(date, formatsOf(locale).date);
}

QString DateValue::shortText(const QDateTime& dateTime, const QLocale& locale) {
    return locale.toString(dateTime, formatsOf(locale).dateTime);
}

double DateValue::fromMonthDay(int month, int day) {
    return fromDate(QDate(kNoYear, month, day));
}

bool DateValue::isMonthDay(double value) {
    return std::isfinite(value) && toDate(value).year() == kNoYear;
}

QVariant DateValue::toStored(double value) {
    if (!isMonthDay(value)) return value;
    const QDate date = toDate(value);
    // Month and day are padded to two digits: November 2 becomes "--11-02".
    return QStringLiteral("--%1-%2")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

double DateValue::fromStored(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        // Only this exact seven-character form is read as a month and day. February 29 is accepted
        // because kNoYear is a leap year. A month or day out of range, or digits toInt cannot
        // read, make the date invalid and give 0.0.
        if (text.size() == 7 && text.startsWith(QLatin1String("--")) && text[4] == u'-') {
            const QDate date(kNoYear, text.mid(2, 2).toInt(), text.mid(5, 2).toInt());
            return date.isValid() ? fromDate(date) : 0.0;
        }
    }
    return stored.toDouble();
}

QString DateValue::monthDayText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, formatsOf(locale).monthDay);
}

QString DateValue::withoutYear(QString format) {
    return eachYearRun(std::move(format), [](QString& f, qsizetype at, qsizetype run) {
        // Separators are any characters that are neither letters nor apostrophes, so a quoted part
        // next to the year stays.
        const auto isSeparator = [](QChar c) { return !c.isLetter() && c != u'\''; };
        qsizetype from = at, to = at + run;
        // The separator before the year goes with it; a leading year takes
        // the one after it.
        if (from > 0 && isSeparator(f[from - 1])) {
            while (from > 0 && isSeparator(f[from - 1]))
                --from;
        } else {
            while (to < f.size() && isSeparator(f[to]))
                ++to;
        }
        // "M/d/yy" loses "/yy" and becomes "M/d". "yyyy-MM-dd" has no separator before its year,
        // so it loses "yyyy-" and becomes "MM-dd".
        f.remove(from, to - from);
        // Scanning resumes right after the cut; a cut at index 0 returns -1, so the loop restarts
        // at 0.
        return from - 1;
    });
}

} // namespace adrelo
