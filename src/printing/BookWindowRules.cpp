/*
 * Turns the book preview's state into the print window's texts and choices without touching any
 * widget. Unit captions and status texts come from one table indexed by the Units value. Other
 * functions give the page, zoom and progress texts, an activity text for each preview state, and
 * the print buttons' tooltips. zoomClick, checkedZoomItem and nextZoomItem share one cycle (actual
 * size, page width, page height, whole page, then actual size again), so the zoom button's icon
 * names the step its next click takes. Each function is static and depends only on its arguments.
 */
#include "BookWindowRules.h"

namespace adrelo {

namespace {

// The caption goes in the units menu, the status text in the status bar; the two differ for the
// inch-based units and for twips and points.
struct UnitTexts {
    const char* caption;
    const char* status;
};

// In the order of the Units enumeration, which is also the menu's.
constexpr UnitTexts kUnitTexts[UnitCount] = {
    {"Pixels", "Pixels"},          {"1/10 mm", "1/10 mm"},      {"1/100 mm", "1/100 mm"},
    {"1/100 inch", "1/100\""},     {"1/1000 inch", "1/1000\""}, {"Twips", "TWIPS (1/1440\")"},
    {"Points", "Points (1/72\")"},
};

} // namespace

QString BookWindowRules::unitCaption(Units unit) {
    return QString::fromLatin1(kUnitTexts[int(unit)].caption);
}

QString BookWindowRules::unitStatusText(Units unit) {
    return QString::fromLatin1(kUnitTexts[int(unit)].status);
}

Units BookWindowRules::nextUnit(Units unit) {
    // Wraps round: the last unit's index plus one is UnitCount, and the modulo takes it back to
    // index 0.
    return Units((int(unit) + 1) % UnitCount);
}

QString BookWindowRules::zoomText(int percent) {
    return QString::number(percent) + u'%';
}

QString BookWindowRules::progressText(int done, int total, const QLocale& locale) {
    // A zero total gives 0.0 instead of a division by zero; done 1 of total 3 gives 33.333…, shown
    // as "33.3%", or with a comma in a locale that uses one.
    const double percent = total > 0 ? 100.0 * done / total : 0.0;
    return locale.toString(percent, 'f', 1) + u'%';
}

QString BookWindowRules::pageText(int current, int total) {
    return QStringLiteral("Page %1 of %2").arg(current).arg(total);
}

QString BookWindowRules::activityText(PreviewState state) {
    switch (state) {
    case PreviewState::psCreating:
        return QStringLiteral("Creating pages...");
    case PreviewState::psPrinting:
        return QStringLiteral("Printing pages...");
    case PreviewState::psLoading:
        return QStringLiteral("Loading pages from file...");
    case PreviewState::psSaving:
        return QStringLiteral("Saving pages to file...");
    case PreviewState::psSavingPDF:
        return QStringLiteral("Saving pages as PDF...");
    case PreviewState::psSavingTIF:
        return QStringLiteral("Saving pages as multi-frame TIFF...");
    default:
        return QString();
    }
}

BookWindowRules::ZoomStep BookWindowRules::zoomClick(ZoomState state, int percent) {
    switch (state) {
    case ZoomState::zsZoomOther:
        // At exactly 100 % the free zoom counts as actual size, so the cycle moves on to page
        // width; at any other percentage the click goes to actual size first.
        if (percent == 100) return {ZoomState::zsZoomToWidth, false};
        return {ZoomState::zsZoomOther, true};
    case ZoomState::zsZoomToWidth:
        return {ZoomState::zsZoomToHeight, false};
    case ZoomState::zsZoomToHeight:
        return {ZoomState::zsZoomToFit, false};
    case ZoomState::zsZoomToFit:
        break;
    }
    // Reached from whole page and from any state not listed above: the cycle closes with zoom 100
    // %.
    return {ZoomState::zsZoomOther, true};
}

BookWindowRules::ZoomItem BookWindowRules::checkedZoomItem(ZoomState state, int percent) {
    switch (state) {
    case ZoomState::zsZoomToWidth:
        return ZoomItem::PageWidth;
    case ZoomState::zsZoomToHeight:
        return ZoomItem::PageHeight;
    case ZoomState::zsZoomToFit:
        return ZoomItem::WholePage;
    case ZoomState::zsZoomOther:
        break;
    }
    // zsZoomOther matches a menu item only at 100 %; any other free zoom leaves every item
    // unchecked.
    return percent == 100 ? ZoomItem::ActualSize : ZoomItem::None;
}

BookWindowRules::ZoomItem BookWindowRules::nextZoomItem(ZoomState state, int percent) {
    switch (checkedZoomItem(state, percent)) {
    case ZoomItem::ActualSize:
        return ZoomItem::PageWidth;
    case ZoomItem::PageWidth:
        return ZoomItem::PageHeight;
    case ZoomItem::PageHeight:
        return ZoomItem::WholePage;
    default:
        // Whole page and None both lead to actual size, matching zoomClick from zsZoomToFit and
        // from a free zoom other than 100 %.
        return ZoomItem::ActualSize;
    }
}

QString BookWindowRules::zoomButtonHint(ZoomItem next) {
    switch (next) {
    case ZoomItem::PageWidth:
        return QStringLiteral("Zoom to page width");
    case ZoomItem::PageHeight:
        return QStringLiteral("Zoom to page height");
    case ZoomItem::WholePage:
        return QStringLiteral("Zoom to whole page");
    default:
        return QStringLiteral("Zoom to actual size");
    }
}

QString BookWindowRules::printTip(const QString& what, bool pages, bool printer) {
    // The printer is tested first, so with no printer and no pages the tip gives only the missing
    // printer as the reason.
    if (!printer)
        return what + QStringLiteral(": no printer is set up (add one in the system's printer "
                                     "settings; Save as PDF works without one)");
    if (!pages) return what + QStringLiteral(": there is no page to print");
    return what;
}

} // namespace adrelo
