#include "CardPane.h"

#include "ReadableColour.h"

#include <QPalette>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace adrelo {

namespace {

// The document breaks lines at '\n'; a lone '\r' from stored notes is a break too.
QString documentText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

void CardPane::show(QTextEdit& pane, const QList<CardRun>& runs) {
    // The pane's text colour is the system's window-text colour of an edit
    // control; the heading colour is lightened as far as a dark theme needs.
    Shown card;
    card.runs = runs;
    card.body = pane.palette().color(QPalette::Text);
    card.heading =
        ReadableColour::against(ContactCard::headingColour(), pane.palette().color(QPalette::Base));
    // The card's sizes are designed for an 8-point face: keep their
    // proportions at the desktop's own size.
    card.scale = pane.font().pointSizeF() > 0 ? pane.font().pointSizeF() / 8.0 : 1.0;
    // Only the card is ever written into the pane, and only cleared besides:
    // the same length means the same card is still there.
    card.document = pane.document();
    card.characters = pane.document()->characterCount();
    if (card == m_shown) return;

    pane.clear();
    QTextCursor cursor(pane.document());
    cursor.beginEditBlock();
    for (const CardRun& run : runs) {
        QTextCharFormat format;
        format.setFontPointSize(run.pointSize * card.scale);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setForeground(run.colour == CardColour::Heading ? card.heading : card.body);
        cursor.insertText(documentText(run.text), format);
    }
    cursor.endEditBlock();
    card.characters = pane.document()->characterCount();
    m_shown = std::move(card);
}

} // namespace adrelo
