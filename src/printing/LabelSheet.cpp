/*
 * Holds a fixed table of label-sheet layouts in millimetres and finds a layout by key. Each layout
 * gives the paper size, the grid of rows and columns, the top-left offset of the first label, the
 * label size and the pitch between labels. labelRect places any slot from these values, and
 * isValid checks that labels do not overlap and that the last one fits on the paper.
 */
#include "LabelSheet.h"

#include <vector>

namespace adrelo {

namespace {

constexpr double kInch = 25.4;
const QSizeF kA4(210, 297);
// The inch figures are converted to millimetres with 25.4 mm per inch.
const QSizeF kLetter(8.5 * kInch, 11 * kInch);

LabelSheet sheet(const char* key, const char* caption, QSizeF paper, int rows, int columns,
                 double top, double left, QSizeF label, double pitchX, double pitchY) {
    return {QString::fromLatin1(key),
            QString::fromUtf8(caption),
            paper,
            rows,
            columns,
            top,
            left,
            label,
            pitchX,
            pitchY};
}

// The makers' published layouts.
const std::vector<LabelSheet>& sheets() {
    // The table is built once, on first use, and kept for the program's life.
    static const std::vector<LabelSheet> all{
        sheet("L7160", "Avery L7160 (A4, 21 labels, 63.5 × 38.1 mm)", kA4, 7, 3, 15.15, 7.25,
              {63.5, 38.1}, 66.04, 38.1),
        sheet("L7163", "Avery L7163 (A4, 14 labels, 99.1 × 38.1 mm)", kA4, 7, 2, 15.15, 4.65,
              {99.1, 38.1}, 101.6, 38.1),
        sheet("L7651", "Avery L7651 (A4, 65 labels, 38.1 × 21.2 mm)", kA4, 13, 5, 10.7, 4.75,
              {38.1, 21.2}, 40.64, 21.2),
        sheet("3474", "Zweckform 3474 (A4, 24 labels, 70 × 37 mm)", kA4, 8, 3, 0.5, 0, {70, 37}, 70,
              37),
        sheet("5160", "Avery 5160 (Letter, 30 labels, 2⅝ × 1 in)", kLetter, 10, 3, 0.5 * kInch,
              0.1875 * kInch, {2.625 * kInch, 1 * kInch}, 2.75 * kInch, 1 * kInch),
        sheet("5161", "Avery 5161 (Letter, 20 labels, 4 × 1 in)", kLetter, 10, 2, 0.5 * kInch,
              0.15625 * kInch, {4 * kInch, 1 * kInch}, 4.1875 * kInch, 1 * kInch),
        sheet("5163", "Avery 5163 (Letter, 10 labels, 4 × 2 in)", kLetter, 5, 2, 0.5 * kInch,
              0.15625 * kInch, {4 * kInch, 2 * kInch}, 4.1875 * kInch, 2 * kInch),
    };
    return all;
}

} // namespace

QRectF LabelSheet::labelRect(int index) const {
    // Slots run across each row first: with 3 columns, slot 4 is row 1, column 1. On the first
    // sheet that slot starts at (7.25 + 66.04, 15.15 + 38.1) = (73.29, 53.25).
    const int row = index / columns;
    const int column = index % columns;
    return {QPointF(left + column * pitchX, top + row * pitchY), label};
}

bool LabelSheet::isValid() const {
    if (rows < 1 || columns < 1 || label.width() <= 0 || label.height() <= 0) return false;
    if (top < 0 || left < 0) return false;
    // A pitch smaller than the label would make neighbouring labels overlap; with a single row or
    // column the pitch is never used.
    if ((columns > 1 && pitchX < label.width()) || (rows > 1 && pitchY < label.height()))
        return false;
    const QRectF last = labelRect(perSheet() - 1);
    constexpr double slack = 0.05; // the makers' rounding
    // For the first layout, the last slot (20) ends at 7.25 + 2 × 66.04 + 63.5 = 202.83 and 15.15
    // + 6 × 38.1 + 38.1 = 281.85, both inside 210 × 297.
    return last.right() <= paper.width() + slack && last.bottom() <= paper.height() + slack;
}

std::span<const LabelSheet> labelSheets() {
    return sheets();
}

const LabelSheet& labelSheet(const QString& key) {
    for (const LabelSheet& s : sheets())
        if (s.key == key) return s;
    // An unknown key falls back to the first layout.
    return sheets().front();
}

} // namespace adrelo
