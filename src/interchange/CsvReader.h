#pragma once

#include "RawCard.h"

#include <functional>

namespace adrelo {

// Reads delimited text: comma, semicolon or tab (found from the header row),
// quoted fields with doubled quotes and line breaks inside.
class CsvReader {
public:
    struct Row {
        int line = 0; // where the row begins
        QStringList fields;
    };
    using Sink = std::function<void(Row&&)>;

    // The delimiter of the header row: the most frequent of , ; and tab
    // outside quotes; a comma when none occurs.
    static QChar detectDelimiter(QStringView text);

    // Hands every non-empty row, the header first, to the sink. A quote left
    // open runs to the end of the file: that row is reported, not handed on.
    static QList<ImportProblem> read(QStringView text, const QString& fileName, QChar delimiter,
                                     const Sink& sink);
};

} // namespace adrelo
