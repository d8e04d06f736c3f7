#include "LinkLabel.h"

#include "LinkOpener.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace adrelo {

namespace {

// A screen reader's view of the label: a link that can be pressed.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<LinkLabel*>(widget())->activate();
    }
};

QAccessibleInterface* linkLabelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(Look look, QWidget* parent) : QLabel(parent), m_look(look) {
    // Field texts are shown as stored, never read as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyLook(false);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    updateAccessibleName();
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
    updateAccessibleName();
}

void LinkLabel::setField(const QString& field) {
    m_field = field;
    setAccessibleDescription(field);
    updateAccessibleName();
}

void LinkLabel::updateAccessibleName() {
    // An empty link leads nowhere: Tab passes it by, and it is named by its
    // field alone. The whole caption, even where the label shows it cut.
    const QString shown = QString(m_caption).simplified();
    setFocusPolicy(shown.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    // The focus does not stay on a link that has become empty.
    if (shown.isEmpty() && hasFocus()) clearFocus();
    setAccessibleName(shown.isEmpty() ? m_field : shown);
}

bool LinkLabel::isEmpty() const {
    return QString(m_caption).simplified().isEmpty() && m_target.isEmpty();
}

// The mouse and the keyboard hand the target on alike, and both report an
// opener that had nowhere to hand it.
void LinkLabel::follow() {
    if (m_opener && !m_target.isEmpty() && !m_opener->open(m_target)) emit notOpened(m_target);
}

void LinkLabel::activate() {
    if (isEmpty()) return;
    follow();
    emit pressed();
    emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier) break;
        event->accept();
        activate();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void LinkLabel::applyLook(bool pointerOver) {
    QFont f = font();
    f.setBold(!(m_look == Look::Link && pointerOver));
    f.setUnderline(m_look == Look::Link && !pointerOver);
    setFont(f);
    showCaption();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || isEmpty()) return QLabel::mousePressEvent(event);
    m_buttonDown = true;
    follow();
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
