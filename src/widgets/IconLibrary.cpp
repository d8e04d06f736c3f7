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

QList<QIcon> IconLibrary::smallIcons() {
    QList<QIcon> icons;
    for (int icon = 0; icon <= int(Icon::BirthdayCake); ++icon)
        icons << smallIcon(Icon(icon));
    return icons;
}

QList<QIcon> IconLibrary::groupIcons() {
    QList<QIcon> icons;
    for (Icon icon : {Icon::TwoPeople, Icon::TwoBusinessPeople, Icon::PersonInSuit, Icon::Person,
                      Icon::TwoGreyFigures, Icon::AddressBook})
        icons << largeIcon(icon);
    return icons;
}

QIcon IconLibrary::windowIcon() {
    return iconOf(Icon::AddressBook, 0);
}

} // namespace adrelo
