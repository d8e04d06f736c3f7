/*
 * Paints each IconLibrary picture with a QPainter from paths, ellipses, lines and text, laid out
 * for a square of 16 units a side. paint() sets antialiasing, then either draws a picture inline
 * or builds it from shared helpers that several pictures reuse or combine, such as a person, a
 * printer, an envelope and an arrow. Later drawing covers earlier drawing, so the order of the
 * calls within a case decides what lies on top.
 */
#include "IconShapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace adrelo {

namespace {

// QColor::fromRgb ignores the alpha byte of a QRgb, so the 0xRRGGBB values used here come out
// opaque.
QColor rgb(int value) {
    return QColor::fromRgb(QRgb(value));
}

// Round joins and caps give corners and line ends rounded shapes instead of sharp miters.
QPen outline(int color, double width = 0.8) {
    QPen pen(rgb(color), width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Blends from light at (x1, y1) to dark at (x2, y2), and past either end the end colour carries
// on. The gradient is turned into a QBrush on return.
QBrush shaded(int light, int dark, double x1, double y1, double x2, double y2) {
    QLinearGradient gradient(x1, y1, x2, y2);
    gradient.setColorAt(0, rgb(light));
    gradient.setColorAt(1, rgb(dark));
    return gradient;
}

} // namespace

// The body is drawn first, then the head over it, then the hair over the head. For PersonInSuit (x
// 1, y 0.5, s 14.5) the shoulders run from (1.73, 15) up to (8.25, 7.75) and back down to (14.78,
// 15). The head is a circle of diameter 6.38 whose box starts at (5.06, 1.08).
void IconShapes::person(QPainter& p, double x, double y, double s, int body, bool suit) {
    // Head and shoulders in a box of s x s whose top-left corner is (x, y).
    const QColor skin = rgb(0xf2c9a0);
    QPainterPath shoulders;
    shoulders.moveTo(x + 0.05 * s, y + s);
    shoulders.cubicTo(x + 0.05 * s, y + 0.55 * s, x + 0.25 * s, y + 0.5 * s, x + 0.5 * s,
                      y + 0.5 * s);
    shoulders.cubicTo(x + 0.75 * s, y + 0.5 * s, x + 0.95 * s, y + 0.55 * s, x + 0.95 * s, y + s);
    shoulders.closeSubpath();
    const QColor bodyColor = rgb(body);
    p.setPen(outline(bodyColor.darker(150).rgb(), 0.6));
    p.setBrush(shaded(bodyColor.lighter(130).rgb(), body, x, y + 0.5 * s, x + s, y + s));
    p.drawPath(shoulders);
    // The white V and the tie lie between 0.52 s and 0.8 s down the box, below the head, which
    // ends at 0.48 s.
    if (suit) {
        QPainterPath shirt;
        shirt.moveTo(x + 0.38 * s, y + 0.52 * s);
        shirt.lineTo(x + 0.62 * s, y + 0.52 * s);
        shirt.lineTo(x + 0.5 * s, y + 0.8 * s);
        shirt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(shirt);
        p.setBrush(rgb(0xc0392b));
        QPainterPath tie;
        tie.moveTo(x + 0.47 * s, y + 0.54 * s);
        tie.lineTo(x + 0.53 * s, y + 0.54 * s);
        tie.lineTo(x + 0.55 * s, y + 0.72 * s);
        tie.lineTo(x + 0.5 * s, y + 0.8 * s);
        tie.lineTo(x + 0.45 * s, y + 0.72 * s);
        tie.closeSubpath();
        p.drawPath(tie);
    }
    p.setPen(outline(0xb07850, 0.6));
    p.setBrush(shaded(0xfbe3c8, skin.rgb(), x, y, x + s, y + 0.5 * s));
    p.drawEllipse(QRectF(x + 0.28 * s, y + 0.04 * s, 0.44 * s, 0.44 * s));
    // hair
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x5a3a1e));
    // drawChord angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of an
    // ellipse 0.3 s tall. That half forms a cap over the top of the head.
    p.drawChord(QRectF(x + 0.28 * s, y + 0.03 * s, 0.44 * s, 0.3 * s), 0, 180 * 16);
}

// The top sheet is drawn first, then the body over its lower part, then the output sheet over the
// body's front, so the drawing order builds the overlaps. The green dot sits at the right of the
// body.
void IconShapes::printer(QPainter& p) {
    p.setPen(outline(0x707070));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(shaded(0xd8d8d8, 0x8a8a8a, 0, 5, 0, 12));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(outline(0x9a9a9a, 0.6));
    p.drawLine(QPointF(5.8, 11.5), QPointF(10.2, 11.5));
    p.drawLine(QPointF(5.8, 13), QPointF(9.2, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x3cb043));
    p.drawEllipse(QRectF(11.6, 7, 1.6, 1.6));
}

// The flap is an open V from the top corners down to (8, 8.8), and two fold lines rise from the
// bottom corners. Both are drawn with no brush, so only their strokes show.
void IconShapes::envelope(QPainter& p) {
    p.setPen(outline(0x6d5a2a, 0.9));
    p.setBrush(shaded(0xffffff, 0xf0e2b0, 0, 3, 0, 13));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    QPainterPath flap;
    flap.moveTo(1.5, 3.5);
    flap.lineTo(8, 8.8);
    flap.lineTo(14.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    p.drawLine(QPointF(1.5, 12.5), QPointF(6.3, 7.5));
    p.drawLine(QPointF(14.5, 12.5), QPointF(9.7, 7.5));
}

// (x, y) is the centre of the lens and r its radius. The handle is drawn first so that the lens
// covers its inner end. The lens fill has alpha 200 of 255, so whatever lies below shows through.
void IconShapes::magnifier(QPainter& p, double x, double y, double r) {
    p.setPen(QPen(rgb(0x5b3a1a), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.8, y + r * 1.8));
    p.setPen(outline(0x404040, 1.0));
    p.setBrush(QColor(180, 220, 255, 200));
    p.drawEllipse(QPointF(x, y), r, r);
}

// The shaft has a flat cap and stops 0.8 of the head length short of (x2, y2). The filled head
// leaves the tip at 0.6 radians on either side of the shaft. For (6, 8) to (15.5, 8) the angle is
// 0, the shaft ends at x 12.94, and the back corners of the head are near (12.86, 6.19) and
// (12.86, 9.81).
void IconShapes::arrow(QPainter& p, double x1, double y1, double x2, double y2, int color) {
    const double angle = qAtan2(y2 - y1, x2 - x1);
    const double head = 3.2;
    p.setPen(QPen(rgb(color), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x1, y1),
               QPointF(x2 - qCos(angle) * head * 0.8, y2 - qSin(angle) * head * 0.8));
    QPolygonF tip;
    tip << QPointF(x2, y2) << QPointF(x2 - head * qCos(angle - 0.6), y2 - head * qSin(angle - 0.6))
        << QPointF(x2 - head * qCos(angle + 0.6), y2 - head * qSin(angle + 0.6));
    p.setPen(outline(QColor(rgb(color)).darker(140).rgb(), 0.5));
    p.setBrush(rgb(color));
    p.drawPolygon(tip);
}

// A circle with a top-to-bottom gradient from a lighter shade to `color`, with `text`, read as
// Latin-1, centred on it in bold white at 11 pixels.
void IconShapes::roundBadge(QPainter& p, int color, const char* text) {
    p.setPen(outline(QColor(rgb(color)).darker(150).rgb()));
    p.setBrush(shaded(QColor(rgb(color)).lighter(150).rgb(), color, 0, 0, 0, 16));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString::fromLatin1(text));
}

// The bold '@' is centred in a box that reaches one unit above the top of the square.
void IconShapes::atSign(QPainter& p, int color) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(rgb(color));
    p.drawText(QRectF(0, -1, 16, 17), Qt::AlignCenter, QStringLiteral("@"));
}

// Both render hints stay set on the caller's painter after return. Every IconLibrary::Icon value
// has its own case below.
void IconShapes::paint(QPainter& p, IconLibrary::Icon icon) {
    using enum IconLibrary::Icon;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (icon) {
    // In each pair the smaller back figure (10 units, upper right) is drawn first, and the larger
    // front one (11.5, lower left) is drawn over it.
    case TwoPeople:
        person(p, 5.5, 1, 10, 0x2e7d32, false);
        person(p, 0.5, 4, 11.5, 0x1565c0, false);
        break;
    case TwoBusinessPeople:
        person(p, 5.5, 1, 10, 0x37474f, true);
        person(p, 0.5, 4, 11.5, 0x263238, true);
        break;
    case PersonInSuit:
        person(p, 1, 0.5, 14.5, 0x2b3a4a, true);
        break;
    case Person:
        person(p, 1, 0.5, 14.5, 0x1e88e5, false);
        break;
    case TwoGreyFigures:
        person(p, 5.5, 1, 10, 0x9e9e9e, false);
        person(p, 0.5, 4, 11.5, 0x757575, false);
        break;
    case FilingCabinet:
        p.setPen(outline(0x5d4a2e));
        p.setBrush(shaded(0xc8a86a, 0x8a6b36, 0, 0, 16, 0));
        p.drawRect(QRectF(3.5, 0.5, 9, 15));
        // Three drawers 4.7 apart, with tops at 1.5, 6.2 and 10.9. Each is 4 tall, with a dark
        // handle 1.6 below its top.
        for (int i = 0; i < 3; ++i) {
            const double top = 1.5 + i * 4.7;
            p.setBrush(shaded(0xe0c890, 0xa88850, 0, top, 0, top + 4));
            p.drawRect(QRectF(4.5, top, 7, 4));
            p.setBrush(rgb(0x404040));
            p.drawRect(QRectF(6.8, top + 1.6, 2.4, 0.9));
        }
        break;
    case Pencil: {
        // The pencil is laid out along the x axis around the origin, then moved to (8, 8) and
        // turned by -45 degrees, which on screen points its tip up and to the right. The parts are
        // drawn in order: body, pink end, wooden tip, then the dark point.
        p.translate(8, 8);
        p.rotate(-45);
        p.setPen(outline(0x6b4e00));
        p.setBrush(shaded(0xffe066, 0xe0a800, 0, -2.2, 0, 2.2));
        p.drawRect(QRectF(-4.5, -2.2, 9.5, 4.4));
        p.setBrush(rgb(0xf48fb1));
        p.drawRect(QRectF(-7.2, -2.2, 2.7, 4.4));
        QPolygonF tip;
        tip << QPointF(5, -2.2) << QPointF(8.2, 0) << QPointF(5, 2.2);
        p.setBrush(rgb(0xf5deb3));
        p.drawPolygon(tip);
        p.setBrush(rgb(0x303030));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << QPointF(7.1, -0.75) << QPointF(8.2, 0) << QPointF(7.1, 0.75));
        p.resetTransform();
        break;
    }
    case SheetWithPlus: {
        QPainterPath sheet;
        sheet.moveTo(2.5, 0.5);
        sheet.lineTo(9.5, 0.5);
        sheet.lineTo(12.5, 3.5);
        sheet.lineTo(12.5, 15.5);
        sheet.lineTo(2.5, 15.5);
        sheet.closeSubpath();
        p.setPen(outline(0x808080));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setPen(outline(0xb0b0b0, 0.6));
        // Ruled lines at y 4.5, 6.5, 8.5 and 10.5; the loop stops before 12.
        for (double y = 4.5; y < 12; y += 2)
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        p.setPen(outline(0x1b5e20, 0.6));
        p.setBrush(rgb(0x43a047));
        QPainterPath plus;
        plus.addRect(QRectF(10.2, 7.5, 2.6, 8));
        plus.addRect(QRectF(7.5, 10.2, 8, 2.6));
        // simplified() merges the two overlapping bars into one outline, so the pen strokes only
        // the outer edge of the plus, which is centred on (11.5, 11.5).
        p.drawPath(plus.simplified());
        break;
    }
    case DoorWithArrow:
        p.setPen(outline(0x4e342e));
        p.setBrush(shaded(0xa1887f, 0x6d4c41, 0, 0, 10, 0));
        p.drawRect(QRectF(1.5, 0.5, 8, 15));
        p.setBrush(rgb(0xffd54f));
        p.drawEllipse(QRectF(7, 7.5, 1.4, 1.4));
        arrow(p, 6, 8, 15.5, 8, 0xe53935);
        break;
    case Printer:
        printer(p);
        break;
    case PrinterWithMagnifier:
        printer(p);
        magnifier(p, 10.5, 10, 3.2);
        break;
    case Map: {
        // Three panels of a folded map, slanting in turn. The pin is a teardrop of two curves that
        // meet at its point (8, 11) and round off at y 3, with a white dot on top.
        QPolygonF panels[3] = {QPolygonF() << QPointF(0.5, 2.5) << QPointF(5.5, 1)
                                           << QPointF(5.5, 13.5) << QPointF(0.5, 15),
                               QPolygonF() << QPointF(5.5, 1) << QPointF(10.5, 2.5)
                                           << QPointF(10.5, 15) << QPointF(5.5, 13.5),
                               QPolygonF() << QPointF(10.5, 2.5) << QPointF(15.5, 1)
                                           << QPointF(15.5, 13.5) << QPointF(10.5, 15)};
        const int colors[3] = {0xc5e1a5, 0xfff59d, 0xb3e5fc};
        p.setPen(outline(0x607d8b));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(rgb(colors[i]));
            p.drawPolygon(panels[i]);
        }
        p.setPen(outline(0x90a4ae, 0.7));
        p.drawLine(QPointF(1.5, 10), QPointF(14.5, 6));
        p.setPen(outline(0x8e0000, 0.6));
        p.setBrush(rgb(0xe53935));
        QPainterPath pin;
        pin.moveTo(8, 11);
        pin.cubicTo(5.2, 7, 5.2, 3, 8, 3);
        pin.cubicTo(10.8, 3, 10.8, 7, 8, 11);
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(7.1, 4.6, 1.8, 1.8));
        break;
    }
    case TelephoneReceiver: {
        QPainterPath handset;
        handset.moveTo(3.2, 1.5);
        handset.lineTo(6, 4.3);
        handset.lineTo(4.6, 6.4);
        handset.cubicTo(5.6, 8.4, 7.6, 10.4, 9.6, 11.4);
        handset.lineTo(11.7, 10);
        handset.lineTo(14.5, 12.8);
        handset.lineTo(12.4, 14.9);
        handset.cubicTo(7, 14.6, 1.4, 9, 1.1, 3.6);
        handset.closeSubpath();
        // Green, light to mid: it reads on a light tool bar and a dark one.
        p.setPen(outline(0x1b5e20, 0.7));
        p.setBrush(shaded(0x81c784, 0x2e7d32, 0, 0, 16, 16));
        p.drawPath(handset);
        break;
    }
    case Envelope:
        envelope(p);
        break;
    case EnvelopeWithArrow:
        envelope(p);
        arrow(p, 7.5, 12.5, 15.5, 12.5, 0x2e7d32);
        break;
    case AtSign:
        atSign(p, 0x1565c0);
        break;
    case AtSignAlternate:
        atSign(p, 0xef6c00);
        break;
    case GlobeWithPointer: {
        p.setPen(outline(0x0d47a1));
        p.setBrush(shaded(0x90caf9, 0x1976d2, 0, 0, 14, 14));
        // The globe is centred on (6.75, 6.75). The inner ellipse is a meridian, and the two lines
        // are the equator and the central meridian. The cursor's tip is at (8, 7), just right of
        // and below that centre.
        p.drawEllipse(QRectF(0.5, 0.5, 12.5, 12.5));
        p.setPen(outline(0xe3f2fd, 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 0.5, 5.5, 12.5));
        p.drawLine(QPointF(0.5, 6.75), QPointF(13, 6.75));
        p.drawLine(QPointF(6.75, 0.5), QPointF(6.75, 13));
        QPolygonF pointer;
        pointer << QPointF(8, 7) << QPointF(8, 15.5) << QPointF(10, 13.5) << QPointF(11.5, 16)
                << QPointF(12.8, 15.3) << QPointF(11.4, 12.9) << QPointF(14, 12.6);
        p.setPen(outline(0x000000, 0.7));
        p.setBrush(Qt::white);
        p.drawPolygon(pointer);
        break;
    }
    case Table:
        p.setPen(outline(0x546e7a));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setBrush(rgb(0x64b5f6));
        p.drawRect(QRectF(0.5, 1.5, 15, 3.5));
        p.setPen(outline(0x90a4ae, 0.6));
        // Row lines fall at y 8 and 11, because 14 fails the loop test. The filled band across the
        // top is the header row.
        for (double y = 8; y < 14; y += 3)
            p.drawLine(QPointF(0.5, y), QPointF(15.5, y));
        p.drawLine(QPointF(5.5, 5), QPointF(5.5, 14.5));
        p.drawLine(QPointF(10.5, 5), QPointF(10.5, 14.5));
        break;
    case GearWheel: {
        QPainterPath gear;
        const int teeth = 8;
        // Sixteen segments alternate between radius 7.5 for a tooth and 5.6 for a gap. Each spans
        // pi / 8, starting pi / 16 before its centre angle, and adds a point at both of its ends.
        // The jump in radius between segments forms the flanks of the teeth. Segment 0 runs from
        // about (15.36, 6.54) to (15.36, 9.46).
        for (int i = 0; i < teeth * 2; ++i) {
            const double radius = (i % 2 == 0) ? 7.5 : 5.6;
            for (int k = 0; k < 2; ++k) {
                const double a = (i + k) * M_PI / teeth - M_PI / (teeth * 2);
                const QPointF point(8 + radius * qCos(a), 8 + radius * qSin(a));
                if (i == 0 && k == 0)
                    gear.moveTo(point);
                else
                    gear.lineTo(point);
            }
        }
        gear.closeSubpath();
        // A QPainterPath fills odd-even by default, so this circle inside the gear outline is left
        // as a hole.
        gear.addEllipse(QPointF(8, 8), 2.2, 2.2);
        p.setPen(outline(0x37474f, 0.7));
        p.setBrush(shaded(0xcfd8dc, 0x607d8b, 0, 0, 16, 16));
        p.drawPath(gear);
        break;
    }
    case Information:
        roundBadge(p, 0x1e88e5, "i");
        break;
    case QuestionMark:
        roundBadge(p, 0x1565c0, "?");
        break;
    case RedCross: {
        QPen pen(rgb(0xd32f2f), 3.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    }
    case TwoArrowsRound: {
        // Two half circles chasing each other: sync.
        p.setPen(QPen(rgb(0x2e7d32), 2.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(2.5, 2.5, 11, 11);
        // Arc angles count in sixteenths of a degree, counter-clockwise from three o'clock. 20 to
        // 160 degrees is the top arc and 200 to 340 the bottom one, leaving 40-degree gaps at the
        // left and right.
        p.drawArc(ring, 20 * 16, 140 * 16);
        p.drawArc(ring, 200 * 16, 140 * 16);
        // Each arrow sits in one gap, pointing down on the left and up on the right, so both arcs
        // run the same way round.
        arrow(p, 3.4, 5.0, 2.6, 9.0, 0x2e7d32);
        arrow(p, 12.6, 11.0, 13.4, 7.0, 0x2e7d32);
        break;
    }
    case FourArrows:
        arrow(p, 8, 8, 8, 0.5, 0x1976d2);
        arrow(p, 8, 8, 8, 15.5, 0x1976d2);
        arrow(p, 8, 8, 0.5, 8, 0x1976d2);
        arrow(p, 8, 8, 15.5, 8, 0x1976d2);
        break;
    case EraseKey: {
        QPainterPath key;
        key.moveTo(0.8, 8);
        key.lineTo(5, 3);
        key.lineTo(15, 3);
        key.lineTo(15, 13);
        key.lineTo(5, 13);
        key.closeSubpath();
        p.setPen(outline(0x455a64));
        p.setBrush(shaded(0xfafafa, 0xcfd8dc, 0, 3, 0, 13));
        p.drawPath(key);
        p.setPen(QPen(rgb(0xd32f2f), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 5.8), QPointF(11.9, 10.2));
        p.drawLine(QPointF(11.9, 5.8), QPointF(7.5, 10.2));
        break;
    }
    case BirthdayCake:
        p.setPen(outline(0x6d4c41));
        p.setBrush(shaded(0xffccbc, 0xd7a08a, 0, 7, 0, 15));
        p.drawRoundedRect(QRectF(1.5, 8.5, 13, 6.5), 1, 1);
        p.setBrush(rgb(0xfff8e1));
        p.drawRoundedRect(QRectF(1.5, 7, 13, 2.6), 1.2, 1.2);
        p.setPen(outline(0xe91e63, 1.0));
        p.drawLine(QPointF(2.5, 12), QPointF(13.5, 12));
        // Candles at x 4.5, 8 and 11.5, each a stick from y 3.6 down to the icing with a flame
        // above it. The stick's pen is set again on each turn because the flame turns the pen off.
        for (double x : {4.5, 8.0, 11.5}) {
            p.setPen(outline(0x1e88e5, 1.2));
            p.drawLine(QPointF(x, 3.6), QPointF(x, 7));
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(0xffa000));
            p.drawEllipse(QRectF(x - 0.8, 1, 1.6, 2.4));
        }
        break;
    case AddressBook:
        p.setPen(outline(0x3e2723));
        p.setBrush(shaded(0xef5350, 0xb71c1c, 0, 0, 16, 0));
        p.drawRoundedRect(QRectF(2.5, 0.5, 11.5, 15), 1, 1);
        p.setBrush(rgb(0xfafafa));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(13.6, 1.5, 1.4, 13));
        p.setPen(outline(0x212121, 1.0));
        // Five marks at y 2.5, 5.5, 8.5, 11.5 and 14.5 straddle the cover's left edge at x 2.5.
        for (double y = 2.5; y < 15; y += 3)
            p.drawLine(QPointF(1.2, y), QPointF(3.8, y));
        {
            QFont font(QStringLiteral("Sans"));
            font.setPixelSize(9);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(4, 3, 9, 10), Qt::AlignCenter, QStringLiteral("@"));
        }
        break;
    }
}

} // namespace adrelo
