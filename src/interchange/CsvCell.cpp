/*
 * Marks CSV cells that a spreadsheet would run as formulas on export, and takes that mark off
 * again on import.
 */
#include "CsvCell.h"

#include <algorithm>

namespace adrelo::CsvCell {

namespace {

bool isTrigger(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r' ||
           c == u'\'';
}

// "+44 20 7946 0000" is a number, not a formula; spreadsheets show it as it is.
bool isPlainNumber(const QString& value) {
    return value.startsWith(u'+') && value.size() > 1 &&
           std::all_of(value.begin() + 1, value.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u' '; });
}

} // namespace

QString neutralised(const QString& value, bool phone) {
    if (value.isEmpty() || !isTrigger(value.front())) return value;
    // The exception is for phone cells only: a note reading "+1 2" is still marked.
    if (phone && isPlainNumber(value)) return value;
    return u'\'' + value;
}

QString withoutFormulaMark(const QString& cell) {
    // Only one ' comes off, so "''x", written for the value "'x", reads back as "'x".
    return cell.startsWith(u'\'') ? cell.mid(1) : cell;
}

} // namespace adrelo::CsvCell
