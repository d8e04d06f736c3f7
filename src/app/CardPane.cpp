#include "CardPane.h"

#include "ReadableColour.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextFrameFormat>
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

int avatarSide(qreal scale) {
    return qRound(CardPane::kAvatarSide * scale);
}

// The avatar is no part of the text (the card's text stays the contact's):
// the name's block is indented and made as tall as the avatar, which a label
// over the pane shows in that room.
void makeRoomForAvatar(QTextDocument& document, qreal scale) {
    const int side = avatarSide(scale);
    QFont name = document.defaultFont();
    name.setPointSizeF(12 * scale);
    name.setBold(true);
    const qreal line = QFontMetricsF(name).height();
    const qreal spare = std::max<qreal>(0, (side - line) / 2);
    QTextCursor first(&document);
    QTextBlockFormat format = first.blockFormat();
    format.setLeftMargin(side + qRound(8 * scale));
    format.setBottomMargin(spare);
    first.setBlockFormat(format);
    // The first block's own top margin is not laid out: the frame's is, and
    // the avatar stays at the document margin.
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setTopMargin(document.documentMargin() + spare);
    document.rootFrame()->setFrameFormat(frame);
}

void writeRuns(QTextCursor& cursor, const QList<CardRun>& runs, qreal scale, const QColor& body,
               const QColor& heading, bool avatar = false) {
    cursor.beginEditBlock();
    for (const CardRun& run : runs) {
        QTextCharFormat format;
        format.setFontPointSize(run.pointSize * scale);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setForeground(run.colour == CardColour::Heading ? heading : body);
        cursor.insertText(documentText(run.text), format);
    }
    // After the text: the blocks the breaks make would take the format too.
    if (avatar && !runs.isEmpty()) makeRoomForAvatar(*cursor.document(), scale);
    cursor.endEditBlock();
}

} // namespace

QSize CardPane::wholeSize(const QTextEdit& pane, const QList<CardRun>& runs) {
    QTextDocument document;
    document.setDefaultFont(pane.font());
    document.setDocumentMargin(pane.document()->documentMargin());
    QTextCursor cursor(&document);
    writeRuns(cursor, runs, scaleOf(pane), Qt::black, Qt::black, true);
    const QSizeF text = document.size();
    const int frame = 2 * pane.frameWidth();
    const int bar = pane.verticalScrollBar()->sizeHint().width();
    return {qCeil(text.width()) + frame + bar, qCeil(text.height()) + frame};
}

void CardPane::show(QTextEdit& pane, const QList<CardRun>& runs, const ContactAvatar& avatar) {
    // The pane's text colour is the system's window-text colour of an edit
    // control; the heading colour is lightened as far as a dark theme needs.
    Shown card;
    card.runs = runs;
    card.avatar = avatar;
    card.ratio = pane.devicePixelRatioF();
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
    // A card without avatar has the frame's own margin again.
    QTextFrameFormat frame = pane.document()->rootFrame()->frameFormat();
    frame.setTopMargin(pane.document()->documentMargin());
    pane.document()->rootFrame()->setFrameFormat(frame);
    QTextCursor cursor(pane.document());
    const bool withAvatar = !avatar.isNull() && !runs.isEmpty();
    writeRuns(cursor, runs, card.scale, card.body, card.heading, withAvatar);
    showAvatar(pane, withAvatar ? avatar.render(avatarSide(card.scale), card.ratio) : QImage());
    card.characters = pane.document()->characterCount();
    m_shown = std::move(card);
}

QLabel* CardPane::avatarLabel(const QTextEdit& pane) {
    return pane.viewport()->findChild<QLabel*>(QStringLiteral("CardPhoto"),
                                               Qt::FindDirectChildrenOnly);
}

// Over the viewport, in the name's indent; it scrolls with the text.
void CardPane::showAvatar(QTextEdit& pane, const QImage& image) {
    QLabel* label = avatarLabel(pane);
    if (image.isNull()) {
        if (label) label->hide();
        return;
    }
    if (!label) {
        label = new QLabel(pane.viewport());
        label->setObjectName(QStringLiteral("CardPhoto"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(pane.verticalScrollBar(), &QScrollBar::valueChanged, label,
                         [label, &pane] { placeAvatar(pane, *label); });
    }
    label->setPixmap(QPixmap::fromImage(image));
    label->resize(label->sizeHint());
    placeAvatar(pane, *label);
    label->show();
}

void CardPane::placeAvatar(const QTextEdit& pane, QLabel& label) {
    const int margin = qRound(pane.document()->documentMargin());
    label.move(margin, margin - pane.verticalScrollBar()->value());
}

} // namespace adrelo
