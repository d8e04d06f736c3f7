// The book print window's commands and the preview's events.
#include "BookPrintWindow.h"

#include "BookIcons.h"
#include "BookPages.h"
#include "BookWindowRules.h"
#include "PreviewDocument.h"
#include "PreviewPrinter.h"
#include "PrintPreview.h"
#include "TableBookCursor.h"
#include "ThumbnailPreview.h"
#include "widgets/ErrorBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace adrelo {

// repaint paints the window at once, before the document is opened; startPages runs inside
// ErrorBox::guard with this window rather than throwing out of this handler.
void BookPrintWindow::FormActivate() {
    repaint();
    ErrorBox::guard(this, [this] { startPages(); });
}

// Opens the document for the book's pages, ending any run still going.
void BookPrintWindow::beginPages() {
    // Stopping first ends a sliced run still drawing, so its maker never writes into the document
    // that BeginDoc now starts again.
    stopPages();
    PreviewDocument& doc = document();
    // The preview gives the last unit inside the margins; the frame runs on
    // the margins' edges (20000 x 28700 for A4 with 10 mm in 1/100 mm).
    PageBoundsAfterMargin = doc.GetPageSetupParameters(m_pageSetup).adjusted(0, 0, 1, 1);
    doc.BeginDoc();
}

// Closes the document with the pages made so far; the caller's error, if
// any, is the one that counts.
void BookPrintWindow::closePagesSoFar() {
    // The maker was built on *m_bookCursor, so it is released before the cursor it refers to.
    m_maker.reset();
    m_bookCursor.reset();
    // Callers run this inside a catch block and rethrow; the empty catch keeps an EndDoc failure
    // from taking the place of that exception.
    try {
        document().EndDoc();
    } catch (...) {
    }
}

// Draws every page in one call, not in timer slices, and leaves the document closed whether it
// succeeds or throws; no maker or cursor is kept.
void BookPrintWindow::RegeneratePages() {
    beginPages();
    PreviewDocument& doc = document();
    try {
        // With no table the document is opened and closed with no pages.
        if (m_table) {
            TableBookCursor cursor(*m_table);
            DrawBookPages(doc.Canvas(), cursor, PageBoundsAfterMargin);
        }
    } catch (...) {
        closePagesSoFar();
        throw;
    }
    doc.EndDoc();
}

// Pages are made in slices from the event loop, never with a loop of our
// own: a close or a second command between slices finds the window as usual.
void BookPrintWindow::startPages() {
    beginPages();
    PreviewDocument& doc = document();
    // No table: the document is closed at once with no pages, and the timer is never started.
    if (!m_table) {
        doc.EndDoc();
        return;
    }
    try {
        // The cursor is made before the maker that is given a reference to it; if either throws,
        // the document is closed with nothing kept.
        m_bookCursor = std::make_unique<TableBookCursor>(*m_table);
        m_maker =
            std::make_unique<BookPageMaker>(doc.Canvas(), *m_bookCursor, PageBoundsAfterMargin);
    } catch (...) {
        closePagesSoFar();
        throw;
    }
    // Until stopPages stops this timer again, the document stays open with the pages drawn so far.
    m_makeTimer->start();
}

// A null maker means no run is going (never started, or already stopped), so a late tick does
// nothing.
void BookPrintWindow::makeSomePages() {
    if (!m_maker) return;
    QElapsedTimer slice;
    slice.start();
    try {
        // The first page alone in its slice: it shows while the rest are made.
        const bool first = document().TotalPages() == 0;
        // With 15 ms a page, the slice returns after the third page, at 45 ms (past 40 ms); the
        // next tick goes on from there.
        while (m_maker->drawPage())
            if (first || slice.hasExpired(40)) return;
    } catch (...) {
        // A failed page stops the run: the timer stops and the document is closed with the pages
        // made so far before the error goes on.
        stopPages();
        throw;
    }
    // drawPage returned false, so every page is made and stopPages closes the document.
    stopPages();
}

// Ends the pages being made; those made so far stay.
void BookPrintWindow::stopPages() {
    m_makeTimer->stop();
    // With no maker (RegeneratePages, or no run going) only the timer stops, and the document is
    // left as it is.
    if (m_maker) closePagesSoFar();
}

void BookPrintWindow::PrintPreviewNewPage() {
    // Each new page gets its frame from the bounds set in beginPages, so a change of page setup
    // reaches the frames only after the pages are made again.
    DrawPageFrame(document().Canvas(), PageBoundsAfterMargin);
}

void BookPrintWindow::btnPageSetupClick() {
    const std::optional<QPageLayout> chosen = m_choosePageSetup(this, m_pageSetup);
    // An empty optional means the dialog was cancelled: the setup and the pages stay as they were.
    if (!chosen) return;
    m_pageSetup = *chosen;
    startPages();
}

void BookPrintWindow::btnPrinterSetupClick() {
    // The document's options are copied into m_printer before the dialog and read back after it,
    // then the page setup is taken from the document; a cancel skips all of this after the first
    // copy.
    PreviewPrinter::SetPrinterOptions(document(), m_printer);
    if (!m_choosePrinterSetup(this, m_printer, document().TotalPages())) return;
    PreviewPrinter::GetPrinterOptions(document(), m_printer);
    m_pageSetup = document().SetPageSetupParameters(m_pageSetup);
    startPages();
}

void BookPrintWindow::btnPrintableAreaClick() {
    if (btnPrintableArea->isChecked()) {
        const QMarginsF margins = m_printer.pageLayout().minimumMargins();
        // Any layout unit other than millimetres is taken as points: 12 pt × 25.4 / 72 gives 4.23
        // mm.
        const double toMm =
            m_printer.pageLayout().units() == QPageLayout::Millimeter ? 1.0 : 25.4 / 72.0;
        m_pagePreview->setPrintableAreaMargins(margins * toMm);
    }
    // The margins are only refreshed when the area is switched on; switching off only hides it.
    m_pagePreview->setShowPrintableArea(btnPrintableArea->isChecked());
}

void BookPrintWindow::btnPrintClick() {
    printPages(false);
}

void BookPrintWindow::PrintCurrentPageClick() {
    printPages(true);
}

void BookPrintWindow::printPages(bool onlyCurrent) {
    PreviewDocument& doc = document();
    // Nothing is printed while pages are being made or printed, or when there is no page.
    if (!pagesIdle() || doc.TotalPages() == 0) return;
    PreviewPrinter::SetPrinterOptions(doc, m_printer);
    m_printer.setDocName(doc.PrintJobTitle());
    if (!m_choosePrint(this, m_printer, doc.TotalPages())) return;
    withProgress(QStringLiteral("Printing..."), [&] {
        // The current page alone is printed as a range from that page to itself.
        if (onlyCurrent)
            PreviewPrinter::PrintPages(doc, m_printer, doc.CurrentPage(), doc.CurrentPage());
        else
            PreviewPrinter::PrintChosenPages(doc, m_printer);
    });
}

// Direct Print prints on the printer already chosen (Printer Setup, or the
// system's default), without asking again.
void BookPrintWindow::btnDirectPrintClick() {
    PreviewDocument& doc = document();
    if (!pagesIdle()) return;
    PreviewPrinter::SetPrinterOptions(doc, m_printer);
    m_printer.setDocName(doc.PrintJobTitle());
    // RegeneratePages is given to DirectPrint as the way to draw the pages again, all at once and
    // not in slices.
    PreviewPrinter::DirectPrint(doc, m_printer, [this] { RegeneratePages(); });
}

void BookPrintWindow::btnSavePDFClick() {
    if (!pagesIdle()) return;
    const QString file = m_choosePdfFile(this);
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    withProgress(QStringLiteral("Saving the PDF file..."), [&] { document().SaveAsPDF(file); });
}

// Runs (work) with a progress dialog whose Cancel stops it after the page
// in hand; a cancelled PDF is not written and the earlier file stays whole.
// The dialog is modal, so nothing else in the program runs a command meanwhile.
void BookPrintWindow::withProgress(const QString& label, const std::function<void()>& work) {
    PreviewDocument& doc = document();
    // At least 1, since a range of 0 to 0 makes QProgressDialog show a busy bar instead of
    // progress.
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, std::max(1, doc.TotalPages()),
                             this);
    progress.setObjectName(QStringLiteral("ProgressDialog"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    // It shows at once, and when the value reaches the maximum it neither resets nor closes; it
    // lasts until this function returns and destroys it.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Passing the dialog as context ends the connection when the dialog is destroyed at return.
    connect(&doc, &PreviewDocument::OnProgress, &progress, [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done); // modal: handles the events meanwhile, Cancel among them
        // The cancel is passed to the document, which ends the work with PrintCancelled; that
        // exception is caught below, and any other error goes on to the caller.
        if (progress.wasCanceled()) doc.CancelPrinting();
    });
    progress.show();
    try {
        work();
    } catch (const PrintCancelled&) {
    }
}

void BookPrintWindow::btnUnitsClick() {
    UnitsMenuItemClick(int(BookWindowRules::nextUnit(document().units())));
}

void BookPrintWindow::UnitsMenuItemClick(int index) {
    // The unit is only changed when the document is idle; the pages are then made again in the new
    // unit.
    if (!pagesIdle()) return;
    document().setUnits(Units(index));
    startPages();
}

void BookPrintWindow::UnitsPopupMenuPopup() {
    // m_unitItems is indexed by the Units value, so the menu has to list the units in enumeration
    // order.
    m_unitItems[int(document().units())]->setChecked(true);
}

void BookPrintWindow::btnZoomClick() {
    PreviewDocument& doc = document();
    const BookWindowRules::ZoomStep step = BookWindowRules::zoomClick(doc.zoomState(), doc.Zoom());
    // From whole page a click gives zoom 100 %; from page width it sets zsZoomToHeight.
    if (step.actualSize)
        doc.setZoom(100);
    else
        doc.setZoomState(step.state);
}

void BookPrintWindow::btnGrayscaleClick() {
    m_grayscaleOn = !m_grayscaleOn;
    btnGrayscale->setIcon(
        BookIcons::icon(m_grayscaleOn ? BookIcons::GrayscaleOn : BookIcons::GrayscaleOff));
    GrayscaleOptionsPanel->setVisible(m_grayscaleOn);
    document().setGrayscale(m_grayscaleOn ? GrayscaleOptions(GrayscaleOption::gsPreview) |
                                                GrayscaleOption::gsPrint
                                          : GrayscaleOptions());
}

void BookPrintWindow::btnGrayResetClick() {
    Brightness->setValue(0);
    Contrast->setValue(0);
}

void BookPrintWindow::PrintPreviewZoomChange() {
    const PreviewDocument& doc = document();
    setPanel(1, BookWindowRules::zoomText(doc.Zoom()));
    // Each button is greyed at its limit, ZoomMin or ZoomMax.
    btnZoomOut->setEnabled(doc.Zoom() > PreviewDocument::ZoomMin);
    btnZoomIn->setEnabled(doc.Zoom() < PreviewDocument::ZoomMax);
    using Item = BookWindowRules::ZoomItem;
    const Item checked = BookWindowRules::checkedZoomItem(doc.zoomState(), doc.Zoom());
    for (int i = 0; i < m_zoomItems.size(); ++i)
        m_zoomItems[i]->setChecked(int(checked) == i);
    const Item next = BookWindowRules::nextZoomItem(doc.zoomState(), doc.Zoom());
    // The button shows the item its next click leads to, not the zoom in force now.
    btnZoom->setIcon(m_zoomItems[int(next)]->icon());
    const QString hint = BookWindowRules::zoomButtonHint(next);
    btnZoom->setToolTip(hint);
    btnZoom->setAccessibleName(hint);
}

void BookPrintWindow::PrintPreviewChange() {
    const PreviewDocument& doc = document();
    setPanel(0, BookWindowRules::pageText(doc.CurrentPage(), doc.TotalPages()));
    const bool notFirst = doc.CurrentPage() > 1;
    // With no pages both the current page and the total are 0, so all four buttons are greyed.
    const bool notLast = doc.CurrentPage() < doc.TotalPages();
    btnFirstPage->setEnabled(notFirst);
    btnPriorPage->setEnabled(notFirst);
    btnNextPage->setEnabled(notLast);
    btnLastPage->setEnabled(notLast);
}

void BookPrintWindow::PrintPreviewStateChange() {
    const PreviewDocument& doc = document();
    const PreviewState state = doc.State();
    switch (state) {
    case PreviewState::psReady: {
        // Ready ends any busy cursor and turns on the buttons that other states turned off.
        clearBusyCursor();
        const bool pages = doc.TotalPages() > 0;
        btnSavePDF->setEnabled(doc.CanSaveAsPDF() && pages);
        const bool printer = PreviewPrinter::PrinterInstalled();
        const bool printable = pages && printer;
        btnPrint->setEnabled(printable);
        btnDirectPrint->setEnabled(printable);
        // A greyed button says why.
        btnPrint->setToolTip(
            BookWindowRules::printTip(QStringLiteral("Print pages"), pages, printer));
        btnDirectPrint->setToolTip(BookWindowRules::printTip(
            QStringLiteral("Regenerates pages on the printer"), pages, printer));
        btnPageSetup->setEnabled(true);
        btnUnits->setEnabled(true);
        setPanel(0, BookWindowRules::pageText(doc.CurrentPage(), doc.TotalPages()));
        setPanel(5, QString());
        setPanel(6, QString());
        break;
    }
    case PreviewState::psEditing:
    case PreviewState::psReplacing:
    case PreviewState::psInserting:
        // Editing states change nothing here and skip the repaint.
        return;
    default:
        // A busy cursor while pages are made, since the window still takes commands between
        // slices; a wait cursor for the other activities.
        setBusyCursor(state == PreviewState::psCreating ? Qt::BusyCursor : Qt::WaitCursor);
        for (QToolButton* b : {btnSavePDF, btnPrint, btnDirectPrint, btnPageSetup, btnUnits})
            b->setEnabled(false);
        setPanel(6, BookWindowRules::activityText(state));
        if (state == PreviewState::psCreating) {
            // The form, orientation and unit panels are refreshed only when pages begin to be
            // made.
            setPanel(2, doc.GetFormName());
            setPanel(3, doc.IsPaperRotated() ? QStringLiteral("Landscape")
                                             : QStringLiteral("Portrait"));
            setPanel(4, BookWindowRules::unitStatusText(doc.units()));
        }
        break;
    }
    if (isVisible()) repaint();
}

void BookPrintWindow::PrintPreviewProgress(int done, int total) {
    setPanel(5, BookWindowRules::progressText(done, total));
    // The status bar is painted now rather than at the next event-loop pass, which may come only
    // after the work is done.
    StatusBar->repaint();
}

void BookPrintWindow::ThumbViewerPopupMenuPopup() {
    // The thumbnails can only be made smaller above zoom 1.
    m_reduceThumbs->setEnabled(m_thumbnails->Zoom() > 1);
    m_hotTrack->setChecked(m_thumbnails->HotTrack());
    m_multiSelect->setChecked(m_thumbnails->MultiSelect());
    for (QAction* item : m_arrangeItems)
        item->setChecked(item->data().toInt() == int(m_thumbnails->Arrangement()));
    for (QAction* item : m_thumbGrayItems)
        item->setChecked(item->data().toInt() == int(m_thumbnails->Grayscale()));
}

void BookPrintWindow::PagePopupMenuPopup() {
    const PreviewDocument& doc = document();
    const bool notFirst = doc.CurrentPage() > 1;
    const bool notLast = doc.CurrentPage() < doc.TotalPages();
    // Items 0 and 1 need a page before the current one, items 2 and 3 one after it.
    m_pageMoveItems[0]->setEnabled(notFirst);
    m_pageMoveItems[1]->setEnabled(notFirst);
    m_pageMoveItems[2]->setEnabled(notLast);
    m_pageMoveItems[3]->setEnabled(notLast);
    for (QAction* item : m_pagePrintItems)
        item->setEnabled(btnPrint->isEnabled());
}

void BookPrintWindow::showPageMenuAt(QWidget* widget, const QPoint& pos, int page) {
    // A page of 0 or less, such as a click off every page, leaves the current page as it is.
    if (page > 0) document().setCurrentPage(page);
    PagePopupMenu->popup(widget->mapToGlobal(pos));
}

bool BookPrintWindow::pagesIdle() const {
    return document().State() == PreviewState::psReady;
}

void BookPrintWindow::movePage(int to) {
    PreviewDocument& doc = document();
    // A current page of 0 means the document has no pages.
    if (pagesIdle() && doc.CurrentPage() > 0) doc.Move(doc.CurrentPage(), to);
}

void BookPrintWindow::exchangePage(int offset) {
    PreviewDocument& doc = document();
    const int other = doc.CurrentPage() + offset;
    // The neighbour must exist: page 1 with offset -1 gives 0, and nothing is exchanged.
    if (pagesIdle() && doc.CurrentPage() > 0 && other >= 1 && other <= doc.TotalPages())
        doc.Exchange(doc.CurrentPage(), other);
}

void BookPrintWindow::addPage(bool after) {
    PreviewDocument& doc = document();
    if (!pagesIdle()) return;
    // With no pages the current page is 0, so the blank page goes in as page 1.
    const int current = std::max(1, doc.CurrentPage());
    doc.BeginInsert(after ? current + 1 : current);
    // Nothing is drawn between the two calls, so the page inserted is blank.
    doc.EndInsert();
    doc.setCurrentPage(after ? doc.CurrentPage() + 1 : doc.CurrentPage() - 1);
}

// At 300 dpi, sharp enough to print from where it is pasted.
void BookPrintWindow::copyPageToClipboard() {
    const PreviewDocument& doc = document();
    if (doc.CurrentPage() < 1) return;
    constexpr int kDpi = 300;
    // 100 × 300 / ScreenDpi: a screen value of 96 gives 312.5, rounded to 313 %.
    const int percent = int(std::lround(100.0 * kDpi / PreviewDocument::ScreenDpi));
    QImage image = doc.renderPage(doc.CurrentPage(), doc.pageSizeOnScreen(percent), false);
    // 300 / 0.0254 is 11811.02, so the image carries 11811 dots a metre on each axis.
    const int dotsPerMetre = int(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QApplication::clipboard()->setImage(image);
}

void BookPrintWindow::setBusyCursor(Qt::CursorShape shape) {
    // Qt keeps override cursors on a stack; changing the one already set keeps a single entry, so
    // one restore clears it.
    if (m_busyCursor)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    m_busyCursor = true;
}

void BookPrintWindow::clearBusyCursor() {
    // Without the flag, a restore would remove an override cursor this window did not set.
    if (!m_busyCursor) return;
    QApplication::restoreOverrideCursor();
    m_busyCursor = false;
}

} // namespace adrelo
