/*
 * Splits delimited text into rows of fields in one pass and hands each non-empty row, with the
 * line it starts on, to the caller's sink. detectDelimiter looks only at the header row, so it is
 * meant to run before read, which takes the delimiter as given. read keeps three flags as shared
 * locals: whether it is inside quotes, whether the current field began with a quote, and whether
 * the row holds anything. The endField and endRow lambdas update those flags. Runs of plain
 * characters are copied as slices rather than one character at a time. A quote left open at the
 * end gives one problem, and the pending row is dropped.
 */
#include "CsvReader.h"

namespace adrelo {

// Counting stops at the first line end outside quotes, so only the header row decides. For
// example, "a;b;c,d" has two semicolons and one comma, so it gives ';'.
QChar CsvReader::detectDelimiter(QStringView text) {
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        if (c == u'\n' || c == u'\r') break;
        if (c == u',') ++comma;
        if (c == u';') ++semicolon;
        if (c == u'\t') ++tab;
    }
    // A comma wins every tie that involves it, and tab beats semicolon on a tie. Two tabs and two
    // commas give ','. No delimiters at all give ','.
    if (tab > comma && tab >= semicolon) return u'\t';
    if (semicolon > comma) return u';';
    return u',';
}

QList<ImportProblem> CsvReader::read(QStringView text, const QString& fileName, QChar delimiter,
                                     const Sink& sink) {
    QList<ImportProblem> problems;
    Row row;
    QString field;
    int line = 1;
    bool quoted = false;      // inside a quoted field
    bool fieldQuoted = false; // the field began with a quote
    bool rowEmpty = true;
    row.line = 1;
    qsizetype width = 0; // fields of the last row, to reserve for the next
    // A field counts as content when it is non-empty or was quoted. So `""` keeps its row, while
    // ",,\n" is three empty fields in a row that is dropped.
    auto endField = [&] {
        if (!field.isEmpty() || fieldQuoted) rowEmpty = false;
        row.fields << std::move(field);
        field = QString();
        fieldQuoted = false;
    };
    // The row's field count is reserved for the next row, since rows in one file usually have the
    // same width.
    auto endRow = [&] {
        endField();
        width = row.fields.size();
        if (!rowEmpty) sink(std::move(row));
        row = Row{};
        row.fields.reserve(width);
        rowEmpty = true;
    };
    // The plain characters from `from` on, up to the first of `stops`.
    const auto runEnd = [&](qsizetype from, QChar a, QChar b, QChar c) {
        qsizetype end = from;
        while (end < text.size() && text[end] != a && text[end] != b && text[end] != c)
            ++end;
        return end;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line ends inside a field are the value's own: kept as written.
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
                    ++i;
                    field += QLatin1String("\r\n");
                    // Line ends inside a quoted value still advance the count, so the next row's
                    // starting line stays right.
                    ++line;
                    continue;
                }
                if (c == u'\n' || c == u'\r') {
                    ++line;
                    field += c;
                    continue;
                }
                // The rest of the quoted run at once.
                const qsizetype end = runEnd(i, u'"', u'\r', u'\n');
                field += text.mid(i, end - i);
                // One before the stop, because the loop's ++i lands on it.
                i = end - 1;
            }
            continue;
        }
        // Only a quote at the very start of a field opens quoting. After `""` closes, fieldQuoted
        // stays set, so a later quote in that field falls to the literal branch.
        if (c == u'"' && field.isEmpty() && !fieldQuoted) {
            quoted = true;
            fieldQuoted = true;
        } else if (c == delimiter) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF ends one row, not two.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
            ++line;
            row.line = line;
        } else {
            // A quote past the field's start is a character of its own.
            const qsizetype end = runEnd(i + 1, delimiter, u'\r', u'\n');
            field += text.mid(i, end - i);
            i = end - 1;
        }
    }
    if (quoted) {
        // Rows already handed to the sink stay handed on; only the row holding the open quote is
        // lost.
        problems << ImportProblem{fileName, row.line,
                                  QStringLiteral("a quoted field is never closed; this row and the "
                                                 "rest of the file are not imported")};
        return problems;
    }
    // Flushes a last row that has no line break after it. A file ending in a line break leaves
    // everything empty here, so no extra row is added.
    if (!field.isEmpty() || !row.fields.isEmpty() || fieldQuoted) endRow();
    return problems;
}

} // namespace adrelo
