#pragma once

#include <QIcon>

namespace adrelo {

// The program's icons, drawn when asked for so the program needs no
// installed theme.
class IconLibrary {
public:
    // Each picture, named for what it shows.
    enum class Icon {
        TwoPeople,
        TwoBusinessPeople,
        FilingCabinet,
        Pencil,
        SheetWithPlus,
        DoorWithArrow,
        Printer,
        PrinterWithMagnifier,
        Map,
        TelephoneReceiver,
        Envelope,
        EnvelopeWithArrow,
        AtSign,
        AtSignAlternate,
        GlobeWithPointer,
        Table,
        GearWheel,
        Information,
        QuestionMark,
        RedCross,
        FourArrows,
        EraseKey,
        PersonInSuit,
        Person,
        BirthdayCake,
        TwoGreyFigures,
        TwoArrowsRound,
        AddressBook,
    };
    // AddressBook stays the last picture.
    static constexpr int IconCount = int(Icon::AddressBook) + 1;

    static constexpr int SmallSize = 16;
    static constexpr int LargeSize = 32;

    // For menus and tool bars.
    static QIcon smallIcon(Icon icon);
    // For the group tree.
    static QIcon largeIcon(Icon icon);
    static QIcon windowIcon();
};

} // namespace adrelo
