/*
 * Draws the About box's pictures in code: the logo, a pill-shaped donate button and a donation
 * card in two tints. Each starts from blank(), a premultiplied-ARGB image of the requested size,
 * and is painted with antialiasing. Most positions are fractions of the size, so the pictures
 * scale. heart() gives the shape that both the button and the card use.
 */
#include "AboutPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace adrelo {

namespace {

QImage blank(const QSize& size, const QColor& fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Two cubic curves run from the bottom tip up to a notch a quarter of the way down at the centre,
// then back down. Their control points lie just outside the rectangle (10% of the width beyond
// each side, 15% of the height above the top), which rounds the lobes, so the path slightly
// overshoots its rectangle.
QPainterPath heart(const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.center().x(), r.bottom());
    path.cubicTo(r.left() - r.width() * 0.1, r.top() + r.height() * 0.55,
                 r.left() + r.width() * 0.1, r.top() - r.height() * 0.15, r.center().x(),
                 r.top() + r.height() * 0.25);
    path.cubicTo(r.right() - r.width() * 0.1, r.top() - r.height() * 0.15,
                 r.right() + r.width() * 0.1, r.top() + r.height() * 0.55, r.center().x(),
                 r.bottom());
    return path;
}

} // namespace

QImage AboutPictures::logo(const QSize& size) {
    QImage image = blank(size, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The book covers the middle 76% by 72%: at 120 x 100 that is x 14.4, y 14, 91.2 wide and 72
    // high.
    const QRectF book(w * 0.12, h * 0.14, w * 0.76, h * 0.72);
    // Two pages with a spine.
    p.setPen(QPen(QColor(40, 90, 160), 2));
    p.setBrush(QColor(250, 248, 238));
    p.drawRoundedRect(book, 4, 4);
    p.drawLine(QPointF(book.center().x(), book.top()), QPointF(book.center().x(), book.bottom()));
    // Rings of the binding.
    p.setBrush(QColor(200, 200, 210));
    // Five rings on the spine at 15%, 32.5%, 50%, 67.5% and 85% of the book's height.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(book.center().x(), book.top() + book.height() * (0.15 + i * 0.175)),
                      3, 3);
    // A person on the left page.
    const QRectF left(book.left(), book.top(), book.width() / 2, book.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 40));
    // The head is a circle whose radius is 14% of the page width, placed at 35% of the page
    // height.
    p.drawEllipse(QPointF(left.center().x(), left.top() + left.height() * 0.35),
                  left.width() * 0.14, left.width() * 0.14);
    QPainterPath body;
    body.addRoundedRect(QRectF(left.center().x() - left.width() * 0.25,
                               left.top() + left.height() * 0.52, left.width() * 0.5,
                               left.height() * 0.3),
                        8, 8);
    p.drawPath(body);
    // Lines of text on the right page.
    p.setPen(QPen(QColor(120, 140, 170), 2));
    const QRectF right(book.center().x(), book.top(), book.width() / 2, book.height());
    for (int i = 0; i < 5; ++i) {
        const qreal y = right.top() + right.height() * (0.22 + i * 0.14);
        // Odd lines stop 16 pixels short of the page edge and even ones 8, which gives a ragged
        // right margin.
        p.drawLine(QPointF(right.left() + 8, y), QPointF(right.right() - (i % 2 ? 16 : 8), y));
    }
    return image;
}

QImage AboutPictures::donateButton(const QSize& size) {
    // A transparent start leaves the corners outside the rounded shape see-through.
    QImage image = blank(size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the one-pixel outline isn't clipped at the image edge.
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(255, 226, 130));
    fill.setColorAt(1, QColor(245, 170, 40));
    p.setPen(QPen(QColor(180, 110, 20), 1));
    p.setBrush(fill);
    // A corner radius of half the height turns both ends into semicircles.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const qreal s = r.height() * 0.55;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 50));
    // The heart is 55% of the height and starts 35% of the height in from the left; the text box
    // begins just after it.
    p.drawPath(heart(QRectF(r.left() + r.height() * 0.35, r.center().y() - s / 2, s, s)));
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(int(r.height() * 0.5));
    p.setFont(font);
    p.setPen(QColor(30, 40, 90));
    p.drawText(r.adjusted(r.height() * 0.35 + s, 0, 0, 0), Qt::AlignCenter,
               QStringLiteral("Donate"));
    return image;
}

QImage AboutPictures::donationCard(const QSize& size, int variant) {
    // Variant 1 gives the blue tint; any other value gives the green one.
    const QColor tint = variant == 1 ? QColor(225, 238, 252) : QColor(232, 246, 228);
    QImage image = blank(size, tint);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(QColor(150, 170, 190), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the one-pixel border on the edge pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    // A jar.
    const QRectF jar(w * 0.25, h * 0.38, w * 0.5, h * 0.5);
    p.setPen(QPen(QColor(90, 120, 150), 2));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(jar, 10, 10);
    p.setBrush(QColor(90, 120, 150));
    // A lid bar 5% of the image's height sits on top of the jar.
    p.drawRect(
        QRectF(jar.left() + jar.width() * 0.1, jar.top() - h * 0.05, jar.width() * 0.8, h * 0.05));
    // A heart inside it and a coin dropping in.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 60));
    const qreal s = jar.width() * 0.45;
    p.drawPath(heart(QRectF(jar.center().x() - s / 2, jar.center().y() - s / 2 + 4, s, s)));
    const QPointF coin(w * 0.5, h * 0.2);
    p.setPen(QPen(QColor(170, 120, 10), 2));
    p.setBrush(QColor(250, 200, 50));
    // The coin's radius is 9% of the width, and the "$" is centred in the coin's bounding square.
    p.drawEllipse(coin, w * 0.09, w * 0.09);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(int(w * 0.1));
    p.setFont(font);
    p.setPen(QColor(170, 120, 10));
    p.drawText(QRectF(coin.x() - w * 0.09, coin.y() - w * 0.09, w * 0.18, w * 0.18),
               Qt::AlignCenter, QStringLiteral("$"));
    return image;
}

} // namespace adrelo
