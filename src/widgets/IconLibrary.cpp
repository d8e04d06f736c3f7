/*
 * Hands out icons that draw one picture through ShapeIconEngine, at SmallSize for menus and tool
 * bars and at LargeSize for the group tree.
 */
#include "IconLibrary.h"

#include "ShapeIconEngine.h"

namespace adrelo {

namespace {

QIcon iconOf(IconLibrary::Icon icon, int size) {
    return QIcon(new ShapeIconEngine(icon, size));
}

} // namespace

QIcon IconLibrary::smallIcon(Icon icon) {
    return iconOf(icon, SmallSize);
}

QIcon IconLibrary::largeIcon(Icon icon) {
    return iconOf(icon, LargeSize);
}

QIcon IconLibrary::windowIcon() {
    return iconOf(Icon::AddressBook, 0);
}

} // namespace adrelo
