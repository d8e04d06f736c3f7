#include "IconLibrary.h"

#include "ShapeIconEngine.h"

namespace adrelo {

namespace {

using S = IconShapes;

// Index order of the menu and tool-bar icons.
constexpr S::Shape kSmallShapes[IconLibrary::SmallCount] = {
    S::TwoPeople,     S::TwoBusinessPeople, S::FilingCabinet,    S::Pencil,
    S::SheetWithPlus, S::DoorWithArrow,     S::Printer,          S::PrinterWithMagnifier,
    S::Map,           S::TelephoneReceiver, S::Envelope,         S::EnvelopeWithArrow,
    S::AtSign,        S::AtSignAlternate,   S::GlobeWithPointer, S::Table,
    S::GearWheel,     S::Information,       S::QuestionMark,     S::RedCross,
    S::FourArrows,    S::EraseKey,          S::PersonInSuit,     S::Person,
    S::BirthdayCake};

// Group icons 2 and 3 reappear as small icons 22 and 23: the move-to menu
// shows a group's icon by adding 20 to its tree icon number.
constexpr S::Shape kGroupShapes[IconLibrary::LargeCount] = {S::TwoPeople,      S::TwoBusinessPeople,
                                                            S::PersonInSuit,   S::Person,
                                                            S::TwoGreyFigures, S::AddressBook};

QIcon iconOf(IconShapes::Shape shape, int size) {
    return QIcon(new ShapeIconEngine(shape, size));
}

} // namespace

IconShapes::Shape IconLibrary::smallShape(int index) {
    return kSmallShapes[index];
}

IconShapes::Shape IconLibrary::groupShape(int index) {
    return kGroupShapes[index];
}

QImage IconLibrary::render(IconShapes::Shape shape, int size) {
    return ShapeIconEngine::render(shape, size);
}

QList<QIcon> IconLibrary::smallIcons() {
    QList<QIcon> icons;
    for (IconShapes::Shape shape : kSmallShapes)
        icons << iconOf(shape, SmallSize);
    return icons;
}

QList<QIcon> IconLibrary::groupIcons() {
    QList<QIcon> icons;
    for (IconShapes::Shape shape : kGroupShapes)
        icons << iconOf(shape, LargeSize);
    return icons;
}

QIcon IconLibrary::windowIcon() {
    return iconOf(IconShapes::AddressBook, 0);
}

} // namespace adrelo
