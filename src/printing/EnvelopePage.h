#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace adrelo {

class PreviewDocument;

// Settings of the envelope page as typed: font size in points, top and left
// edges of the address rectangle in 1/10 mm from the paper's corner.
struct EnvelopeSettings {
    static constexpr int OpeningFontSize = 14;
    static constexpr int OpeningTop = 400;
    static constexpr int OpeningLeft = 700;
    // Fixed right and bottom edges of the address rectangle, 1/10 mm.
    static constexpr int Right = 2000;
    static constexpr int Bottom = 1500;

    int fontSize = OpeningFontSize;
    int top = OpeningTop;
    int left = OpeningLeft;

    QRect addressRect() const { return QRect(QPoint(left, top), QPoint(Right - 1, Bottom - 1)); }
};

// A settings box's text as a number: digits only and within 32 bits, or else
// the box's opening value (empty, pasted non-digits, too large).
int envelopeNumber(const QString& text, int opening);

// Draws the envelope as the only page of (doc): A4 landscape in 1/10 mm, the
// lines each ended by a carriage return, wrapped into the address rectangle
// in the document's font at the settings' size.
void drawEnvelope(PreviewDocument& doc, const QStringList& lines, const EnvelopeSettings& settings);

} // namespace adrelo
