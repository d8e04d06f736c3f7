/*
 * Draws the book print window's toolbar pictures with QPainter on a 32 by 32 unit grid, so they
 * need no icon theme or image file. icon() chooses one drawing for a Picture value, mostly built
 * from the small shape helpers here: a sheet, a printer, a magnifier, an arrow or a split disc.
 * drawn() paints that drawing at 16, 24 and 32 pixels and puts all three pixmaps into one QIcon,
 * so Qt can pick the nearest size.
 */
#include "BookIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace adrelo {

namespace {

const QColor kInk(60, 60, 60);
const QColor kBlue(40, 90, 160);
const QColor kPaper(252, 252, 252);

// The scale maps the 32-unit grid onto the pixmap; at 16 pixels the factor is 0.5, so the point
// (32, 32) lands on (16, 16). The transparent fill leaves everything outside the drawn shapes
// see-through.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The default rectangle is an upright page from x 7 to 25 and y 3 to 29, centred on the grid.
void sheet(QPainter& p, const QRectF& r = QRectF(7, 3, 18, 26)) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// The pixel size is in grid units and scales with the icon: 16 units is 8 real pixels in the
// 16-pixel icon.
void caption(QPainter& p, const QRectF& r, const QString& text, int pixels, const QColor& colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The out tray is drawn last so that it lies over the lower edge of the rounded body.
void printer(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
}

void magnifier(QPainter& p, const QString& sign) {
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(29, 29));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(225, 236, 250));
    p.drawEllipse(QPointF(13, 13), 10, 10);
    caption(p, QRectF(3, 3, 20, 20), sign, 16, kBlue);
}

// The triangle's tip is at x 7 or 25 and its base at x 22 or 10, spanning y 6 to 26 around the
// middle line y 16. The bar lies just outside the tip: x 4 to 7 on the left or x 25 to 28 on the
// right.
void arrow(QPainter& p, bool left, bool bar) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPainterPath path;
    const double tip = left ? 7 : 25, base = left ? 22 : 10;
    path.moveTo(tip, 16);
    path.lineTo(base, 6);
    path.lineTo(base, 26);
    path.closeSubpath();
    p.drawPath(path);
    if (bar) p.drawRect(left ? QRectF(4, 6, 3, 20) : QRectF(25, 6, 3, 20));
}

// Qt measures pie angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
// at 90 degrees and sweeping 180 fills the left half; starting at -90 degrees fills the right
// half.
void halves(QPainter& p, const QColor& left, const QColor& right) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(left);
    p.drawPie(QRectF(4, 4, 24, 24), 90 * 16, 180 * 16);
    p.setBrush(right);
    p.drawPie(QRectF(4, 4, 24, 24), -90 * 16, 180 * 16);
}

} // namespace

QIcon BookIcons::icon(Picture picture) {
    switch (picture) {
    case SavePdf:
        return drawn([](QPainter& p) {
            sheet(p);
            caption(p, QRectF(4, 10, 24, 12), QStringLiteral("PDF"), 9, QColor(190, 30, 30));
        });
    case PageSetup:
        return drawn([](QPainter& p) {
            sheet(p);
            p.setPen(QPen(kBlue, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(10, 6, 12, 20));
        });
    case PrinterSetup:
        return drawn([](QPainter& p) {
            printer(p);
            p.setPen(QPen(kBlue, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(24, 24), 5, 5);
        });
    case PrintableArea:
        return drawn([](QPainter& p) {
            sheet(p);
            p.setPen(QPen(Qt::red, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(10, 6, 12, 20));
        });
    case Print:
        return drawn(printer);
    case DirectPrint:
        return drawn([](QPainter& p) {
            printer(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 170, 20));
            p.drawPolygon(QPolygonF({QPointF(21, 1), QPointF(14, 12), QPointF(18, 12),
                                     QPointF(15, 20), QPointF(24, 8), QPointF(19, 8)}));
        });
    case ZoomOut:
        // U+2212 is the minus sign, as wide as the plus of the zoom-in picture.
        return drawn([](QPainter& p) { magnifier(p, QStringLiteral("\u2212")); });
    case ZoomIn:
        return drawn([](QPainter& p) { magnifier(p, QStringLiteral("+")); });
    case ActualSize:
        return drawn([](QPainter& p) { magnifier(p, QStringLiteral("1")); });
    case PageWidth:
        return drawn([](QPainter& p) {
            sheet(p, QRectF(3, 7, 26, 18));
            caption(p, QRectF(3, 7, 26, 18), QStringLiteral("\u2194"), 16, kBlue);
        });
    case PageHeight:
        return drawn([](QPainter& p) {
            sheet(p);
            caption(p, QRectF(7, 3, 18, 26), QStringLiteral("\u2195"), 18, kBlue);
        });
    case WholePage:
        return drawn([](QPainter& p) {
            sheet(p);
            p.setPen(QPen(kBlue, 1));
            // The lines at y 8, 12, 16, 20 and 24 stand for text filling the page.
            for (int y = 8; y <= 24; y += 4)
                p.drawLine(QPointF(10, y), QPointF(22, y));
        });
    case Units:
        return drawn([](QPainter& p) {
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(QColor(245, 225, 150));
            p.drawRect(QRectF(2, 10, 28, 12));
            // The ruler's ticks are drawn every 4 units, from x 6 to x 26.
            for (int x = 6; x < 30; x += 4)
                p.drawLine(QPointF(x, 10), QPointF(x, x % 8 ? 14 : 17));
        });
    case FirstPage:
        return drawn([](QPainter& p) { arrow(p, true, true); });
    case PriorPage:
        return drawn([](QPainter& p) { arrow(p, true, false); });
    case NextPage:
        return drawn([](QPainter& p) { arrow(p, false, false); });
    case LastPage:
        return drawn([](QPainter& p) { arrow(p, false, true); });
    case GrayscaleOn:
        return drawn([](QPainter& p) { halves(p, QColor(90, 90, 90), QColor(200, 200, 200)); });
    case GrayscaleOff:
        return drawn([](QPainter& p) { halves(p, QColor(200, 40, 40), QColor(40, 120, 200)); });
    }
    // Reached only by a value outside the enum, which gets a null icon.
    return QIcon();
}

} // namespace adrelo
