#pragma once

#include "IconLibrary.h"

#include <QIconEngine>

namespace adrelo {

// Paints one drawn shape at whatever size and device pixel ratio is asked,
// so an icon is as sharp at 200 % as at 100 %. The natural size is the one
// the icon was designed for; 0 for an icon of no particular size.
class ShapeIconEngine : public QIconEngine {
public:
    ShapeIconEngine(IconLibrary::Icon icon, int naturalSize);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

    // The shape drawn into an image of `pixels` square device pixels; a
    // disabled icon is greyed and faded.
    static QImage render(IconLibrary::Icon icon, int pixels, QIcon::Mode mode = QIcon::Normal);

private:
    IconLibrary::Icon m_icon;
    int m_naturalSize;
};

} // namespace adrelo
