/*
 * Reads calling codes out of the country-code list's entries and splits numbers written in
 * international form. entriesByCode indexes that list once, on first use; uniqueEntryFor looks
 * codes up in it, and split uses it to find where a run of digits ends. codeOf accepts only an
 * entry that ends in ")" and whose last "(+" is followed by digits alone.
 */
#include "CallingCodes.h"

#include "contacts/PhoneCodeList.h"

#include <QHash>
#include <QSet>

namespace adrelo {

namespace {

// Code -> the distinct entry texts that carry it.
const QHash<QString, QStringList>& entriesByCode() {
    // A function-local static, built on the first call. The same entry text listed twice is stored
    // once, so it still counts as a single entry for uniqueEntryFor.
    static const QHash<QString, QStringList> map = [] {
        QHash<QString, QStringList> m;
        for (const QString& entry : PhoneCodeList::entries()) {
            const QString code = CallingCodes::codeOf(entry);
            // Entries without a readable code are not indexed at all.
            if (!code.isEmpty() && !m[code].contains(entry)) m[code] << entry;
        }
        return m;
    }();
    return map;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString CallingCodes::codeOf(const QString& entry) {
    // The last "(+" is taken, so a country name that itself holds "(+" does not confuse it. For
    // "UK (+44)": open is 3 and mid(5, 8 - 3 - 3) gives "44".
    const qsizetype open = entry.lastIndexOf(QLatin1String("(+"));
    if (open < 0 || !entry.endsWith(u')')) return QString();
    QString digits = entry.mid(open + 2, entry.size() - open - 3);
    for (QChar c : digits)
        if (!isDigit(c)) return QString();
    return digits;
}

QString CallingCodes::uniqueEntryFor(const QString& code) {
    const auto it = entriesByCode().find(code);
    // No entry, or several different entries sharing the code, both give an empty string.
    return it != entriesByCode().end() && it->size() == 1 ? it->front() : QString();
}

bool CallingCodes::isSeparator(QChar c) {
    return c == u' ' || c == u'-' || c == u'.';
}

std::optional<CallingCodes::International> CallingCodes::split(const QString& number,
                                                               const QString& preferredCode) {
    const QString n = number.trimmed();
    // Only a leading "+" marks the international form, and at least one digit must follow it.
    if (!n.startsWith(u'+')) return std::nullopt;
    qsizetype end = 1;
    while (end < n.size() && isDigit(n[end]))
        ++end;
    if (end == 1) return std::nullopt;
    const QString digits = n.mid(1, end - 1);
    auto restFrom = [&](qsizetype from) {
        QString rest = n.mid(from);
        while (!rest.isEmpty() && isSeparator(rest[0]))
            rest.remove(0, 1);
        return rest;
    };
    // Anything after the digit run ends the code: "+44 20 7946" gives code "44" and rest "20
    // 7946"; "+44(0)20" gives "44" and "(0)20", as only blanks, dashes and dots are dropped.
    if (end < n.size()) {
        const QString rest = restFrom(end);
        // A code with nothing but separators after it, such as "+44-", is no split number.
        if (rest.isEmpty()) return std::nullopt;
        return International{digits, rest};
    }
    // All digits run together: find where the code ends.
    QString code;
    // The preferred code is used only as a prefix of the digits; nothing checks that the list
    // knows it.
    if (!preferredCode.isEmpty() && digits.startsWith(preferredCode)) {
        code = preferredCode;
    } else {
        // The longest known prefix of up to five digits wins, always leaving at least one digit.
        // For "4420794", "44207", "4420" and "442" are tried before "44".
        for (qsizetype len = std::min<qsizetype>(digits.size() - 1, 5); len >= 1; --len) {
            if (entriesByCode().contains(digits.left(len))) {
                code = digits.left(len);
                break;
            }
        }
    }
    // A preferred code that covers every digit leaves no number, so there is no split.
    if (code.isEmpty() || code.size() >= digits.size()) return std::nullopt;
    return International{code, restFrom(1 + code.size())};
}

} // namespace adrelo
