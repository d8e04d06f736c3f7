#pragma once

#include <QIcon>

namespace adrelo {

// The book print window's pictures, drawn at start so they need no theme.
class BookIcons {
public:
    enum Picture {
        SavePdf,
        PageSetup,
        PrinterSetup,
        PrintableArea,
        Print,
        DirectPrint,
        ZoomOut,
        ZoomIn,
        ActualSize,
        PageWidth,
        PageHeight,
        WholePage,
        Units,
        FirstPage,
        PriorPage,
        NextPage,
        LastPage,
        GrayscaleOn, // the grayscale button while grayscale is on
        // ... and while it is off
        GrayscaleOff,
    };
    static QIcon icon(Picture picture);
};

} // namespace adrelo
