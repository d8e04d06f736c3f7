#pragma once

#include <QString>

namespace adrelo {

// A spreadsheet runs a cell that begins with = + - @, a tab or a CR as a
// formula. Our CSV export puts a ' in front of such a cell (and of a cell
// that already begins with ', so that the mark is never ambiguous); import
// of our own columns takes one ' off again.
namespace CsvCell {

// The value as it is written: marked when it could run.
QString neutralised(const QString& value, bool phone);
// The value as it was before neutralised().
QString withoutFormulaMark(const QString& cell);

} // namespace CsvCell

} // namespace adrelo
