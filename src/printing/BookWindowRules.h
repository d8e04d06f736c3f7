#pragma once

#include "PageUnits.h"
#include "PreviewTypes.h"

#include <QLocale>
#include <QString>

namespace adrelo {

// What the book print window shows and does, apart from its widgets.
class BookWindowRules {
public:
    // The units menu item's caption and the status bar's text for a unit.
    static QString unitCaption(Units unit);
    static QString unitStatusText(Units unit);
    // The unit after (unit), in menu order, back to the first after the last.
    static Units nextUnit(Units unit);

    // The zoom panel's text: "%" and the number.
    static QString zoomText(int percent);
    // Done / total as a percentage with one decimal in (locale), then "%".
    static QString progressText(int done, int total, const QLocale& locale = QLocale());
    // "Page %d of %d".
    static QString pageText(int current, int total);
    // The activity panel's text while the preview is in (state); empty when idle.
    static QString activityText(PreviewState state);
    // A print button's tip: `what` it does, or why it cannot.
    static QString printTip(const QString& what, bool pages, bool printer);

    // Zoom menu items, in menu order.
    enum class ZoomItem { ActualSize, PageWidth, PageHeight, WholePage, None };
    // What the zoom button's click sets: a zoom state, or zoom 100 %.
    struct ZoomStep {
        ZoomState state;
        bool actualSize; // set zoom 100 % (and zsZoomOther)
    };
    static ZoomStep zoomClick(ZoomState state, int percent);
    // The zoom menu item to check for the current zoom, and the item whose
    // image and hint the zoom button takes (the next step of its cycle).
    static ZoomItem checkedZoomItem(ZoomState state, int percent);
    static ZoomItem nextZoomItem(ZoomState state, int percent);
    static QString zoomButtonHint(ZoomItem next);
};

} // namespace adrelo
