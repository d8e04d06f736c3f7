/*
 * Lays out and draws an envelope page. A fixed table gives the A4 sheet and each envelope size,
 * with the opening position of its address. EnvelopeSettings turns a chosen size into the paper
 * and the address rectangle's edges, in 1/10 mm. drawEnvelope then sets the preview document's
 * paper and orientation and writes the sender's and the address lines as wrapped text. The edges
 * use 1/10 mm while the paper sizes use millimetres, so tenths converts between the two.
 */
#include "EnvelopePage.h"

#include "PreviewDocument.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace adrelo {

namespace {

constexpr double kInch = 25.4;

// The envelopes' opening positions put the address a little right of and
// below the middle, as post offices ask.
constexpr EnvelopeSize kSizes[] = {
    {"A4", "A4 sheet (297 × 210 mm)", 210, 297, EnvelopeSettings::OpeningTop,
     EnvelopeSettings::OpeningLeft, EnvelopeSettings::Right, EnvelopeSettings::Bottom},
    {"DL", "DL (220 × 110 mm)", 110, 220, 500, 1000},
    {"C6", "C6 (162 × 114 mm)", 114, 162, 500, 700},
    {"C5", "C5 (229 × 162 mm)", 162, 229, 700, 1000},
    {"C4", "C4 (324 × 229 mm)", 229, 324, 1000, 1500},
    {"US10", "US #10 (9.5 × 4.125 in)", 4.125 * kInch, 9.5 * kInch, 500, 1100},
    {"Monarch", "Monarch (7.5 × 3.875 in)", 3.875 * kInch, 7.5 * kInch, 450, 850},
    {"Custom", "Custom size", 110, 220, 500, 1000},
};

// Millimetres to 1/10 mm, rounded: US #10's short side, 4.125 × 25.4 = 104.775 mm, gives 1048.
int tenths(double millimetres) {
    return int(std::lround(millimetres * 10));
}

} // namespace

std::span<const EnvelopeSize> envelopeSizes() {
    return kSizes;
}

const EnvelopeSize& envelopeSize(const QString& key) {
    for (const EnvelopeSize& size : kSizes)
        if (key == QLatin1String(size.key)) return size;
    // A key found in no row, such as one left in the settings file, falls back to the first row,
    // the A4 sheet.
    return kSizes[0];
}

QPoint customEnvelopeOpening(const QSizeF& paper) {
    // 45 % of each side: a 220 × 110 mm paper gives (990, 495).
    return {tenths(paper.width() * 0.45), tenths(paper.height() * 0.45)};
}

void EnvelopeSettings::setSize(const EnvelopeSize& size, const QSizeF& custom) {
    // Listed sizes lie with the long side as width; the custom size is used as typed, width and
    // height.
    paper =
        QLatin1String(size.key) == kCustomEnvelope ? custom : QSizeF(size.longSide, size.shortSide);
    right = size.right ? size.right : tenths(paper.width()) - 100;
    // A row with 0 edges gets them 10 mm in from the paper's edge: DL, 220 × 110 mm, gives right
    // 2100 and bottom 1000.
    bottom = size.bottom ? size.bottom : tenths(paper.height()) - 100;
}

QRect EnvelopeSettings::senderRect() const {
    // QRect's corners are inclusive, hence the -1: on DL the block runs from (100, 100) to (1099,
    // 549).
    return QRect(QPoint(SenderInset, SenderInset),
                 QPoint(tenths(paper.width() / 2) - 1, tenths(paper.height() / 2) - 1));
}

int EnvelopeSettings::senderFontSize() const {
    // 70 % rounded, at least 6: size 14 gives 10, while size 8 gives 5.6, rounded to 6.
    return std::max(6, int(std::lround(fontSize * 0.7)));
}

int envelopeNumber(const QString& text, int opening) {
    // Checking each character for a digit keeps out a sign, blanks and pasted text that toInt
    // could otherwise accept.
    if (text.isEmpty()) return opening;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return opening;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Eleven or more digits overflow int, so ok is false and the opening value is kept; "0042"
    // gives 42.
    return ok ? value : opening;
}

namespace {

QString linesForWrapping(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\r';
    return text;
}

} // namespace

void drawEnvelope(PreviewDocument& doc, const QStringList& lines,
                  const EnvelopeSettings& settings) {
    const QSizeF paper = settings.paper;
    const double shortSide = std::min(paper.width(), paper.height());
    const double longSide = std::max(paper.width(), paper.height());
    doc.setUnits(Units::mmLoMetric);
    // The paper size is given short side first, in 1/100 mm: DL gives 11000 × 22000.
    doc.setPaperSize(QSize(int(std::lround(shortSide * 100)), int(std::lround(longSide * 100))));
    // The page takes its orientation before it is drawn, so it is the paper as it lies.
    doc.setOrientation(paper.width() > paper.height() ? PaperOrientation::poLandscape
                                                      : PaperOrientation::poPortrait);
    // The document is opened only after units, paper and orientation are set, since the page takes
    // them when it begins.
    doc.BeginDoc();
    try {
        PreviewCanvas& canvas = doc.Canvas();
        // Every choice of the font dialog, at the size typed.
        QFont font = doc.Font();
        if (!settings.sender.isEmpty()) {
            font.setPointSizeF(settings.senderFontSize());
            canvas.setFont(font, doc.FontColor());
            canvas.wrappedText(settings.senderRect(), linesForWrapping(settings.sender));
        }
        font.setPointSizeF(settings.fontSize);
        canvas.setFont(font, doc.FontColor());
        canvas.wrappedText(settings.addressRect(), linesForWrapping(lines));
    } catch (...) {
        // The document is closed before the error goes on, so it is not left open with a page half
        // drawn.
        doc.EndDoc();
        throw;
    }
    doc.EndDoc();
}

} // namespace adrelo
