#include "ShapeIconEngine.h"

#include "IconShapes.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace adrelo {

namespace {

// The shapes are drawn in a 16 x 16 square.
constexpr qreal kShapeUnits = 16.0;

void greyOut(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel) / 2 + 96;
            const int alpha = qAlpha(pixel) / 2;
            // Premultiplied: the grey is scaled by the new alpha.
            const int value = grey * alpha / 255;
            line[x] = qRgba(value, value, value, alpha);
        }
    }
}

} // namespace

ShapeIconEngine::ShapeIconEngine(IconLibrary::Icon icon, int naturalSize)
    : m_icon(icon), m_naturalSize(naturalSize) {}

QImage ShapeIconEngine::render(IconLibrary::Icon icon, int pixels, QIcon::Mode mode) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(pixels / kShapeUnits, pixels / kShapeUnits);
        IconShapes::paint(painter, icon);
    }
    if (mode == QIcon::Disabled) greyOut(image);
    return image;
}

void ShapeIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    // Through a pixmap of the painter's own resolution, so a disabled icon
    // greys the same way wherever it is painted.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int side = qMin(rect.width(), rect.height());
    const QPixmap picture = scaledPixmap(QSize(side, side) * ratio, mode, state, ratio);
    const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                       side, side);
    painter->drawPixmap(target, picture);
}

QPixmap ShapeIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

// `size` is in device pixels already; `scale` only tells the ratio they are for.
QPixmap ShapeIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                      qreal scale) {
    const int pixels = qMax(1, qMin(size.width(), size.height()));
    const QString cacheKey = QStringLiteral("adrelo-shape-%1-%2-%3")
                                 .arg(int(m_icon))
                                 .arg(pixels)
                                 .arg(mode == QIcon::Disabled ? 1 : 0);
    QPixmap picture;
    if (!QPixmapCache::find(cacheKey, &picture)) {
        picture = QPixmap::fromImage(render(m_icon, pixels, mode));
        QPixmapCache::insert(cacheKey, picture);
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

QSize ShapeIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // Square, and never larger than asked.
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QList<QSize> ShapeIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    // Without a natural size the icon is scalable: callers pick their sizes.
    if (m_naturalSize <= 0) return {};
    return {QSize(m_naturalSize, m_naturalSize)};
}

QIconEngine* ShapeIconEngine::clone() const {
    return new ShapeIconEngine(m_icon, m_naturalSize);
}

QString ShapeIconEngine::key() const {
    return QStringLiteral("adrelo-shape");
}

} // namespace adrelo
