#include "EnvelopePage.h"

#include "PreviewDocument.h"

#include <QPainter>

namespace adrelo {

int envelopeNumber(const QString& text, int opening) {
    if (text.isEmpty()) return opening;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return opening;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : opening;
}

void drawEnvelope(PreviewDocument& doc, const QStringList& lines,
                  const EnvelopeSettings& settings) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\r';
    doc.setUnits(Units::mmLoMetric);
    doc.setPaperSize(QSize(21000, 29700));
    doc.BeginDoc();
    try {
        PreviewCanvas& canvas = doc.Canvas();
        // Every choice of the font dialog, at the size typed.
        QFont font = doc.Font();
        font.setPointSizeF(settings.fontSize);
        canvas.setFont(font, doc.FontColor());
        canvas.wrappedText(settings.addressRect(), text);
    } catch (...) {
        doc.EndDoc();
        throw;
    }
    doc.EndDoc();
    doc.setOrientation(PaperOrientation::poLandscape);
}

} // namespace adrelo
