#pragma once

#include "LabelSheet.h"

#include <QFont>
#include <QList>
#include <QStringList>

namespace adrelo {

class PageCanvas;
class PreviewDocument;

// Address labels laid out on sheets.
class LabelPages {
public:
    // Space kept free inside each label's edges, millimetres.
    static constexpr double PaddingX = 2.0;
    static constexpr double PaddingY = 1.5;
    // Text is shrunk down to this size before lines are cut.
    static constexpr double MinPoints = 6.0;

    // Draws (addresses), one label each, onto (doc) in 1/10 mm, from label
    // (start) (counting from 1) of the first sheet, as many sheets as they
    // take. Each label's lines are centred in height, in (font) or smaller
    // to fit; a line still too wide at the smallest size ends in "…", lines
    // still too many are left out. Nothing is drawn outside its label.
    static void draw(PreviewDocument& doc, const QList<QStringList>& addresses,
                     const LabelSheet& sheet, int start, const QFont& font);

    // How many sheets (count) labels from (start) take.
    static int sheetsFor(int count, const LabelSheet& sheet, int start);

    // Draws one label's lines into (area), in page units of (canvas).
    static void drawLabel(PageCanvas& canvas, const QRect& area, const QStringList& lines,
                          const QFont& font);
};

} // namespace adrelo
