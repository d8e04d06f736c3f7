#pragma once

#include "PageDrawing.h"
#include "PageUnits.h"
#include "PreviewCanvas.h"
#include "PreviewTypes.h"

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace adrelo {

// The pages of a print preview: recorded as drawing commands in page units,
// shown, printed and saved as PDF from those. Pages count from 1.
//
// Creating:  BeginDoc(); draw on Canvas(); NewPage(); ...; EndDoc();
// Inserting: BeginInsert(n); draw on Canvas(); EndInsert();
// While a direct-print device is set, BeginDoc..EndDoc draws each page onto
// that device (a printer or PDF writer) as it is closed, and the pages
// recorded before stay as they are.
//
// Signals keep the component's event names: OnChange (pages or current page),
// OnStateChange, OnZoomChange, OnProgress(done, total), OnNewPage (a page was
// opened; the canvas starts with the document's Font).
// Printing or saving stopped by the user; nothing to report.
class PrintCancelled : public std::runtime_error {
public:
    PrintCancelled() : std::runtime_error("Cancelled.") {}
};

class PreviewDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int ZoomMin = 10;
    static constexpr int ZoomMax = 1000;
    static constexpr int ZoomStep = 10;
    // Logical screen resolution used for mmPixel and for zoom 100 %.
    static constexpr double ScreenDpi = 96.0;

    explicit PreviewDocument(QObject* parent = nullptr);
    ~PreviewDocument() override;

    // Units of page coordinates (default mmHiMetric).
    Units units() const { return m_units; }
    void setUnits(Units units);
    // A length, or a point, given in (from) converted into page units.
    int XFrom(Units from, double value) const;
    QPoint PointFrom(Units from, const QPointF& point) const;

    // Paper: width and height in portrait, in 1/100 mm (A4 unless set), and
    // the orientation. The page is the paper as oriented.
    QSize paperSize() const { return m_paperSize; }
    void setPaperSize(const QSize& hiMetric);
    PaperOrientation Orientation() const { return m_orientation; }
    void setOrientation(PaperOrientation orientation);
    bool IsPaperRotated() const { return m_orientation == PaperOrientation::poLandscape; }
    // Paper name ("A4", "Letter", ...), or "Custom" for a size without one.
    QString GetFormName() const;
    // The oriented paper in 1/100 mm, in page units, and as a page layout
    // without margins.
    QSize pageSizeHiMetric() const;
    QSize pageExtent() const;
    QPageLayout pageLayout() const;

    // Exchange with a page-setup dialog's layout. Get takes the paper size
    // and orientation and returns the page less the layout's margins, in page
    // units; Set returns (layout) with this document's paper and orientation,
    // its margins kept.
    QRect GetPageSetupParameters(const QPageLayout& layout);
    QPageLayout SetPageSetupParameters(const QPageLayout& layout) const;

    // The font each page starts with; size in points.
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);

    // Making pages.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void BeginInsert(int n);
    void EndInsert();
    // The open page's canvas; throws std::logic_error when no page is open.
    PreviewCanvas& Canvas();
    bool pageOpen() const { return m_open != nullptr; }

    // Direct printing: while a device is set, BeginDoc..EndDoc paint on it
    // (the caller owns it and keeps it alive). Pass nullptr to switch off.
    void setDirectPrintDevice(QPagedPaintDevice* device);
    bool DirectPrint() const { return m_direct != nullptr; }

    // Pages.
    int TotalPages() const { return int(m_pages.size()); }
    int CurrentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    // The drawing of page n (1..TotalPages), in the units it was made in.
    const PageDrawing& Pages(int n) const;
    Units pageUnits(int n) const;
    // Changes with every edit of the pages; views key their caches on it.
    quint64 revision() const { return m_revision; }
    void Clear();
    void Delete(int n);
    void Exchange(int a, int b);
    void Move(int from, int to);

    PreviewState State() const { return m_state; }

    // Zoom in percent, clamped to ZoomMin..ZoomMax; setting it sets zsZoomOther.
    int Zoom() const { return m_zoom; }
    void setZoom(int percent);
    ZoomState zoomState() const { return m_zoomState; }
    void setZoomState(ZoomState state);
    // The size in pixels the page is shown in; fitted zoom states follow it.
    void setViewportSize(const QSize& pixels);
    QSize viewportSize() const { return m_viewport; }
    // The page's size on screen at (percent), in pixels.
    QSize pageSizeOnScreen(int percent) const;

    // Grayscale display and printout.
    GrayscaleOptions Grayscale() const { return m_grayscale; }
    void setGrayscale(GrayscaleOptions options);
    int GrayBrightness() const { return m_brightness; }
    void setGrayBrightness(int value);
    int GrayContrast() const { return m_contrast; }
    void setGrayContrast(int value);

    // Draws page n, on white paper, into (target) on (painter). Vector drawing;
    // grayscale, when (gray), goes through an image at (grayDpi), or stays
    // vectors in grey colours when grayDpi is 0.
    // Text comes from (shaped) where it has it.
    void drawPage(QPainter& painter, int n, const QRectF& target, bool gray, double grayDpi = 200,
                  ShapedTexts* shaped = nullptr) const;
    // Page n as an image of (size) pixels, grey if (gray).
    QImage renderPage(int n, const QSize& size, bool gray) const;

    // Prints pages from..to (clamped), or the listed pages in that order,
    // onto a paged device whose origin is the paper's top-left corner (a
    // printer in full-page mode, a PDF writer), one page each, scaled to the
    // device's page. Grey vectors when the printout is set to grayscale.
    // State psPrinting while it runs. OnProgress after each page; a
    // CancelPrinting() from there ends it with PrintCancelled.
    void printTo(QPagedPaintDevice& device, int from, int to,
                 PreviewState busyState = PreviewState::psPrinting);
    void printTo(QPagedPaintDevice& device, const QList<int>& pages,
                 PreviewState busyState = PreviewState::psPrinting);
    void CancelPrinting() { m_cancelPrinting = true; }

    bool CanSaveAsPDF() const { return true; }
    PdfDocumentInfo PDFDocumentInfo() const { return m_pdfInfo; }
    void setPDFDocumentInfo(const PdfDocumentInfo& info) { m_pdfInfo = info; }
    // Writes every page into a PDF file: vector text with its fonts embedded.
    // Throws std::runtime_error when the file cannot be written.
    void SaveAsPDF(const QString& fileName);

    QString PrintJobTitle() const { return m_printJobTitle; }
    void setPrintJobTitle(const QString& title) { m_printJobTitle = title; }

signals:
    void OnChange();
    void OnStateChange();
    void OnZoomChange();
    void OnProgress(int done, int total);
    void OnNewPage();

private:
    struct Page {
        PageDrawing drawing;
        Units units;
    };
    void setState(PreviewState state);
    void openPage();
    Page closePage();
    void openDirectPage();
    void printDirectPage();
    void changed();
    void applyFittedZoom();
    int fittedZoom(ZoomState state) const;
    void checkPage(int n) const;
    // Paints (pages) onto (device), one on each of its pages; after each
    // page, (goOn) false stops with PrintCancelled.
    void paintPages(QPagedPaintDevice& device, const QList<int>& pages, bool gray,
                    const std::function<bool()>& goOn) const;

    // A PDF of at least twice this many pages is made in parts at once.
    static constexpr int kPagesPerPdfPart = 200;

    Units m_units = Units::mmHiMetric;
    QSize m_paperSize{21000, 29700};
    PaperOrientation m_orientation = PaperOrientation::poPortrait;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    std::vector<std::shared_ptr<Page>> m_pages;
    int m_currentPage = 0;
    quint64 m_revision = 0;
    PreviewState m_state = PreviewState::psReady;
    int m_zoom = 100;
    ZoomState m_zoomState = ZoomState::zsZoomOther;
    QSize m_viewport;
    GrayscaleOptions m_grayscale;
    int m_brightness = 0;
    int m_contrast = 0;
    PdfDocumentInfo m_pdfInfo;
    QString m_printJobTitle;

    // The page being drawn.
    std::unique_ptr<Page> m_open;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PreviewCanvas> m_canvas;
    int m_insertAt = 0;
    QPagedPaintDevice* m_direct = nullptr;
    std::atomic<bool> m_cancelPrinting = false; // read by the parts of a PDF as well
    bool m_directFirstPage = true;
};

} // namespace adrelo
