#include "CardPane.h"

#include "ReadableColour.h"

#include <QPalette>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace adrelo {

namespace {

// The document breaks lines at '\n'; a lone '\r' from stored notes is a break too.
QString documentText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The card's sizes are designed for an 8-point face: keep their proportions
// at the desktop's own size.
qreal scaleOf(const QTextEdit& pane) {
    return pane.font().pointSizeF() > 0 ? pane.font().pointSizeF() / 8.0 : 1.0;
}

void writeRuns(QTextCursor& cursor, const QList<CardRun>& runs, qreal scale, const QColor& body,
               const QColor& heading) {
    cursor.beginEditBlock();
    for (const CardRun& run : runs) {
        QTextCharFormat format;
        format.setFontPointSize(run.pointSize * scale);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setForeground(run.colour == CardColour::Heading ? heading : body);
        cursor.insertText(documentText(run.text), format);
    }
    cursor.endEditBlock();
}

} // namespace

QSize CardPane::wholeSize(const QTextEdit& pane, const QList<CardRun>& runs) {
    QTextDocument document;
    document.setDefaultFont(pane.font());
    document.setDocumentMargin(pane.document()->documentMargin());
    QTextCursor cursor(&document);
    writeRuns(cursor, runs, scaleOf(pane), Qt::black, Qt::black);
    const QSizeF text = document.size();
    const int frame = 2 * pane.frameWidth();
    const int bar = pane.verticalScrollBar()->sizeHint().width();
    return {qCeil(text.width()) + frame + bar, qCeil(text.height()) + frame};
}

void CardPane::show(QTextEdit& pane, const QList<CardRun>& runs) {
    // The pane's text colour is the system's window-text colour of an edit
    // control; the heading colour is lightened as far as a dark theme needs.
    Shown card;
    card.runs = runs;
    card.body = pane.palette().color(QPalette::Text);
    card.heading =
        ReadableColour::against(ContactCard::headingColour(), pane.palette().color(QPalette::Base));
    card.scale = scaleOf(pane);
    // Only the card is ever written into the pane, and only cleared besides:
    // the same length means the same card is still there.
    card.document = pane.document();
    card.characters = pane.document()->characterCount();
    if (card == m_shown) return;

    pane.clear();
    QTextCursor cursor(pane.document());
    writeRuns(cursor, runs, card.scale, card.body, card.heading);
    card.characters = pane.document()->characterCount();
    m_shown = std::move(card);
}

} // namespace adrelo
