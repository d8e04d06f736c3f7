#include "CachedScrollBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <cmath>

namespace adrelo {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void CachedScrollBar::install(QAbstractScrollArea& area) {
    auto* vertical = new CachedScrollBar(Qt::Vertical);
    area.setVerticalScrollBar(vertical);
    auto* horizontal = new CachedScrollBar(Qt::Horizontal);
    area.setHorizontalScrollBar(horizontal);
    // The scroll area moves its own wiring to a new bar; an item view's
    // (fetching more rows, hover under a moving list) must be made again.
    auto* view = qobject_cast<QAbstractItemView*>(&area);
    if (!view) return;
    QObject::connect(vertical, SIGNAL(actionTriggered(int)), view,
                     SLOT(verticalScrollbarAction(int)));
    QObject::connect(vertical, SIGNAL(valueChanged(int)), view,
                     SLOT(verticalScrollbarValueChanged(int)));
    QObject::connect(horizontal, SIGNAL(actionTriggered(int)), view,
                     SLOT(horizontalScrollbarAction(int)));
    QObject::connect(horizontal, SIGNAL(valueChanged(int)), view,
                     SLOT(horizontalScrollbarValueChanged(int)));
}

std::optional<CachedScrollBar::Look> CachedScrollBar::look() const {
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton)
        return std::nullopt;
    // At a fractional scale a bar may stand between device pixels, where its
    // picture would not land as its own painting does.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) return std::nullopt;
    const QStyle* painter = style();
    if (painter->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    auto part = [&](QStyle::SubControl control) {
        return painter->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
    };
    Look look;
    look.rect = option.rect;
    look.slider = part(QStyle::SC_ScrollBarSlider);
    look.groove = part(QStyle::SC_ScrollBarGroove);
    look.addLine = part(QStyle::SC_ScrollBarAddLine);
    look.subLine = part(QStyle::SC_ScrollBarSubLine);
    look.state = option.state;
    look.direction = option.direction;
    look.palette = option.palette.cacheKey();
    // The style reads the scroll area's base colour to tell a dark theme.
    const QWidget* area = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    look.areaPalette = area ? area->palette().cacheKey() : 0;
    look.pixelRatio = ratio;
    look.style = painter;
    return look;
}

void CachedScrollBar::paintEvent(QPaintEvent* event) {
    const std::optional<Look> now = look();
    if (now && !m_picture.isNull() && *now == m_pictured) {
        QPainter(this).drawPixmap(0, 0, m_picture);
        return;
    }
    // A look is kept once it is painted a second time running: a bar that
    // changes at every keystroke, as the card's does, paints as before.
    if (!now || !(*now == m_painted)) {
        m_painted = now.value_or(Look());
        QScrollBar::paintEvent(event);
        return;
    }
    // As the bar paints itself with no sub-control hovered or pressed.
    QPixmap picture(size() * now->pixelRatio);
    picture.setDevicePixelRatio(now->pixelRatio);
    picture.fill(Qt::transparent);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QStylePainter onPicture(&picture, this);
    onPicture.drawComplexControl(QStyle::CC_ScrollBar, option);
    onPicture.end();
    m_picture = picture;
    m_pictured = *now;
    QPainter(this).drawPixmap(0, 0, m_picture);
}

} // namespace adrelo
