#pragma once

#include "IconShapes.h"

#include <QIcon>
#include <QImage>
#include <QList>

namespace adrelo {

// The program's two icon lists, drawn at start so the program needs no
// installed theme.
class IconLibrary {
public:
    static constexpr int SmallSize = 16;
    static constexpr int LargeSize = 32;
    static constexpr int SmallCount = 25;
    static constexpr int LargeCount = 6;

    // `ImageList1`: menus and tool bar.
    static QList<QIcon> smallIcons();
    // `ImageList2`: the group tree.
    static QList<QIcon> groupIcons();
    static QIcon windowIcon();

    static IconShapes::Shape smallShape(int index);
    static IconShapes::Shape groupShape(int index);
    static QImage render(IconShapes::Shape shape, int size);
};

} // namespace adrelo
