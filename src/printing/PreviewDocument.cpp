/*
 * Holds the preview's pages and drives making, editing, showing, printing and saving them.
 * BeginDoc, NewPage and EndDoc, or BeginInsert and EndInsert for one page, open a Page, point the
 * shared PreviewCanvas at its drawing and store the page when it closes. With a direct print
 * device set, each finished page is painted straight onto that device and not kept. Pages are
 * numbered from 1, and m_currentPage is 0 when there are none. Paper size, orientation and
 * viewport drive the fitted zoom. Stored pages reach screen, image, printer and PDF through
 * drawPage.
 */
#include "PreviewDocument.h"

#include "Grayscale.h"
#include "PdfFile.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace adrelo {

// The font and colour every new page starts with.
PreviewDocument::PreviewDocument(QObject* parent)
    : QObject(parent), m_font(QStringLiteral("Arial"), 10) {}

PreviewDocument::~PreviewDocument() {
    // Ends a direct print job left open.
    if (m_painter) m_painter->end();
}

void PreviewDocument::setUnits(Units units) {
    m_units = units;
}

int PreviewDocument::XFrom(Units from, double value) const {
    // Converts at ScreenDpi, so pixel units here are screen pixels.
    return convertUnitsRounded(value, from, m_units, ScreenDpi);
}

QPoint PreviewDocument::PointFrom(Units from, const QPointF& point) const {
    return QPoint(XFrom(from, point.x()), XFrom(from, point.y()));
}

void PreviewDocument::setPaperSize(const QSize& hiMetric) {
    // Sizes are in hundredths of a millimetre, e.g. A4 is 21000 by 29700. An empty, negative or
    // unchanged size is ignored, so no change signal or zoom refit follows.
    if (hiMetric.width() <= 0 || hiMetric.height() <= 0 || hiMetric == m_paperSize) return;
    m_paperSize = hiMetric;
    ++m_revision;
    emit OnChange();
    // The page's shape changed, so a fitted zoom is worked out again.
    applyFittedZoom();
}

void PreviewDocument::setOrientation(PaperOrientation orientation) {
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    ++m_revision;
    emit OnChange();
    applyFittedZoom();
}

QString PreviewDocument::GetFormName() const {
    const QSizeF mm(m_paperSize.width() / 100.0, m_paperSize.height() / 100.0);
    // FuzzyMatch lets a size close to a standard one take its name instead of Custom.
    const QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (size.id() == QPageSize::Custom) return QStringLiteral("Custom");
    return QPageSize::key(size.id());
}

QSize PreviewDocument::pageSizeHiMetric() const {
    return IsPaperRotated() ? m_paperSize.transposed() : m_paperSize;
}

QSize PreviewDocument::pageExtent() const {
    const QSize hi = pageSizeHiMetric();
    // E.g. A4 portrait in mmLoMetric: 21000 * 254 / 2540 = 2100 by 2970.
    return QSize(convertUnitsRounded(hi.width(), Units::mmHiMetric, m_units, ScreenDpi),
                 convertUnitsRounded(hi.height(), Units::mmHiMetric, m_units, ScreenDpi));
}

QPageLayout PreviewDocument::pageLayout() const {
    const QSizeF mm(m_paperSize.width() / 100.0, m_paperSize.height() / 100.0);
    const QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // The paper keeps its own size, the orientation carries the rotation, and there are no
    // margins.
    return QPageLayout(size, IsPaperRotated() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QRect PreviewDocument::GetPageSetupParameters(const QPageLayout& layout) {
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // The dialog's millimetres go back to hundredths, e.g. 210 mm gives 21000.
    setPaperSize(QSize(int(std::lround(mm.width() * 100)), int(std::lround(mm.height() * 100))));
    setOrientation(layout.orientation() == QPageLayout::Landscape ? PaperOrientation::poLandscape
                                                                  : PaperOrientation::poPortrait);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const QSize page = pageExtent();
    const auto in = [this](double millimetres) {
        return XFrom(Units::mmHiMetric, millimetres * 100);
    };
    // The margins become a rectangle in page units with an inclusive bottom-right corner, hence
    // the - 1. E.g. A4 in mmLoMetric with 10 mm margins: left 100, right 2100 - 100 - 1 = 1999.
    return QRect(
        QPoint(in(margins.left()), in(margins.top())),
        QPoint(page.width() - in(margins.right()) - 1, page.height() - in(margins.bottom()) - 1));
}

QPageLayout PreviewDocument::SetPageSetupParameters(const QPageLayout& layout) const {
    QPageLayout out = layout;
    // The margins are read before the page size changes and set again after it, because setting
    // the page size can alter them. Zero minimum margins let setMargins accept them whatever the
    // page's minimums are.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    out.setUnits(QPageLayout::Millimeter);
    out.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    out.setPageSize(pageLayout().pageSize(), QMarginsF(0, 0, 0, 0));
    out.setOrientation(IsPaperRotated() ? QPageLayout::Landscape : QPageLayout::Portrait);
    out.setMargins(margins);
    return out;
}

void PreviewDocument::setFont(const QFont& font) {
    m_font = font;
}

void PreviewDocument::setFontColor(const QColor& colour) {
    m_fontColor = colour;
}

// ---- making pages ---------------------------------------------------------

void PreviewDocument::setState(PreviewState state) {
    if (state == m_state) return;
    m_state = state;
    emit OnStateChange();
}

void PreviewDocument::changed() {
    ++m_revision;
    emit OnChange();
}

void PreviewDocument::openPage() {
    // The canvas is made anew only when the units change, so fonts made for earlier pages are
    // reused.
    if (!m_canvas || m_canvas->units() != m_units)
        m_canvas = std::make_unique<PreviewCanvas>(m_units, ScreenDpi, [this] { NewPage(); });
    // Each page keeps the units it was drawn in, so a later change of units does not rescale pages
    // already made.
    m_open = std::make_unique<Page>(Page{PageDrawing(), m_units});
    m_canvas->attach(&m_open->drawing);
    // Every page starts with the document font and colour, whatever the previous page ended with.
    m_canvas->setFont(m_font, m_fontColor);
    emit OnNewPage();
}

void PreviewDocument::openDirectPage() {
    if (!m_canvas || m_canvas->units() != m_units)
        m_canvas = std::make_unique<PreviewCanvas>(m_units, ScreenDpi, [this] { NewPage(); });
    // The painter begins on the device only for the first page; later pages follow
    // m_direct->newPage() on the same painter.
    if (m_directFirstPage) {
        m_direct->setPageLayout(pageLayout());
        m_painter = std::make_unique<QPainter>();
        // On failure the state goes back to ready before the throw, so a new job can start.
        if (!m_painter->begin(m_direct)) {
            m_painter.reset();
            setState(PreviewState::psReady);
            throw std::runtime_error("The print job could not be started.");
        }
        m_directFirstPage = false;
    }
    m_open = std::make_unique<Page>(Page{PageDrawing(), m_units});
    m_canvas->attach(&m_open->drawing);
    m_canvas->setFont(m_font, m_fontColor);
    emit OnNewPage();
}

// The direct page just made goes onto the device's page, in page units.
void PreviewDocument::printDirectPage() {
    // Detached first, so nothing more records into the page being painted.
    m_canvas->attach(nullptr);
    m_painter->resetTransform();
    const double upi = unitsPerInch(m_units, ScreenDpi);
    // Scales page units to device pixels. E.g. mmHiMetric on a 600 dpi device: 600 / 2540 per
    // unit, so 2540 units make 600 pixels, one inch.
    m_painter->scale(m_direct->logicalDpiX() / upi, m_direct->logicalDpiY() / upi);
    m_open->drawing.paint(*m_painter);
    // Direct printing keeps no pages: each one is dropped once painted.
    m_open.reset();
}

PreviewDocument::Page PreviewDocument::closePage() {
    m_canvas->attach(nullptr);
    Page page = std::move(*m_open);
    m_open.reset();
    return page;
}

PreviewCanvas& PreviewDocument::Canvas() {
    // Valid only between BeginDoc or BeginInsert and EndDoc or EndInsert.
    if (!m_open || !m_canvas) throw std::logic_error("No page is open to draw on.");
    return *m_canvas;
}

void PreviewDocument::BeginDoc() {
    if (m_open) throw std::logic_error("A page is still open.");
    // Direct printing leaves the stored pages as they are; only the preview path clears them.
    if (m_direct) {
        m_directFirstPage = true;
        setState(PreviewState::psPrinting);
        openDirectPage();
        return;
    }
    Clear();
    setState(PreviewState::psCreating);
    openPage();
}

void PreviewDocument::NewPage() {
    if (!m_open) throw std::logic_error("No page is open.");
    if (m_direct && m_state == PreviewState::psPrinting) {
        printDirectPage();
        m_direct->newPage();
        openDirectPage();
        return;
    }
    if (m_state == PreviewState::psInserting) return; // an insertion is one page
    m_pages.push_back(std::make_shared<Page>(closePage()));
    // The first stored page becomes current; a current page set earlier stays.
    if (m_currentPage == 0) m_currentPage = 1;
    changed();
    openPage();
}

void PreviewDocument::EndDoc() {
    if (!m_open) throw std::logic_error("No page is open.");
    if (m_direct && m_state == PreviewState::psPrinting) {
        printDirectPage();
        // end() reports whether the job finished. The state is reset before the throw so the
        // document is usable again.
        const bool ok = m_painter->end();
        m_painter.reset();
        setState(PreviewState::psReady);
        if (!ok) throw std::runtime_error("The print job could not be finished.");
        return;
    }
    m_pages.push_back(std::make_shared<Page>(closePage()));
    if (m_currentPage == 0) m_currentPage = 1;
    changed();
    setState(PreviewState::psReady);
}

void PreviewDocument::BeginInsert(int n) {
    if (m_open) throw std::logic_error("A page is still open.");
    m_insertAt = n;
    setState(PreviewState::psInserting);
    openPage();
}

void PreviewDocument::EndInsert() {
    if (!m_open || m_state != PreviewState::psInserting)
        throw std::logic_error("No page is being inserted.");
    // n counts from 1 and is clamped: 0 inserts first, and anything past the end appends. E.g.
    // with 5 pages, 9 becomes 6.
    const int at = std::clamp(m_insertAt, 1, TotalPages() + 1);
    m_pages.insert(m_pages.begin() + (at - 1), std::make_shared<Page>(closePage()));
    // A current page at or after the insertion point moves down one, so it keeps showing the same
    // page.
    if (m_currentPage >= at)
        ++m_currentPage;
    else if (m_currentPage == 0)
        m_currentPage = 1;
    changed();
    setState(PreviewState::psReady);
}

void PreviewDocument::setDirectPrintDevice(QPagedPaintDevice* device) {
    if (m_open) throw std::logic_error("Pages are being made.");
    m_direct = device;
}

// ---- pages ----------------------------------------------------------------

void PreviewDocument::checkPage(int n) const {
    if (n < 1 || n > TotalPages()) throw std::out_of_range("There is no page " + std::to_string(n));
}

void PreviewDocument::setCurrentPage(int page) {
    // With no pages the current page is 0; otherwise any request lands on a page, e.g. 0 becomes
    // 1.
    const int clamped = TotalPages() == 0 ? 0 : std::clamp(page, 1, TotalPages());
    if (clamped == m_currentPage) return;
    m_currentPage = clamped;
    emit OnChange();
}

const PageDrawing& PreviewDocument::Pages(int n) const {
    checkPage(n);
    return m_pages[n - 1]->drawing;
}

Units PreviewDocument::pageUnits(int n) const {
    checkPage(n);
    return m_pages[n - 1]->units;
}

void PreviewDocument::Clear() {
    if (m_pages.empty() && m_currentPage == 0) return;
    m_pages.clear();
    m_currentPage = 0;
    changed();
}

void PreviewDocument::Delete(int n) {
    checkPage(n);
    setState(PreviewState::psEditing);
    m_pages.erase(m_pages.begin() + (n - 1));
    // Pages after the deleted one move up, and the current index follows them. E.g. 4 pages,
    // current 4, delete 4: current becomes 3. Current 3, delete 2: current becomes 2.
    if (m_currentPage > n || m_currentPage > TotalPages()) --m_currentPage;
    if (m_currentPage == 0 && TotalPages() > 0) m_currentPage = 1;
    changed();
    setState(PreviewState::psReady);
}

void PreviewDocument::Exchange(int a, int b) {
    checkPage(a);
    checkPage(b);
    if (a == b) return;
    setState(PreviewState::psEditing);
    std::swap(m_pages[a - 1], m_pages[b - 1]);
    // The current page follows the page it shows.
    if (m_currentPage == a)
        m_currentPage = b;
    else if (m_currentPage == b)
        m_currentPage = a;
    changed();
    setState(PreviewState::psReady);
}

void PreviewDocument::Move(int from, int to) {
    checkPage(from);
    // Targets past either end go to the first or the last page.
    to = std::clamp(to, 1, TotalPages());
    if (from == to) return;
    setState(PreviewState::psEditing);
    auto page = m_pages[from - 1];
    m_pages.erase(m_pages.begin() + (from - 1));
    m_pages.insert(m_pages.begin() + (to - 1), page);
    // Pages between the two positions shift one step towards from. E.g. moving page 2 to 5 with
    // page 4 current: the current page becomes 3.
    if (m_currentPage == from)
        m_currentPage = to;
    else if (from < m_currentPage && m_currentPage <= to)
        --m_currentPage;
    else if (to <= m_currentPage && m_currentPage < from)
        ++m_currentPage;
    changed();
    setState(PreviewState::psReady);
}

// ---- zoom -------------------------------------------------------------------

QSize PreviewDocument::pageSizeOnScreen(int percent) const {
    const QSize hi = pageSizeHiMetric();
    // Pixels per hundredth of a millimetre at ScreenDpi, times the zoom. E.g. A4 width at 96 dpi
    // and 100%: 21000 * 96 / 2540 = 794 pixels.
    const double scale = ScreenDpi / 2540.0 * percent / 100.0;
    return QSize(int(std::lround(hi.width() * scale)), int(std::lround(hi.height() * scale)));
}

int PreviewDocument::fittedZoom(ZoomState state) const {
    // Without a viewport size no zoom can be fitted, so the current one stays.
    if (m_viewport.isEmpty()) return m_zoom;
    const QSize page = pageSizeOnScreen(100);
    const double byWidth = 100.0 * m_viewport.width() / page.width();
    const double byHeight = 100.0 * m_viewport.height() / page.height();
    double zoom = m_zoom;
    switch (state) {
    case ZoomState::zsZoomToWidth:
        zoom = byWidth;
        break;
    case ZoomState::zsZoomToHeight:
        zoom = byHeight;
        break;
    case ZoomState::zsZoomToFit:
        zoom = std::min(byWidth, byHeight);
        break;
    case ZoomState::zsZoomOther:
        break;
    }
    // Rounded down so the page fits the viewport, then held within ZoomMin..ZoomMax. E.g. a
    // viewport 700 wide and a page 794 wide at 100%: 88.2 becomes 88.
    return std::clamp(int(std::floor(zoom)), ZoomMin, ZoomMax);
}

void PreviewDocument::applyFittedZoom() {
    // A zoom the user chose stays when the page or viewport changes.
    if (m_zoomState == ZoomState::zsZoomOther) return;
    const int zoom = fittedZoom(m_zoomState);
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    emit OnZoomChange();
}

void PreviewDocument::setZoom(int percent) {
    const int zoom = std::clamp(percent, ZoomMin, ZoomMax);
    // Setting a zoom leaves fitted mode even at the same percentage.
    if (zoom == m_zoom && m_zoomState == ZoomState::zsZoomOther) return;
    m_zoom = zoom;
    m_zoomState = ZoomState::zsZoomOther;
    emit OnZoomChange();
}

void PreviewDocument::setZoomState(ZoomState state) {
    const int zoom = fittedZoom(state);
    // Choosing a fitted state recomputes the zoom at once, so the new state and its zoom are
    // signalled together.
    if (state == m_zoomState && zoom == m_zoom) return;
    m_zoomState = state;
    m_zoom = zoom;
    emit OnZoomChange();
}

void PreviewDocument::setViewportSize(const QSize& pixels) {
    if (pixels == m_viewport) return;
    m_viewport = pixels;
    applyFittedZoom();
}

// ---- grayscale --------------------------------------------------------------

void PreviewDocument::setGrayscale(GrayscaleOptions options) {
    if (options == m_grayscale) return;
    m_grayscale = options;
    emit OnChange();
}

void PreviewDocument::setGrayBrightness(int value) {
    value = std::clamp(value, -100, 100);
    if (value == m_brightness) return;
    m_brightness = value;
    emit OnChange();
}

void PreviewDocument::setGrayContrast(int value) {
    value = std::clamp(value, -100, 100);
    if (value == m_contrast) return;
    m_contrast = value;
    emit OnChange();
}

// ---- drawing, printing, PDF --------------------------------------------------

void PreviewDocument::drawPage(QPainter& painter, int n, const QRectF& target, bool gray,
                               double grayDpi, ShapedTexts* shaped) const {
    checkPage(n);
    painter.save();
    painter.fillRect(target, Qt::white);
    // With grayDpi the page is rendered as a bitmap at that resolution and its pixels are greyed.
    // With gray alone each colour is mapped while the vectors are drawn.
    if (gray && grayDpi > 0) {
        const QSize hi = pageSizeHiMetric();
        // E.g. A4 at 150 dpi: 21000 / 2540 * 150 = 1240 by 1753 pixels, truncated.
        const QSize size(std::max(1, int(hi.width() / 2540.0 * grayDpi)),
                         std::max(1, int(hi.height() / 2540.0 * grayDpi)));
        // renderPage calls back here with gray false, so the image is drawn as vectors and then
        // greyed as a whole.
        painter.drawImage(target, renderPage(n, size, true));
    } else {
        const Page& page = *m_pages[n - 1];
        const QSize hi = pageSizeHiMetric();
        const double upi = unitsPerInch(page.units, ScreenDpi);
        // The page's size in its own units, so the scale below fits the whole page into target
        // whatever units it was drawn in.
        const double widthUnits = hi.width() / 2540.0 * upi;
        const double heightUnits = hi.height() / 2540.0 * upi;
        // Drawing that strays past the page stays inside target.
        painter.setClipRect(target, Qt::IntersectClip);
        painter.translate(target.topLeft());
        painter.scale(target.width() / widthUnits, target.height() / heightUnits);
        const int brightness = m_brightness, contrast = m_contrast;
        std::function<QColor(const QColor&)> grey;
        if (gray)
            grey = [brightness, contrast](const QColor& c) {
                return grayOf(c, brightness, contrast);
            };
        page.drawing.paint(painter, grey, shaped);
    }
    painter.restore();
}

QImage PreviewDocument::renderPage(int n, const QSize& size, bool gray) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        drawPage(p, n, QRectF(QPointF(0, 0), QSizeF(size)), false);
    }
    // The whole image is greyed after drawing, with the document's brightness and contrast.
    if (gray) return toGrayscale(image, m_brightness, m_contrast);
    return image;
}

void PreviewDocument::printTo(QPagedPaintDevice& device, int from, int to, PreviewState busyState) {
    if (TotalPages() == 0) return;
    // E.g. 10 pages, from 0 to 20: pages 1 to 10. A from of 12 becomes 10, and to is never below
    // from.
    from = std::clamp(from, 1, TotalPages());
    to = std::clamp(to, from, TotalPages());
    QList<int> pages;
    for (int n = from; n <= to; ++n)
        pages << n;
    printTo(device, pages, busyState);
}

void PreviewDocument::printTo(QPagedPaintDevice& device, const QList<int>& pages,
                              PreviewState busyState) {
    if (TotalPages() == 0 || pages.isEmpty()) return;
    for (int n : pages)
        checkPage(n);
    // Grey as vectors: the colours change, the drawing stays sharp and small.
    const bool gray =
        busyState == PreviewState::psPrinting && m_grayscale.testFlag(GrayscaleOption::gsPrint);
    // Cancel is cleared first so an earlier cancel does not stop this job.
    m_cancelPrinting = false;
    setState(busyState);
    const int total = int(pages.size());
    int done = 0;
    try {
        paintPages(device, pages, gray, [&] {
            emit OnProgress(++done, total);
            return !m_cancelPrinting;
        });
    } catch (...) {
        // A failed or cancelled job leaves the document ready, with cancel cleared, and the
        // exception goes on to the caller.
        m_cancelPrinting = false;
        setState(PreviewState::psReady);
        throw;
    }
    setState(PreviewState::psReady);
}

void PreviewDocument::paintPages(QPagedPaintDevice& device, const QList<int>& pages, bool gray,
                                 const std::function<bool()>& goOn) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("The print job could not be started.");
    const QSize hi = pageSizeHiMetric();
    // The page in device pixels, e.g. A4 width at 1200 dpi: 21000 / 2540 * 1200 = 9921.3.
    const QRectF target(0, 0, hi.width() / 2540.0 * device.logicalDpiX(),
                        hi.height() / 2540.0 * device.logicalDpiY());
    ShapedTexts shaped(&device);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Only between pages: begin() already opened the first one.
        if (i > 0) device.newPage();
        drawPage(painter, pages[i], target, gray, 0, &shaped);
        // goOn runs after each page and counts progress. False ends the painter and stops the job
        // with PrintCancelled.
        if (!goOn()) {
            painter.end();
            throw PrintCancelled();
        }
    }
    if (!painter.end()) throw std::runtime_error("The print job could not be finished.");
}

namespace {

// The document information as XMP too, where newer readers look for it.
QByteArray xmpOf(const PdfDocumentInfo& info) {
    // Escaped so text with markup characters cannot break the XML.
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
            "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
            "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
            "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt>"
            "</dc:description>\n"
            "<dc:creator><rdf:Seq><rdf:li>%3</rdf:li></rdf:Seq></dc:creator>\n"
            "<xmp:CreatorTool>%4</xmp:CreatorTool>\n"
            "<pdf:Producer>%5</pdf:Producer>\n"
            "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n")
            .arg(esc(info.Title), esc(info.Subject), esc(info.Author), esc(info.Creator),
                 esc(info.Producer));
    return xmp.toUtf8();
}

} // namespace

void PreviewDocument::SaveAsPDF(const QString& fileName) {
    const int total = TotalPages();
    // Qt's writer spends its time shaping text and packing each page: a long
    // document is drawn in parts at once, one for each processor.
    const int parts =
        std::clamp(total / kPagesPerPdfPart, 1, std::max(1, QThread::idealThreadCount()));
    QList<QList<int>> partPages(parts);
    for (int n = 1; n <= total; ++n)
        partPages[qsizetype(n - 1) * parts / total] << n;
    // Shared by the part threads. done counts the pages of all parts; othersEnded counts the parts
    // other than the first that have stopped.
    std::atomic<int> done = 0;
    std::atomic<int> othersEnded = 0;
    m_cancelPrinting = false;
    setState(PreviewState::psSavingPDF);
    const auto draw = [&](QPdfWriter& writer, int part) {
        // Every part's writer is set up alike, so the joined pages share one resolution and the
        // same metadata.
        writer.setResolution(1200);
        writer.setTitle(m_pdfInfo.Title);
        writer.setCreator(m_pdfInfo.Creator);
        writer.setDocumentXmpMetadata(xmpOf(m_pdfInfo));
        const QList<int>& pages = partPages[part];
        if (part > 0) {
            // The guard counts the part as ended whether it finishes, is cancelled or throws, so
            // the first part's wait can end.
            const auto ended = qScopeGuard([&othersEnded] { ++othersEnded; });
            // Other parts emit nothing themselves: they count pages and watch m_cancelPrinting,
            // which the first part sets when it fails.
            paintPages(writer, pages, false, [&] {
                ++done;
                return !m_cancelPrinting;
            });
            return;
        }
        if (pages.isEmpty()) return; // no pages make no PDF
        // Progress and Cancel are the calling thread's, also while the other
        // parts end; a first part that fails stops them.
        try {
            paintPages(writer, pages, false, [&] {
                emit OnProgress(++done, total);
                return !m_cancelPrinting;
            });
            if (parts == 1) return;
            // The first part waits for the others while still emitting progress and taking Cancel
            // on this thread, looking again every 20 ms.
            while (othersEnded < parts - 1) {
                emit OnProgress(done, total);
                if (m_cancelPrinting) throw PrintCancelled();
                QThread::msleep(20);
            }
            emit OnProgress(done, total); // all of them, when no part failed
        } catch (...) {
            // Setting cancel makes each other part stop after its current page.
            m_cancelPrinting = true;
            throw;
        }
    };
    try {
        PdfFile::writeParts(fileName, parts, draw, m_pdfInfo);
    } catch (...) {
        // Cancel is cleared and the state reset before the caller sees the failure, so the
        // document can save or print again.
        m_cancelPrinting = false;
        setState(PreviewState::psReady);
        throw;
    }
    setState(PreviewState::psReady);
}

} // namespace adrelo
