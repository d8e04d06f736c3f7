/*
 * Exercises PreviewDocument from outside: unit conversion, paper and orientation, page setup,
 * zoom, the current page and page edits, the states and signals while pages are built, drawing on
 * the canvas, rendering in grey, and saving or printing to PDF. A document is built in the order
 * BeginDoc, drawing on Canvas() with NewPage between pages, then EndDoc; makePages does this with
 * each page's number as its only text. Finished pages are read back through PictureRecorder, and
 * PDFs through the pdftotext, pdfinfo, pdffonts and qpdf programs started by run(), which must be
 * installed for those checks to pass.
 */
#include "printing/PreviewDocument.h"
#include "FileSizeLimit.h"
#include "GuiTestMain.h"
#include "PictureRecorder.h"
#include "printing/Grayscale.h"
#include "printing/PdfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// One inch in every unit.
int inchIn(Units unit) {
    switch (unit) {
    case Units::mmPixel:
        // Pixels count at 96 per inch.
        return 96;
    case Units::mmLoMetric:
        return 254;
    case Units::mmHiMetric:
        return 2540;
    case Units::mmLoEnglish:
        return 100;
    case Units::mmHiEnglish:
        return 1000;
    case Units::mmTWIPS:
        return 1440;
    case Units::mmPoints:
        return 72;
    }
    return 0;
}

// Every unit inchIn knows; Combine below tests each ordered pair, 49 in all.
const Units kAllUnits[] = {Units::mmPixel,     Units::mmLoMetric,  Units::mmHiMetric,
                           Units::mmLoEnglish, Units::mmHiEnglish, Units::mmTWIPS,
                           Units::mmPoints};

class UnitConversion : public ::testing::TestWithParam<std::tuple<Units, Units>> {};

TEST_P(UnitConversion, OneInchIsTheSameLengthInEveryUnit) {
    const auto [pageUnit, from] = GetParam();
    PreviewDocument doc;
    doc.setUnits(pageUnit);
    // XFrom converts one length from the given unit into the page unit; e.g. with pages in 1/10
    // mm, 72 points must become 254.
    EXPECT_EQ(doc.XFrom(from, inchIn(from)), inchIn(pageUnit));
    // The doubled y shows that each coordinate is converted on its own.
    EXPECT_EQ(doc.PointFrom(from, QPointF(inchIn(from), 2 * inchIn(from))),
              QPoint(inchIn(pageUnit), 2 * inchIn(pageUnit)));
}

INSTANTIATE_TEST_SUITE_P(AllPairs, UnitConversion,
                         ::testing::Combine(::testing::ValuesIn(kAllUnits),
                                            ::testing::ValuesIn(kAllUnits)));

TEST(PreviewDocument, PageExtentFollowsUnitsAndOrientation) {
    PreviewDocument doc;
    // By default sizes come in 1/100 mm: A4's 210 x 297 mm is 21000 x 29700.
    EXPECT_EQ(doc.pageExtent(), QSize(21000, 29700));
    doc.setUnits(Units::mmLoMetric);
    doc.setOrientation(PaperOrientation::poLandscape);
    // Landscape swaps the sides: 2970 x 2100 in 1/10 mm.
    EXPECT_EQ(doc.pageExtent(), QSize(2970, 2100));
    EXPECT_TRUE(doc.IsPaperRotated());
    doc.setUnits(Units::mmPoints);
    // 297 mm / 25.4 x 72 = 841.9 rounds to 842 points and 210 mm to 595; the page stays landscape.
    EXPECT_EQ(doc.pageExtent(), QSize(842, 595));
}

struct FormCase {
    QSize paper;
    QString name;
};

class FormName : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormName, NamesThePaper) {
    PreviewDocument doc;
    // Paper sizes are in 1/100 mm; 10000 x 10000 matches no named form and is called Custom.
    doc.setPaperSize(GetParam().paper);
    EXPECT_EQ(doc.GetFormName(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Papers, FormName,
                         ::testing::Values(FormCase{{21000, 29700}, "A4"},
                                           FormCase{{14800, 21000}, "A5"},
                                           FormCase{{21590, 27940}, "Letter"},
                                           FormCase{{10000, 10000}, "Custom"}));

TEST(PreviewDocument, PageSetupExchangeKeepsPaperAndGivesThePageLessMargins) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 10, 5),
                         QPageLayout::Millimeter);
    // A5 landscape is 210 x 148 mm, 2100 x 1480 in 1/10 mm; less margins of 10, 20, 10 and 5 mm
    // the page runs from (100, 200) to 2000 and 1430, which QRect's inclusive corners hold as 1999
    // and 1429.
    EXPECT_EQ(doc.GetPageSetupParameters(a5), QRect(QPoint(100, 200), QPoint(1999, 1429)));
    // The paper is kept upright as A5 in 1/100 mm, with landscape shown by the rotation flag.
    EXPECT_EQ(doc.paperSize(), QSize(14800, 21000));
    EXPECT_TRUE(doc.IsPaperRotated());

    doc.setPaperSize(QSize(21000, 29700));
    doc.setOrientation(PaperOrientation::poPortrait);
    // The other way round, the document's own A4 portrait paper goes out, and the margins are
    // those of the layout passed in.
    const QPageLayout back = doc.SetPageSetupParameters(a5);
    EXPECT_EQ(back.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(back.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(back.margins(QPageLayout::Millimeter), QMarginsF(10, 20, 10, 5));
}

// ---- zoom ---------------------------------------------------------------------

struct ZoomCase {
    int set;
    int expected;
};

class ZoomClamp : public ::testing::TestWithParam<ZoomCase> {};

// Starting from a fitted state, any explicit zoom switches the state to zsZoomOther, and the value
// is clamped to 10 to 1000 percent: 9 and -50 become 10, 1010 becomes 1000.
TEST_P(ZoomClamp, ClampsAndSetsZoomOther) {
    PreviewDocument doc;
    doc.setZoomState(ZoomState::zsZoomToFit);
    doc.setZoom(GetParam().set);
    EXPECT_EQ(doc.Zoom(), GetParam().expected);
    EXPECT_EQ(doc.zoomState(), ZoomState::zsZoomOther);
}

INSTANTIATE_TEST_SUITE_P(Values, ZoomClamp,
                         ::testing::Values(ZoomCase{100, 100}, ZoomCase{9, 10}, ZoomCase{-50, 10},
                                           ZoomCase{1000, 1000}, ZoomCase{1010, 1000},
                                           ZoomCase{250, 250}));

struct FitCase {
    ZoomState state;
    QSize viewport;
    int expected;
};

class ZoomFit : public ::testing::TestWithParam<FitCase> {};

// A4 portrait at 100 % is 794 x 1123 screen pixels.
TEST_P(ZoomFit, FitsThePageIntoTheViewport) {
    PreviewDocument doc;
    doc.setViewportSize(GetParam().viewport);
    doc.setZoomState(GetParam().state);
    EXPECT_EQ(doc.Zoom(), GetParam().expected);
    EXPECT_EQ(doc.zoomState(), GetParam().state);
}

// Width 397 / 794 gives 50; height 300 / 1123 = 26.7 truncates to 26, and fit takes the smaller;
// {794, 2246} fits at 100 by width though the height allows 200; 40 wide would be 5 and is raised
// to 10, and 20000 high would be 1781 and is cut to 1000.
INSTANTIATE_TEST_SUITE_P(States, ZoomFit,
                         ::testing::Values(FitCase{ZoomState::zsZoomToWidth, {397, 300}, 50},
                                           FitCase{ZoomState::zsZoomToHeight, {397, 300}, 26},
                                           FitCase{ZoomState::zsZoomToFit, {397, 300}, 26},
                                           FitCase{ZoomState::zsZoomToFit, {794, 2246}, 100},
                                           FitCase{ZoomState::zsZoomToWidth, {40, 40}, 10},
                                           FitCase{ZoomState::zsZoomToHeight, {100, 20000}, 1000}));

TEST(PreviewDocument, FittedZoomFollowsTheViewportAndTheOrientation) {
    PreviewDocument doc;
    int zoomEvents = 0;
    QObject::connect(&doc, &PreviewDocument::OnZoomChange, [&] { ++zoomEvents; });
    doc.setViewportSize(QSize(794, 794));
    doc.setZoomState(ZoomState::zsZoomToFit);
    // 794 / 1123 of the height is 70.7, truncated to 70.
    EXPECT_EQ(doc.Zoom(), 70);
    doc.setOrientation(PaperOrientation::poLandscape);
    // Landscape makes the page 1123 x 794, so now the width limits it, again to 70.
    EXPECT_EQ(doc.Zoom(), 70);
    doc.setViewportSize(QSize(1123, 1123));
    // A 1123 square viewport fits the landscape page at 100 by width, though the height would
    // allow 141.
    EXPECT_EQ(doc.Zoom(), 100);
    // Only two zoom signals are expected from these four calls, so not every call that recomputes
    // the fit raises one.
    EXPECT_EQ(zoomEvents, 2);
    // ZoomStep takes 100 to 110.
    doc.setZoom(doc.Zoom() + PreviewDocument::ZoomStep);
    EXPECT_EQ(doc.Zoom(), 110);
    doc.setViewportSize(QSize(500, 500)); // zoom of its own stays
    EXPECT_EQ(doc.Zoom(), 110);
}

// ---- pages --------------------------------------------------------------------

// A document of (count) pages, each with its number written on it.
void makePages(PreviewDocument& doc, int count) {
    doc.BeginDoc();
    for (int i = 1; i <= count; ++i) {
        // BeginDoc opens the first page itself; NewPage closes one page and opens the next.
        if (i > 1) doc.NewPage();
        doc.Canvas().textOut(100, 100, QStringLiteral("P%1").arg(i));
    }
    doc.EndDoc();
}

// The page numbers written on the pages, in their order.
QStringList pageOrder(const PreviewDocument& doc) {
    QStringList order;
    for (int n = 1; n <= doc.TotalPages(); ++n) {
        const QStringList lines = test::PictureRecorder(doc.Pages(n)).lines();
        // A page with no text, as BeginInsert and EndInsert leave it, shows as "new"; several
        // texts on one page are joined with blanks.
        order << (lines.isEmpty() ? QStringLiteral("new") : lines.join(u' '));
    }
    return order;
}

struct CurrentCase {
    int pages;
    int set;
    int expected;
};

class CurrentPageClamp : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentPageClamp, StaysWithinThePages) {
    PreviewDocument doc;
    // With zero pages no document is built, so there is no page to clamp to and the current page
    // is expected to stay 0.
    if (GetParam().pages > 0) makePages(doc, GetParam().pages);
    doc.setCurrentPage(GetParam().set);
    EXPECT_EQ(doc.CurrentPage(), GetParam().expected);
}

// Values below 1 go to 1 and values past the count to the last page.
INSTANTIATE_TEST_SUITE_P(Values, CurrentPageClamp,
                         ::testing::Values(CurrentCase{3, 2, 2}, CurrentCase{3, 0, 1},
                                           CurrentCase{3, -4, 1}, CurrentCase{3, 4, 3},
                                           CurrentCase{0, 1, 0}));

struct EditCase {
    const char* name;
    int current;
    std::function<void(PreviewDocument&)> edit;
    QStringList order;
    int expectedCurrent;
};

// Inserts an empty page at n; nothing is drawn between BeginInsert and EndInsert.
void insertAt(PreviewDocument& doc, int n) {
    doc.BeginInsert(n);
    doc.EndInsert();
}

class PageEdit : public ::testing::TestWithParam<EditCase> {};

// Starts on P1 to P4 at a given current page, edits, then checks the new order, where the current
// page lands, and that the document is ready again.
TEST_P(PageEdit, ReordersAndKeepsTheCurrentPage) {
    PreviewDocument doc;
    makePages(doc, 4);
    doc.setCurrentPage(GetParam().current);
    GetParam().edit(doc);
    EXPECT_EQ(pageOrder(doc), GetParam().order);
    EXPECT_EQ(doc.CurrentPage(), GetParam().expectedCurrent);
    EXPECT_EQ(doc.State(), PreviewState::psReady);
}

// The current page follows its page through inserts, exchanges and moves (current 2, insert at 2,
// now 3; Move(1, 3) with current 2 puts P2 at 1); deleting the current page keeps its index, or
// falls back to the new last page; a target past the end, 9, means after the last page.
INSTANTIATE_TEST_SUITE_P(
    Edits, PageEdit,
    ::testing::Values(
        EditCase{"InsertBeforeCurrent",
                 2,
                 [](auto& d) { insertAt(d, 2); },
                 {"P1", "new", "P2", "P3", "P4"},
                 3},
        EditCase{"InsertAtFirst",
                 1,
                 [](auto& d) { insertAt(d, 1); },
                 {"new", "P1", "P2", "P3", "P4"},
                 2},
        EditCase{"InsertAfterCurrent",
                 2,
                 [](auto& d) { insertAt(d, 3); },
                 {"P1", "P2", "new", "P3", "P4"},
                 2},
        EditCase{"InsertPastTheEnd",
                 4,
                 [](auto& d) { insertAt(d, 9); },
                 {"P1", "P2", "P3", "P4", "new"},
                 4},
        EditCase{"DeleteCurrent", 2, [](auto& d) { d.Delete(2); }, {"P1", "P3", "P4"}, 2},
        EditCase{"DeleteLastWhileOnIt", 4, [](auto& d) { d.Delete(4); }, {"P1", "P2", "P3"}, 3},
        EditCase{"DeleteBeforeCurrent", 3, [](auto& d) { d.Delete(1); }, {"P2", "P3", "P4"}, 2},
        EditCase{"DeleteAfterCurrent", 1, [](auto& d) { d.Delete(3); }, {"P1", "P2", "P4"}, 1},
        EditCase{
            "ExchangeCurrentUp", 3, [](auto& d) { d.Exchange(3, 2); }, {"P1", "P3", "P2", "P4"}, 2},
        EditCase{
            "ExchangeOthers", 4, [](auto& d) { d.Exchange(1, 2); }, {"P2", "P1", "P3", "P4"}, 4},
        EditCase{
            "MoveCurrentToFirst", 3, [](auto& d) { d.Move(3, 1); }, {"P3", "P1", "P2", "P4"}, 1},
        EditCase{
            "MoveCurrentToLast", 2, [](auto& d) { d.Move(2, 4); }, {"P1", "P3", "P4", "P2"}, 4},
        EditCase{
            "MoveAcrossCurrent", 2, [](auto& d) { d.Move(1, 3); }, {"P2", "P3", "P1", "P4"}, 1},
        EditCase{"MovePastTheEnd", 1, [](auto& d) { d.Move(1, 9); }, {"P2", "P3", "P4", "P1"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages count from 1, so 0 and numbers past TotalPages throw std::out_of_range, and a refused edit
// leaves the order untouched.
TEST(PreviewDocument, EditsOfMissingPagesAreRefused) {
    PreviewDocument doc;
    makePages(doc, 2);
    EXPECT_THROW(doc.Delete(3), std::out_of_range);
    EXPECT_THROW(doc.Exchange(0, 1), std::out_of_range);
    EXPECT_THROW(doc.Move(5, 1), std::out_of_range);
    EXPECT_THROW(doc.Pages(0), std::out_of_range);
    EXPECT_EQ(pageOrder(doc), QStringList({"P1", "P2"}));
}

// ---- states and events ---------------------------------------------------------

QStringList recordEvents(PreviewDocument& doc, const std::function<void()>& run) {
    // Collects the signals raised while run executes, as text; Change notes the current and total
    // page at that moment.
    QStringList events;
    // The connections are kept so they can be undone before returning, since the lambdas capture
    // events and doc by reference and must not fire after this function ends.
    const QMetaObject::Connection links[] = {
        QObject::connect(&doc, &PreviewDocument::OnChange,
                         [&] {
                             events << QStringLiteral("Change:%1/%2")
                                           .arg(doc.CurrentPage())
                                           .arg(doc.TotalPages());
                         }),
        QObject::connect(&doc, &PreviewDocument::OnStateChange,
                         [&] { events << QStringLiteral("State:%1").arg(int(doc.State())); }),
        QObject::connect(&doc, &PreviewDocument::OnNewPage,
                         [&] {
                             events << QStringLiteral("NewPage");
                             // Every page starts with the document's font.
                             EXPECT_EQ(doc.Canvas().fontFamily(), doc.Font().family());
                             // Changing the font here makes a carried-over font visible: if the
                             // next page kept Courier, the check above would fail on it.
                             doc.Canvas().setFont(QStringLiteral("Courier"), 30, true, false,
                                                  Qt::red);
                         }),
    };
    run();
    for (const auto& link : links)
        QObject::disconnect(link);
    return events;
}

TEST(PreviewDocument, BeginNewPageEndRaiseTheirEventsInOrder) {
    PreviewDocument doc;
    makePages(doc, 1); // pages of an earlier run are cleared by BeginDoc
    const QString creating = QStringLiteral("State:%1").arg(int(PreviewState::psCreating));
    const QString ready = QStringLiteral("State:%1").arg(int(PreviewState::psReady));
    // Change:0/0 comes first: the earlier run's page is gone before the state changes and the
    // first page opens.
    EXPECT_EQ(recordEvents(doc, [&] { doc.BeginDoc(); }),
              QStringList({"Change:0/0", creating, "NewPage"}));
    EXPECT_EQ(doc.State(), PreviewState::psCreating);
    // The open page is not yet counted: after NewPage the first page is closed, so the total reads
    // 1.
    EXPECT_EQ(recordEvents(doc, [&] { doc.NewPage(); }), QStringList({"Change:1/1", "NewPage"}));
    // The canvas's own newPage is expected to raise the same signals as the document's NewPage.
    EXPECT_EQ(recordEvents(doc, [&] { doc.Canvas().newPage(); }),
              QStringList({"Change:1/2", "NewPage"}));
    // EndDoc closes the third page, so the total reaches 3 while the current page stays 1.
    EXPECT_EQ(recordEvents(doc, [&] { doc.EndDoc(); }), QStringList({"Change:1/3", ready}));
    EXPECT_EQ(doc.TotalPages(), 3);
    EXPECT_FALSE(doc.pageOpen());
    // Once ended there is no open page: asking for the canvas or ending again throws
    // std::logic_error.
    EXPECT_THROW(doc.Canvas(), std::logic_error);
    EXPECT_THROW(doc.EndDoc(), std::logic_error);
}

TEST(PreviewDocument, InsertionRaisesNewPageAndReturnsToReady) {
    PreviewDocument doc;
    makePages(doc, 2);
    const QString inserting = QStringLiteral("State:%1").arg(int(PreviewState::psInserting));
    const QString ready = QStringLiteral("State:%1").arg(int(PreviewState::psReady));
    // Inserting at 1 pushes the current page from 1 to 2, so the change after EndInsert reads 2/3.
    EXPECT_EQ(recordEvents(doc,
                           [&] {
                               doc.BeginInsert(1);
                               doc.EndInsert();
                           }),
              QStringList({inserting, "NewPage", "Change:2/3", ready}));
}

// ---- canvas ---------------------------------------------------------------------

TEST(PreviewDocument, CanvasDrawsInPageUnitsWithFontsInPoints) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    PreviewCanvas& canvas = doc.Canvas();
    canvas.setFont(QStringLiteral("DejaVu Sans"), 14, false, false, Qt::black);
    EXPECT_EQ(canvas.fontHeight(), 49); // 14 pt = 4.94 mm
    // textOut places the top of the text at y 400; the baseline lies lower by less than the font
    // height, hence between 430 and 449.
    canvas.textOut(700, 400, QStringLiteral("Hello"));
    canvas.setPen(5, Qt::black);
    // The recorded box's bottom is 300, one past the inclusive corner 299; the tolerance of 5
    // leaves room for the pen.
    canvas.rectangle(QRect(QPoint(100, 100), QPoint(199, 299)));
    doc.EndDoc();

    const test::PictureRecorder page(doc.Pages(1));
    ASSERT_EQ(page.texts().size(), 1);
    EXPECT_EQ(page.texts()[0].text, QStringLiteral("Hello"));
    EXPECT_NEAR(page.texts()[0].baseline.x(), 700, 1);
    EXPECT_GT(page.texts()[0].baseline.y(), 400 + 30);
    EXPECT_LT(page.texts()[0].baseline.y(), 400 + 49);
    // The font is sized in page units: 49 pixels, one per 1/10 mm.
    EXPECT_EQ(page.texts()[0].font.pixelSize(), 49);
    ASSERT_FALSE(page.rects().isEmpty());
    EXPECT_NEAR(page.rects()[0].left(), 100, 5);
    EXPECT_NEAR(page.rects()[0].bottom(), 300, 5);
}

TEST(PreviewDocument, RendersAPageScaledToAnySize) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    doc.Canvas().fillRect(QRect(1050, 1485, 1050, 1485),
                          Qt::black); // lower right quarter
    doc.EndDoc();
    // 105 x 148 is half a pixel per mm and 420 x 594 two; in both the whole page is scaled in, and
    // points a quarter and three quarters across fall either side of the middle.
    for (const QSize size : {QSize(105, 148), QSize(420, 594)}) {
        const QImage image = doc.renderPage(1, size, false);
        EXPECT_EQ(image.pixelColor(size.width() / 4, size.height() / 4), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(size.width() * 3 / 4, size.height() * 3 / 4), QColor(Qt::black));
    }
}

// ---- grayscale -----------------------------------------------------------------

struct GrayCase {
    QColor colour;
    int brightness;
    int contrast;
    int level;
};

class GrayLevel : public ::testing::TestWithParam<GrayCase> {};

TEST_P(GrayLevel, OfAKnownColour) {
    const GrayCase& c = GetParam();
    EXPECT_EQ(grayLevel(c.colour, c.brightness, c.contrast), c.level);
    // grayOf gives the same level on all three channels.
    EXPECT_EQ(grayOf(c.colour, c.brightness, c.contrast), QColor(c.level, c.level, c.level));
}

// Plain levels follow the luma weights 0.299, 0.587 and 0.114 of 255: 76, 150, 29. Brightness 50
// lifts red from 76 to 204, and results are clamped to 0 and 255; contrast scales the distance
// from 128: -50 halves it for 200 (164), -100 removes it (128), +100 pushes 100 down to 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, GrayLevel,
    ::testing::Values(
        GrayCase{QColor(255, 0, 0), 0, 0, 76}, GrayCase{QColor(0, 255, 0), 0, 0, 150},
        GrayCase{QColor(0, 0, 255), 0, 0, 29}, GrayCase{Qt::white, 0, 0, 255},
        GrayCase{QColor(255, 0, 0), 50, 0, 204}, GrayCase{QColor(255, 0, 0), -100, 0, 0},
        GrayCase{Qt::black, 100, 0, 255}, GrayCase{QColor(200, 200, 200), 50, 0, 255},
        GrayCase{QColor(200, 200, 200), 0, 50, 255}, GrayCase{QColor(200, 200, 200), 0, -50, 164},
        GrayCase{QColor(200, 200, 200), 0, -100, 128}, GrayCase{QColor(100, 100, 100), 0, 100, 0}));

TEST(PreviewDocument, GrayscaleRenderingAppliesBrightnessAndContrast) {
    PreviewDocument doc;
    doc.BeginDoc();
    // The whole A4 page, in the default 1/100 mm, is red, so any pixel shows the rendered colour.
    doc.Canvas().fillRect(QRect(0, 0, 21000, 29700), QColor(255, 0, 0));
    doc.EndDoc();
    doc.setGrayBrightness(50);
    // With the grey flag the stored brightness applies, so red at 50 gives 204; without it the red
    // stays.
    EXPECT_EQ(doc.renderPage(1, QSize(20, 30), true).pixelColor(10, 15), QColor(204, 204, 204));
    EXPECT_EQ(doc.renderPage(1, QSize(20, 30), false).pixelColor(10, 15), QColor(255, 0, 0));
    // Brightness is clamped to 100.
    doc.setGrayBrightness(500);
    EXPECT_EQ(doc.GrayBrightness(), 100);
}

// ---- PDF and direct printing ------------------------------------------------------

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    // Returns an empty string if the program does not finish within 60 s, leaving *exitCode
    // untouched; otherwise stdout followed by stderr, so error text shows up in failure messages.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

TEST(PreviewDocumentPdf, SavesSearchableVectorTextWithEmbeddedFonts) {
    QTemporaryDir dir;
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    // Title, subject, author, creator and producer, as the checks below read them back.
    doc.setPDFDocumentInfo({QStringLiteral("General Demo"), QStringLiteral("Auto generated pages"),
                            QStringLiteral("Adrelo"), QStringLiteral("Adrelo book"),
                            QStringLiteral("Adrelo")});
    doc.BeginDoc();
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) doc.NewPage();
        doc.Canvas().setFont(QStringLiteral("DejaVu Sans"), 12, false, false, Qt::black);
        doc.Canvas().textOut(200, 200, QStringLiteral("Page number %1 Zoë").arg(i));
    }
    doc.EndDoc();
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    QList<std::pair<int, int>> progress;
    QObject::connect(&doc, &PreviewDocument::OnProgress,
                     [&](int done, int total) { progress << std::pair(done, total); });
    doc.SaveAsPDF(file);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(doc.State(), PreviewState::psReady);

    int exitCode = -1;
    // qpdf --check exits with 0 when it finds the file's structure sound.
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+General Demo\\n"))))
        << info.toStdString();
    // 595 x 842 points is A4 portrait.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    // The information dictionary, which most viewers show, and the XMP.
    for (const char* line : {"Subject:\\s+Auto generated pages\\n", "Author:\\s+Adrelo\\n",
                             "Creator:\\s+Adrelo book\\n", "Producer:\\s+Adrelo\\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(QLatin1String(line)))) << line << " not in\n"
                                                                            << info.toStdString();
    // pdfinfo -meta prints the XMP stream, where the producer sits in a pdf:Producer element.
    const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    for (const char* value : {"Auto generated pages", "Adrelo book", "<pdf:Producer>Adrelo<"})
        EXPECT_TRUE(meta.contains(QLatin1String(value))) << value << " not in\n"
                                                         << meta.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Page number %1 Zoë").arg(i)))
            << text.toStdString();
    const QString fonts = run(QStringLiteral("pdffonts"), {file});
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
    // In pdffonts' table the columns after the encoding are emb, sub and uni, then object number
    // and generation; a row with no under emb is a font left out of the file.
    EXPECT_FALSE(fonts.contains(
        QRegularExpression(QStringLiteral("\\bno\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"),
                           QRegularExpression::MultilineOption)))
        << "a font is not embedded:\n"
        << fonts.toStdString();
}

struct ClipCase {
    const char* name;
    QPoint at; // top-left of the text
    bool shown;
};

class ClippedText : public ::testing::TestWithParam<ClipCase> {};

// Text a clip hides whole is not in the PDF, where a search would find it in
// blank space; text the clip cuts stays.
TEST_P(ClippedText, OnlyWhatShowsIsInThePdf) {
    QTemporaryDir dir;
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    PreviewCanvas& canvas = doc.Canvas();
    canvas.setFont(QStringLiteral("DejaVu Sans"), 10, false, false, Qt::black);
    // QRect's corners are inclusive: the clip spans 100 to 1000 across and 100 to 500 down.
    const QRect clip(QPoint(100, 100), QPoint(1000, 500));
    canvas.textRect(clip, 200, 300, QStringLiteral("Always here"));
    canvas.textRect(clip, GetParam().at.x(), GetParam().at.y(), QStringLiteral("Tested text"));
    doc.EndDoc();
    const QString file = dir.filePath(QStringLiteral("clip.pdf"));
    doc.SaveAsPDF(file);
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Always here"))) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Tested")), GetParam().shown) << text.toStdString();
    // The page on screen holds the same.
    EXPECT_EQ(test::PictureRecorder(doc.Pages(1)).lines().size(), GetParam().shown ? 2 : 1);
}

// 10 pt is 35 in 1/10 mm.
const ClipCase kClipCases[] = {
    {"Inside", {200, 200}, true},      {"CutByTheBottom", {200, 480}, true},
    {"CutByTheTop", {200, 70}, true},  {"JustBelow", {200, 501}, false},
    {"FarBelow", {200, 2500}, false},  {"JustAbove", {200, 65}, false},
    {"RightOfIt", {1001, 200}, false},
};
// With text 35 high: at 480 it runs to 514, past the bottom; at 70 it starts above the top but
// reaches 104; at 501 it starts below 500; at 65 its last row is 99, just above 100; at x 1001 it
// starts right of 1000.
INSTANTIATE_TEST_SUITE_P(Cases, ClippedText, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewDocumentPdf, UnwritableFileIsAnError) {
    PreviewDocument doc;
    makePages(doc, 1);
    // A folder that does not exist makes the write fail with std::runtime_error, and the state
    // returns to ready afterwards.
    EXPECT_THROW(doc.SaveAsPDF(QStringLiteral("/nonexistent-folder/x.pdf")), std::runtime_error);
    EXPECT_EQ(doc.State(), PreviewState::psReady);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // Empty when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page numbers pdftotext reads from each page of (file), in page order.
QStringList pdfPageTexts(const QString& file) {
    // pdftotext ends each page with a form feed; trimming and dropping empty entries removes the
    // tail after the last one, and would drop a page with no text as well.
    QStringList pages = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                            .split(u'\f', Qt::SkipEmptyParts);
    for (QString& page : pages)
        page = page.simplified();
    pages.removeAll(QString());
    return pages;
}

// A document drawn in parts at once keeps the parts' pages in order, each
// part's fonts embedded, and the document information.
class PdfInParts : public ::testing::TestWithParam<int> {};

TEST_P(PdfInParts, JoinsThePagesInOrder) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("parts.pdf"));
    const int parts = GetParam();
    // writeParts calls this once per part with a writer for it; parts count from 0, as the
    // expected list shows: part 0 writes S1 and S2, part 1 S3 and S4.
    PdfFile::writeParts(
        file, parts,
        [](QPdfWriter& writer, int part) {
            QPainter painter(&writer);
            // Fonts differ between the parts: each part embeds its own.
            painter.setFont(
                QFont(QStringLiteral("DejaVu Sans"), 12, part % 2 ? QFont::Bold : QFont::Normal));
            for (int i = 1; i <= 2; ++i) {
                if (i > 1) writer.newPage();
                painter.drawText(QPointF(500, 1000), QStringLiteral("S%1").arg(part * 2 + i));
            }
        },
        {QStringLiteral("Parts"), QStringLiteral("Joined"), QStringLiteral("Adrelo"),
         QStringLiteral("Adrelo book"), QStringLiteral("Adrelo")});
    QStringList expected;
    for (int n = 1; n <= 2 * parts; ++n)
        expected << QStringLiteral("S%1").arg(n);
    EXPECT_EQ(pdfPageTexts(file), expected);
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    for (const QString& line :
         {QStringLiteral("Pages:\\s+%1\\n").arg(2 * parts), QStringLiteral("Subject:\\s+Joined\\n"),
          QStringLiteral("Author:\\s+Adrelo\\n"), QStringLiteral("Producer:\\s+Adrelo\\n")})
        EXPECT_TRUE(info.contains(QRegularExpression(line))) << info.toStdString();
    // pdffonts starts with a heading and a rule; the rest is one font per line.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {file}).split(u'\n').mid(2);
    for (const QString& font : fonts) {
        if (!font.isEmpty()) {
            EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
        }
    }
    // Odd parts are bold, so with two or more parts at least two font lines must show yes.
    EXPECT_GE(fonts.filter(QStringLiteral(" yes ")).size(), parts > 1 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Parts, PdfInParts, ::testing::Values(1, 2, 3));

// A long document is saved in parts: every page in its place, the progress
// counting them all; Cancel stops every part and writes nothing.
TEST(PreviewDocumentPdf, LongDocumentKeepsItsPagesAndCancels) {
    QTemporaryDir dir;
    PreviewDocument doc;
    // 400 numbered pages.
    makePages(doc, 400);
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    int last = 0;
    bool counting = true;
    auto progress = QObject::connect(&doc, &PreviewDocument::OnProgress, [&](int done, int total) {
        // Progress must never go back and must always count all 400 pages, however the save is
        // split.
        counting = counting && done >= last && total == 400;
        last = done;
    });
    doc.SaveAsPDF(file);
    QObject::disconnect(progress);
    EXPECT_TRUE(counting);
    EXPECT_EQ(last, 400);
    EXPECT_EQ(doc.State(), PreviewState::psReady);
    QStringList expected;
    for (int n = 1; n <= 400; ++n)
        expected << QStringLiteral("P%1").arg(n);
    EXPECT_EQ(pdfPageTexts(file), expected);

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    QObject::connect(&doc, &PreviewDocument::OnProgress, [&](int done, int) {
        // Cancels from inside the progress signal once five pages are done; this connection stays
        // for the rest of the test.
        if (done >= 5) doc.CancelPrinting();
    });
    // The cancel surfaces as PrintCancelled, and no file, not even a partial one, is left.
    EXPECT_THROW(doc.SaveAsPDF(cancelled), PrintCancelled);
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(doc.State(), PreviewState::psReady);
}

// A file size limit stands for a full disk: the save fails with the system's
// reason and the file's name, and the PDF saved there before stays whole.
TEST(PreviewDocumentPdf, FailedWriteKeepsTheEarlierFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("book.pdf"));
    PreviewDocument earlier;
    makePages(earlier, 1);
    earlier.SaveAsPDF(target);
    const QByteArray before = bytesOf(target);
    // The earlier file is whole: it ends with the %%EOF marker.
    ASSERT_TRUE(before.trimmed().endsWith("%%EOF"));

    PreviewDocument doc;
    makePages(doc, 40);
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    // A full save first measures what a complete file needs; half of that makes the next save fail
    // partway.
    doc.SaveAsPDF(whole);
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 4096);
    try {
        // The limit lives only for this try block, so the checks after it run without it.
        const test::FileSizeLimit full{rlim_t(size / 2)};
        ASSERT_TRUE(full.isSet());
        doc.SaveAsPDF(target);
        // Reached only if the save returned normally.
        ADD_FAILURE() << "a PDF cut short was taken as saved";
    } catch (const std::runtime_error& e) {
        const QString why = QString::fromUtf8(e.what());
        // The system's text for a write beyond the file size limit.
        EXPECT_TRUE(why.contains(QStringLiteral("File too large"))) << e.what();
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(target))) << e.what();
    }
    EXPECT_EQ(doc.State(), PreviewState::psReady);
    // The earlier file keeps its exact bytes, and the listing shows no leftover file from the
    // failed save.
    EXPECT_EQ(bytesOf(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("book.pdf"), QStringLiteral("whole.pdf")}));
}

// What the check after writing a PDF accepts as its end.
struct TrailerCase {
    const char* name;
    const char* tail;
    qint64 size;
    bool whole;
};

class PdfTrailer : public ::testing::TestWithParam<TrailerCase> {};

TEST_P(PdfTrailer, OnlyAWholeEndIsAccepted) {
    // trailerDefect takes the file's last bytes and its full size, and gives a reason when the end
    // is not whole, nothing when it is.
    const auto defect = PdfFile::trailerDefect(QByteArray(GetParam().tail), GetParam().size);
    EXPECT_EQ(!defect.has_value(), GetParam().whole)
        << (defect ? defect->toStdString() : std::string("accepted"));
}

const TrailerCase kTrailers[] = {
    {"Whole", "trailer\n<< /Size 9 >>\nstartxref\n1234\n%%EOF\n", 2000, true},
    {"WholeWithCarriageReturns", "startxref\r\n1234\r\n%%EOF\r\n", 2000, true},
    {"WholeWithoutLastNewline", "startxref\n1234\n%%EOF", 2000, true},
    {"CutInTheMarker", "startxref\n1234\n%%EO", 2000, false},
    {"CutBeforeTheOffset", "trailer\n<< /Size 9 >>\nstartx", 2000, false},
    {"NoStartxref", "endobj\n%%EOF\n", 2000, false},
    {"OffsetMissing", "startxref\n%%EOF\n", 2000, false},
    {"OffsetBeyondTheFile", "startxref\n5000\n%%EOF\n", 2000, false},
    {"CutInThePages", "0 0 0 RG\n1 0 0 1 0 0 cm\nBT\n", 2000, false},
    {"Empty", "", 0, false},
};
// A whole end has startxref, an offset within the file and %%EOF, with LF, CRLF or no final
// newline; OffsetBeyondTheFile points at 5000 in a file of 2000 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, PdfTrailer, ::testing::ValuesIn(kTrailers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewDocumentPdf, DirectPrintDrawsIntoTheDeviceAndKeepsThePages) {
    QTemporaryDir dir;
    PreviewDocument doc;
    makePages(doc, 1);
    const QString file = dir.filePath(QStringLiteral("direct.pdf"));
    {
        QPdfWriter writer(file);
        // With a device set, BeginDoc draws straight into the writer: the state goes to psPrinting
        // rather than psCreating, and the preview's pages are left as they were.
        doc.setDirectPrintDevice(&writer);
        // Set after the device, landscape still applies: the PDF's page is 842 x 595.
        doc.setOrientation(PaperOrientation::poLandscape);
        QStringList states;
        QObject::connect(&doc, &PreviewDocument::OnStateChange,
                         [&] { states << QString::number(int(doc.State())); });
        doc.BeginDoc();
        doc.Canvas().setFont(QStringLiteral("DejaVu Sans"), 20, true, false, Qt::black);
        doc.Canvas().textOut(1000, 1000, QStringLiteral("Direct one"));
        doc.NewPage();
        doc.Canvas().textOut(1000, 1000, QStringLiteral("Direct two"));
        doc.EndDoc();
        // Detached before the writer goes out of scope at the end of the block, which also closes
        // the file before pdfinfo reads it.
        doc.setDirectPrintDevice(nullptr);
        EXPECT_EQ(states, QStringList({QString::number(int(PreviewState::psPrinting)),
                                       QString::number(int(PreviewState::psReady))}));
    }
    // The one page made before the direct print is still the only preview page.
    EXPECT_EQ(pageOrder(doc), QStringList({"P1"}));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Direct one"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Direct two"))) << text.toStdString();
}

} // namespace

ADRELO_GUI_TEST_MAIN()
