#pragma once

#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <span>

namespace adrelo {

class PreviewDocument;

// One envelope size the window offers: the paper as named (short side
// first, millimetres), printed lying down, and where its address goes.
struct EnvelopeSize {
    const char* key;     // kept in the settings
    const char* caption; // in the size list
    double shortSide;    // millimetres
    double longSide;
    // Opening position of the address rectangle, 1/10 mm from the corner.
    int top;
    int left;
    // Its right and bottom edges, 1/10 mm; 0: 10 mm in from the paper's edge.
    int right = 0;
    int bottom = 0;
};

// The sizes in the order listed: the A4 sheet first, then envelopes; the
// key "Custom" is a size the user types.
std::span<const EnvelopeSize> envelopeSizes();
// The size of (key); the A4 sheet for a key not listed.
const EnvelopeSize& envelopeSize(const QString& key);
inline const QString kCustomEnvelope = QStringLiteral("Custom");

// Settings of the envelope page as typed: font size in points, top and left
// edges of the address rectangle in 1/10 mm from the paper's corner, the
// paper as it lies, and the sender's lines (none: no sender).
struct EnvelopeSettings {
    static constexpr int OpeningFontSize = 14;
    static constexpr int OpeningTop = 400;
    static constexpr int OpeningLeft = 700;
    // Fixed right and bottom edges of the address rectangle on the A4 sheet, 1/10 mm.
    static constexpr int Right = 2000;
    static constexpr int Bottom = 1500;
    // Where the sender's block starts, 1/10 mm from the corner.
    static constexpr int SenderInset = 100;

    int fontSize = OpeningFontSize;
    int top = OpeningTop;
    int left = OpeningLeft;
    // Width and height as printed, millimetres.
    QSizeF paper{297, 210};
    int right = Right;
    int bottom = Bottom;
    QStringList sender;

    // The paper and edges of (size); a custom size is (custom), width and
    // height as printed.
    void setSize(const EnvelopeSize& size, const QSizeF& custom = {});
    QRect addressRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    // The upper-left quarter, 10 mm in from the edges.
    QRect senderRect() const;
    // The sender's size: smaller than the address's, at least 6 pt.
    int senderFontSize() const;
};

// The opening position of the address on a custom size, 1/10 mm: a little
// left of and above the middle.
QPoint customEnvelopeOpening(const QSizeF& paper);

// A settings box's text as a number: digits only and within 32 bits, or else
// the box's opening value (empty, pasted non-digits, too large).
int envelopeNumber(const QString& text, int opening);

// Draws the envelope as the only page of (doc) in 1/10 mm: the paper of
// the settings, landscape when wider than high, the lines each ended by a
// carriage return, wrapped into the address rectangle in the document's
// font at the settings' size; the sender, when given, in the upper-left
// corner.
void drawEnvelope(PreviewDocument& doc, const QStringList& lines, const EnvelopeSettings& settings);

} // namespace adrelo
