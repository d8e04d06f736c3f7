/*
 * Converts the date text found in files to the stored date-time value and back. parse first tries
 * quickIso, a fixed-position reader for the commonest ISO forms, and then regexes in a set order:
 * "--MMDD", general ISO, m/d/yyyy and d.m.yyyy. The first form that matches decides the result,
 * even when its date turns out invalid. Every parsed value goes through fromParts, which builds a
 * UTC date-time from the written parts. isoText and vcardDate write stored values back, with
 * month-day values handled apart from full dates.
 */
#include "DateText.h"

#include "store/DateValue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace adrelo {

namespace {

// The day and time as written. Only the parts are kept, so no zone is
// needed: local time cost a zone look-up for each date read.
std::optional<double> fromParts(int y, int m, int d, const QTime& time = QTime(0, 0)) {
    const QDate date(y, m, d);
    // An impossible day such as 1980-02-30 gives no value.
    if (!date.isValid()) return std::nullopt;
    // An invalid time falls back to midnight. For example, "1980-05-12T25:00:00" keeps the date
    // and drops the hour.
    return DateValue::fromDateTime(QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC));
}

// Reads `n` ASCII digits at `at`; false when any is missing.
bool asciiDigits(QStringView t, qsizetype at, qsizetype n, int* value) {
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return false;
        // For example, "19800512" read at 4 for 2 digits gives 5.
        v = v * 10 + (t[i].unicode() - u'0');
    }
    *value = v;
    return true;
}

// "19800512", "1980-05-12" and "1980-05-12T14:30:00[.123]", the forms
// exports write most, read as the ISO pattern reads them but without it.
// Any other text is left to the patterns.
std::optional<std::optional<double>> quickIso(QStringView t) {
    // The outer nullopt means "not one of these forms, try the patterns". An inner nullopt means
    // the form matched but the date is invalid, and parse returns that as it is.
    int y = 0, m = 0, d = 0;
    if (!asciiDigits(t, 0, 4, &y)) return std::nullopt;
    // Eight digits are read as yyyyMMdd only when the text is exactly eight characters long.
    // "198005" fails the length check below.
    if (t.size() == 8 && asciiDigits(t, 4, 2, &m) && asciiDigits(t, 6, 2, &d))
        return fromParts(y, m, d);
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-' || !asciiDigits(t, 5, 2, &m) ||
        !asciiDigits(t, 8, 2, &d))
        return std::nullopt;
    if (t.size() == 10) return fromParts(y, m, d);
    int h = 0, mi = 0, sec = 0, ms = 0;
    // Length 19 is a time without milliseconds and 23 is a time with them. A zone suffix, or a
    // fraction that is not exactly three digits, goes to the ISO pattern.
    if ((t.size() != 19 && t.size() != 23) || t[10] != u'T' || t[13] != u':' || t[16] != u':' ||
        !asciiDigits(t, 11, 2, &h) || !asciiDigits(t, 14, 2, &mi) || !asciiDigits(t, 17, 2, &sec))
        return std::nullopt;
    if (t.size() == 23 && (t[19] != u'.' || !asciiDigits(t, 20, 3, &ms))) return std::nullopt;
    return fromParts(y, m, d, QTime(h, mi, sec, ms));
}

} // namespace

bool DateText::isEmptyDate(const QString& text) {
    // Outlook writes an empty date as zeros in its locale's form: "0/0/00",
    // "0.0.00", "00-00-0000".
    const QString t = text.trimmed();
    // An empty or blank string also passes, since all_of over no characters is true, so parse
    // gives no value for it.
    return std::all_of(t.begin(), t.end(),
                       [](QChar c) { return c == u'0' || c == u'/' || c == u'.' || c == u'-'; });
}

DateText::Parsed DateText::parse(const QString& text) {
    Parsed out;
    const QString t = text.trimmed();
    if (isEmptyDate(t)) return out;
    if (const auto quick = quickIso(t)) {
        // An invalid quick match such as "1980-13-01" returns without a value, and no later
        // pattern is tried.
        out.value = *quick;
        return out;
    }
    static const QRegularExpression noYear(QStringLiteral("^--(\\d\\d)-?(\\d\\d)$"));
    if (const auto m = noYear.match(t); m.hasMatch()) {
        // The month and day are checked within the year DateValue::kNoYear. An impossible pair
        // such as "--1340" gives no value and noYear stays false.
        const QDate day(DateValue::kNoYear, m.captured(1).toInt(), m.captured(2).toInt());
        if (day.isValid()) {
            out.noYear = true;
            out.value = DateValue::fromDate(day);
        }
        return out;
    }
    // Accepts T or a space before the time, makes seconds optional and truncates a fraction to
    // three digits. A trailing zone is matched but ignored, so the time is kept as written.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-?(\\d\\d)-?(\\d\\d)(?:[T "
                       "](\\d\\d):?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d{1,3})\\d*)?)?"
                       "(?:Z|[+-]\\d\\d(?::?\\d\\d)?)?)?$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        QTime time(0, 0);
        if (!m.captured(4).isEmpty()) {
            // The fraction is padded on the right: ".5" becomes 500 ms and ".12" becomes 120 ms.
            const QString ms = m.captured(7).leftJustified(3, u'0');
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                         m.captured(7).isEmpty() ? 0 : ms.toInt());
        }
        out.value =
            fromParts(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), time);
        return out;
    }
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (const auto m = us.match(t); m.hasMatch()) {
        // Month first: "5/12/1980" reads as 12 May 1980.
        out.value = fromParts(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        return out;
    }
    static const QRegularExpression eu(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    if (const auto m = eu.match(t); m.hasMatch())
        out.value = fromParts(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return out;
}

bool DateText::hasTimeOfDay(double value) {
    // A time of exactly midnight reads as no time of day.
    return DateValue::toDateTime(value).time() != QTime(0, 0);
}

QString DateText::isoText(double value) {
    if (DateValue::isMonthDay(value)) return DateValue::toStored(value).toString();
    const QDateTime dt = DateValue::toDateTime(value);
    // Midnight writes the date alone, so a time of exactly 00:00:00.000 is not kept in the text.
    if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString DateText::vcardDate(double value, bool basic) {
    if (DateValue::isMonthDay(value)) {
        const QDate day = DateValue::toDate(value);
        if (basic) return day.toString(QStringLiteral("--MMdd"));
        // The yearless form is written with the year kOmittedYear.
        return QDate(kOmittedYear, day.month(), day.day()).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return DateValue::toDate(value).toString(basic ? QStringLiteral("yyyyMMdd")
                                                   : QStringLiteral("yyyy-MM-dd"));
}

} // namespace adrelo
