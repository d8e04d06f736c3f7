#include "LinkLabel.h"

#include "LinkOpener.h"

#include <QMouseEvent>

namespace adrelo {

LinkLabel::LinkLabel(Look look, QWidget* parent) : QLabel(parent), m_look(look) {
    // Field texts are shown as stored, never read as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyLook(false);
}

void LinkLabel::setCaption(const QString& caption) {
    m_caption = caption;
    showCaption();
}

// Lines wider than the label may grow are cut with an ellipsis; the whole
// caption is then the tooltip.
void LinkLabel::showCaption() {
    // A lone CR would show as a glyph; the line breaks are CR LF pairs.
    const QString whole = QString(m_caption).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int room = maximumWidth() - contentsMargins().left() - contentsMargins().right();
    QStringList lines = whole.split(u'\n');
    bool cut = false;
    if (room > 0 && maximumWidth() < QWIDGETSIZE_MAX) {
        for (QString& line : lines) {
            const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, room);
            cut = cut || shown != line;
            line = shown;
        }
    }
    setText(lines.join(u'\n'));
    setToolTip(cut ? whole : QString());
    adjustSize();
}

void LinkLabel::applyLook(bool pointerOver) {
    QFont f = font();
    f.setBold(!(m_look == Look::Link && pointerOver));
    f.setUnderline(m_look == Look::Link && !pointerOver);
    setFont(f);
    showCaption();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
    m_buttonDown = true;
    if (m_opener && !m_target.isEmpty() && !m_opener->open(m_target)) emit notOpened(m_target);
    emit pressed();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
    const bool click = m_buttonDown && rect().contains(event->position().toPoint());
    m_buttonDown = false;
    if (click) emit clicked();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    applyLook(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    applyLook(false);
    QLabel::leaveEvent(event);
}

} // namespace adrelo
