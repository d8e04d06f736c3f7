/*
 * Lays address labels out on sheets of labels in a preview document. Positions are in tenths of a
 * millimetre. draw sets the paper and orientation from the sheet and places one address per label
 * slot, starting a new page when a sheet is full. drawLabel fits each address inside its padded
 * label: it first shrinks the font in half-point steps, then drops lines that do not fit in
 * height, and ends overlong lines with "…".
 */
#include "LabelPages.h"

#include "PreviewDocument.h"

#include <algorithm>
#include <cmath>

namespace adrelo {

namespace {

int tenths(double millimetres) {
    // Rounds to the nearest tenth of a millimetre: 63.5 mm gives 635.
    return int(std::lround(millimetres * 10));
}

QRect inTenths(const QRectF& mm) {
    // Right and bottom edges are taken minus 1 because QRect's right() is left + width − 1. For
    // (7.25, 15.15, 63.5 × 38.1) the left is 73 and the right 708 − 1 = 707, which gives a width
    // of 635.
    return {QPoint(tenths(mm.left()), tenths(mm.top())),
            QPoint(tenths(mm.right()) - 1, tenths(mm.bottom()) - 1)};
}

void setSize(PageCanvas& canvas, const QFont& font, double points) {
    // Sizes are changed by setting the whole font again, always in black.
    canvas.setFont(font.family(), points, font.bold(), font.italic(), Qt::black);
}

bool fits(const PageCanvas& canvas, const QStringList& lines, const QSize& space) {
    // The height test comes first: the line count times the font height must fit.
    if (int(lines.size()) * canvas.fontHeight() > space.height()) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        return canvas.textWidth(line) <= space.width();
    });
}

// (line) cut so that it and "…" are no wider than (width).
QString elided(const PageCanvas& canvas, const QString& line, int width) {
    // Binary search on the prefix length. mid rounds up, so each pass either raises low or lowers
    // high, and the loop ends.
    if (canvas.textWidth(line) <= width) return line;
    const QString dots = QStringLiteral("…");
    qsizetype low = 0, high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (canvas.textWidth(line.left(mid).trimmed() + dots) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // When not even one character fits together with "…", the line becomes empty.
    return low == 0 ? QString() : line.left(low).trimmed() + dots;
}

} // namespace

int LabelPages::sheetsFor(int count, const LabelSheet& sheet, int start) {
    // Zero or negative counts still take one sheet.
    if (count <= 0) return 1;
    const int first = std::clamp(start, 1, sheet.perSheet()) - 1;
    // Ceiling division counts the skipped slots too: with 21 labels per sheet, start 20 and 5
    // labels, (19 + 5 + 20) / 21 = 2 sheets.
    return (first + count + sheet.perSheet() - 1) / sheet.perSheet();
}

void LabelPages::drawLabel(PageCanvas& canvas, const QRect& area, const QStringList& lines,
                           const QFont& font) {
    const QRect inner =
        area.adjusted(tenths(PaddingX), tenths(PaddingY), -tenths(PaddingX), -tenths(PaddingY));
    if (inner.width() <= 0 || inner.height() <= 0 || lines.isEmpty()) return;
    // A font with no point size starts at 10 points.
    const double chosen = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    double points = std::max(chosen, MinPoints);
    setSize(canvas, font, points);
    while (points > MinPoints && !fits(canvas, lines, inner.size())) {
        // Shrinks in 0.5-point steps down to MinPoints at most.
        points = std::max(MinPoints, points - 0.5);
        setSize(canvas, font, points);
    }
    QStringList shown = lines;
    // At least one line is kept even if the height holds less than one.
    const int room = std::max(1, inner.height() / std::max(1, canvas.fontHeight()));
    if (shown.size() > room) shown = shown.mid(0, room);
    for (QString& line : shown)
        line = elided(canvas, line, inner.width());
    const int height = int(shown.size()) * canvas.fontHeight();
    // The block is centred in height; a block taller than the space starts at the top.
    int y = inner.top() + std::max(0, (inner.height() - height) / 2);
    for (const QString& line : shown) {
        canvas.textRect(inner, inner.left(), y, line);
        y += canvas.fontHeight();
    }
}

void LabelPages::draw(PreviewDocument& doc, const QList<QStringList>& addresses,
                      const LabelSheet& sheet, int start, const QFont& font) {
    doc.setUnits(Units::mmLoMetric);
    const QSizeF paper = sheet.paper;
    // The paper is given short side first, and the orientation below turns it. A4 becomes 21000 ×
    // 29700.
    doc.setPaperSize(QSize(int(std::lround(std::min(paper.width(), paper.height()) * 100)),
                           int(std::lround(std::max(paper.width(), paper.height()) * 100))));
    doc.setOrientation(paper.width() > paper.height() ? PaperOrientation::poLandscape
                                                      : PaperOrientation::poPortrait);
    doc.BeginDoc();
    try {
        int slot = std::clamp(start, 1, sheet.perSheet()) - 1;
        for (const QStringList& lines : addresses) {
            // A new page begins only when a label is still waiting, so a full last sheet adds no
            // blank page.
            if (slot == sheet.perSheet()) {
                doc.NewPage();
                slot = 0;
            }
            drawLabel(doc.Canvas(), inTenths(sheet.labelRect(slot)), lines, font);
            ++slot;
        }
    } catch (...) {
        doc.EndDoc();
        throw;
    }
    doc.EndDoc();
}

} // namespace adrelo
