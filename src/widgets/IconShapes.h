#pragma once

#include "IconLibrary.h"

class QPainter;

namespace adrelo {

// The pictures behind the program's icons, each drawn into a 16 x 16 logical
// square so one drawing serves both the 16- and the 32-pixel icons.
class IconShapes {
public:
    static void paint(QPainter& painter, IconLibrary::Icon icon);

private:
    static void person(QPainter& p, double x, double y, double s, int body, bool suit);
    static void printer(QPainter& p);
    static void envelope(QPainter& p);
    static void magnifier(QPainter& p, double x, double y, double r);
    static void arrow(QPainter& p, double x1, double y1, double x2, double y2, int color);
    static void roundBadge(QPainter& p, int color, const char* text);
    static void atSign(QPainter& p, int color);
};

} // namespace adrelo
