#include "CardPane.h"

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
    // The pane's text colour is the system's window-text colour of an edit control.
    const QColor body = pane.palette().color(QPalette::Text);
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const CardRun& run : runs) {
        QTextCharFormat format;
        format.setFontPointSize(run.pointSize);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setForeground(run.colour == CardColour::Heading ? ContactCard::headingColour()
                                                               : body);
        cursor.insertText(documentText(run.text), format);
    }
    cursor.endEditBlock();
}

} // namespace adrelo
