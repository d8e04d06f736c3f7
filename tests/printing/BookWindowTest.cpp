// The book print window driven through its buttons and menus, over a real
// address book file; PDFs read back with poppler's tools and qpdf.
#include "EngineFixture.h"
#include "ErrorSink.h"
#include "PictureRecorder.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "printing/BookPrintWindow.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPrinter.h"
#include "printing/PrintPreview.h"
#include "printing/ThumbnailPreview.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace adrelo;
using adrelo::test::PictureRecorder;
using adrelo::test::waitUntil;

namespace {

// Runs an external tool to its end, waiting up to 60 s, and returns its standard output followed
// by its standard error; exitCode, when given, receives the exit code.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

const char* const kFirst[] = {"Anna",  "Bob",   "Chloé", "Dmitri", "Eve",
                              "Farid", "Grete", "Hugo",  "Ines",   "Jon"};
// Some surnames have letters outside Latin-1, which the CUPS test leaves out of its order check.
const char* const kLast[] = {"Adams",   "Berg",   "Černý",  "Dupont", "Evans",    "Fischer",
                             "Garcia",  "Hansen", "Ito",    "Jones",  "Kowalski", "Lopez",
                             "Müller",  "Nagy",   "Olsen",  "Petrov", "Quinn",    "Rossi",
                             "Schmidt", "Tanaka", "Ulrich", "Varga",  "Weber",    "Xu",
                             "Young",   "Zhang",  "Åberg",  "Brown",  "Costa",    "Dahl"};

class BookWindowTest : public EngineFixture {
protected:
    void TearDown() override {
        if (m_form) m_form->hide();
        m_form.reset();
    }

    // (count) contacts of generated names, some with a phone and an e-mail,
    // written in one statement.
    void addContacts(int count, const QString& group = QStringLiteral("Friends")) {
        QString sql;
        for (int i = 0; i < count; ++i) {
            const QString first = QString::fromUtf8(kFirst[i % 10]);
            const QString last = QString::fromUtf8(kLast[(i / 10) % 30]) +
                                 (i >= 300 ? QString::number(i / 300) : QString());
            sql +=
                QStringLiteral(
                    "insert into _contacts (Firstname, Lastname, CategorieName, PersonalHomePhone, "
                    "PersonalEmail1) values ('%1', '%2', '%3', '%4', '%5');\n")
                    .arg(first, last, group,
                         i % 3 ? QStringLiteral("+44 20 7946 %1").arg(i, 4, 10, QLatin1Char('0'))
                               : QString(),
                         i % 4 ? QString() : first.toLower() + QStringLiteral("@example.org"));
        }
        // The fixture's query is closed before the whole batch is set and executed in one call.
        query.close();
        query.setText(sql);
        query.execute();
    }

    void openList() {
        table.setTableName(QStringLiteral("_contacts"));
        table.setIndexName(QStringLiteral("ParNom"));
        table.setCaseInsensitive(true);
        table.open();
    }

    // Names are read in table row order, the ParNom order the book prints in, for expectInOrder.
    QStringList listedNames() {
        QStringList names;
        const int first = table.fieldIndex(QStringLiteral("Firstname"));
        const int last = table.fieldIndex(QStringLiteral("Lastname"));
        for (int row = 0; row < table.recordCount(); ++row)
            names << table.rowText(row, first) + u' ' + table.rowText(row, last);
        return names;
    }

    // Opens the window on the list, as the book command does, and waits for its pages.
    void open(int contacts) {
        addContacts(contacts);
        openList();
        m_form = std::make_unique<BookPrintWindow>();
        m_form->setPageSetupChooser(
            [this](QWidget*, const QPageLayout& layout) -> std::optional<QPageLayout> {
                ++m_pageSetupOpened;
                return m_pageSetupAnswer ? m_pageSetupAnswer(layout) : std::nullopt;
            });
        const auto printAnswer = [this](QWidget*, QPrinter& printer, int) {
            ++m_printDialogOpened;
            return m_printAnswer ? m_printAnswer(printer) : false;
        };
        m_form->setPrintChooser(printAnswer);
        // Print and Printer Setup share one answer and one counter, m_printDialogOpened.
        m_form->setPrinterSetupChooser(printAnswer);
        m_form->setPdfFileChooser([this](QWidget*) { return m_pdfAnswer; });
        m_form->setContacts(&table);
        m_form->show();
        // Pages are made between events, so the test waits until at least one page exists and the
        // document is ready.
        ASSERT_TRUE(waitUntil(
            [&] { return doc().TotalPages() > 0 && doc().State() == PreviewState::psReady; }));
    }

    PreviewDocument& doc() { return m_form->document(); }
    QAction* item(QMenu* menu, const QString& caption) {
        // An item may be a child object of the menu or only added to it, so both lists are
        // searched; a missing caption fails the test and gives null.
        for (QAction* a : menu->findChildren<QAction*>())
            if (a->text() == caption) return a;
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        return nullptr;
    }
    // Opens and closes a pop-up menu so its opening step runs.
    static void popup(QMenu* menu) { emit menu->aboutToShow(); }
    QStringList pageLabels() {
        QStringList labels;
        // Reads each page's "Page: n" text back from its recorded picture; "-" marks a page
        // without one, such as a page added through the page menu.
        for (int n = 1; n <= doc().TotalPages(); ++n) {
            QString label = QStringLiteral("-");
            const PictureRecorder page(doc().Pages(n));
            for (const auto& t : page.texts())
                if (t.text.startsWith(QStringLiteral("Page: "))) label = t.text.mid(6);
            labels << label;
        }
        return labels;
    }
    QString pdfText(const QString& file) {
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file, QStringLiteral("-")});
    }
    // Every name of (names) in (text), in that order.
    static void expectInOrder(const QString& text, const QStringList& names) {
        // Each search starts after the end of the previous match, so a name found only earlier
        // counts as out of order; the ASSERT ends this helper only, and the calling test goes on.
        qsizetype at = 0;
        for (const QString& name : names) {
            const qsizetype found = text.indexOf(name, at);
            ASSERT_GE(found, 0) << name.toStdString() << " missing or out of order";
            at = found + name.size();
        }
    }

    std::unique_ptr<BookPrintWindow> m_form;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    int m_pageSetupOpened = 0;
    int m_printDialogOpened = 0;
    std::function<std::optional<QPageLayout>(const QPageLayout&)> m_pageSetupAnswer;
    std::function<bool(QPrinter&)> m_printAnswer;
    QString m_pdfAnswer;
};

TEST_F(BookWindowTest, OpeningMakesThePagesOfTheListAndShowsThemInTheStatusBar) {
    // Sixty contacts make four A4 pages; 795 checks the frame is the 10 mm margin box in 1/100 mm.
    open(60);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Book Print"));
    EXPECT_EQ(doc().TotalPages(), 4);
    EXPECT_EQ(pageLabels(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(m_form->panelText(0), QStringLiteral("Page 1 of 4"));
    EXPECT_EQ(m_form->panelText(1), QStringLiteral("100%"));
    EXPECT_EQ(m_form->panelText(2), QStringLiteral("A4"));
    EXPECT_EQ(m_form->panelText(3), QStringLiteral("Portrait"));
    EXPECT_EQ(m_form->panelText(4), QStringLiteral("1/100 mm"));
    EXPECT_EQ(m_form->panelText(6), QString());
    EXPECT_EQ(m_form->PageBoundsAfterMargin, QRect(QPoint(1000, 1000), QPoint(20000, 28700)));
    EXPECT_EQ(table.recNo(), 1);
    // No busy cursor remains set once the pages are made.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The frame on the page, and the contact face falling back to the system's sans-serif.
    const PictureRecorder page(doc().Pages(1));
    ASSERT_FALSE(page.rects().isEmpty());
    const auto name = std::find_if(page.texts().begin(), page.texts().end(), [](const auto& t) {
        return t.text == QStringLiteral("Anna Adams");
    });
    ASSERT_NE(name, page.texts().end());
    // Comparing through QFontInfo checks the family the font resolved to, not the family asked
    // for.
    EXPECT_EQ(QFontInfo(name->font).family(),
              QFontInfo(QFont(QStringLiteral("Sans Serif"))).family());
    EXPECT_TRUE(name->font.bold());
}

TEST_F(BookWindowTest, PageButtonsFollowTheCurrentPage) {
    open(60);
    const auto enabled = [&] {
        return QList<bool>{m_form->btnFirstPage->isEnabled(), m_form->btnPriorPage->isEnabled(),
                           m_form->btnNextPage->isEnabled(), m_form->btnLastPage->isEnabled()};
    };
    // On page 1 of 4 only Next and Last are enabled; on page 2 all four, on the last page only
    // First and Prior.
    EXPECT_EQ(enabled(), QList<bool>({false, false, true, true}));
    m_form->btnNextPage->click();
    EXPECT_EQ(doc().CurrentPage(), 2);
    EXPECT_EQ(m_form->panelText(0), QStringLiteral("Page 2 of 4"));
    EXPECT_EQ(enabled(), QList<bool>({true, true, true, true}));
    m_form->btnLastPage->click();
    EXPECT_EQ(doc().CurrentPage(), 4);
    EXPECT_EQ(enabled(), QList<bool>({true, true, false, false}));
    m_form->btnPriorPage->click();
    EXPECT_EQ(doc().CurrentPage(), 3);
    m_form->btnFirstPage->click();
    EXPECT_EQ(doc().CurrentPage(), 1);
}

TEST_F(BookWindowTest, ABookOfOnePageDisablesThePageButtons) {
    open(3);
    EXPECT_EQ(doc().TotalPages(), 1);
    for (QToolButton* b :
         {m_form->btnFirstPage, m_form->btnPriorPage, m_form->btnNextPage, m_form->btnLastPage})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// Run by its own test with no print server to ask.
TEST_F(BookWindowTest, PrintButtonsSayWhyTheyAreGreyedWithoutAPrinter) {
    // Skipped unless the environment says no print server is to be found, since the check below
    // needs that.
    if (qEnvironmentVariableIsEmpty("ADRELO_EXPECT_NO_PRINTER"))
        GTEST_SKIP() << "runs where no print server answers";
    ASSERT_FALSE(PreviewPrinter::PrinterInstalled());
    open(3);
    for (QToolButton* b : {m_form->btnPrint, m_form->btnDirectPrint}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("no printer is set up")))
            << b->toolTip().toStdString();
    }
    EXPECT_TRUE(m_form->btnSavePDF->isEnabled());
    // The page menu's print items as the buttons.
    popup(m_form->PagePopupMenu);
    for (const char* caption : {"Print all pages", "Print only this page"})
        EXPECT_FALSE(item(m_form->PagePopupMenu, QString::fromLatin1(caption))->isEnabled())
            << caption;
}

// Each click of the zoom button and what the window shows after it.
struct ZoomStepCase {
    ZoomState state;
    bool actualSize;
    const char* checked; // empty: none
    const char* hint;
};

TEST_F(BookWindowTest, ZoomButtonCyclesAndAnnouncesItsNextStep) {
    open(3);
    const auto checkedItem = [&] {
        for (QAction* a : m_form->ZoomPopupMenu->actions())
            if (a->isChecked()) return a->text();
        return QString();
    };
    EXPECT_EQ(checkedItem(), QStringLiteral("Actual Size"));
    EXPECT_EQ(m_form->btnZoom->toolTip(), QStringLiteral("Zoom to page width"));
    // Each click moves to the state listed, checks its menu item, and the tooltip and accessible
    // name announce the following step.
    const ZoomStepCase steps[] = {
        {ZoomState::zsZoomToWidth, false, "Page Width", "Zoom to page height"},
        {ZoomState::zsZoomToHeight, false, "Page Height", "Zoom to whole page"},
        {ZoomState::zsZoomToFit, false, "Whole Page", "Zoom to actual size"},
        {ZoomState::zsZoomOther, true, "Actual Size", "Zoom to page width"},
    };
    for (const ZoomStepCase& step : steps) {
        m_form->btnZoom->click();
        EXPECT_EQ(doc().zoomState(), step.state) << step.checked;
        if (step.actualSize) {
            EXPECT_EQ(doc().Zoom(), 100);
        }
        EXPECT_EQ(checkedItem(), QString::fromUtf8(step.checked));
        EXPECT_EQ(m_form->btnZoom->toolTip(), QString::fromUtf8(step.hint));
        EXPECT_EQ(m_form->btnZoom->accessibleName(), QString::fromUtf8(step.hint));
        EXPECT_EQ(m_form->panelText(1), QString::number(doc().Zoom()) + QStringLiteral("%"));
    }

    // From any other zoom the click goes to 100 % first.
    m_form->btnZoomIn->click();
    m_form->btnZoomIn->click();
    m_form->btnZoomIn->click();
    m_form->btnZoomIn->click();
    m_form->btnZoomIn->click();
    EXPECT_EQ(m_form->panelText(1), QStringLiteral("150%"));
    EXPECT_EQ(checkedItem(), QString());
    EXPECT_EQ(m_form->btnZoom->toolTip(), QStringLiteral("Zoom to actual size"));
    m_form->btnZoom->click();
    EXPECT_EQ(doc().Zoom(), 100);
    EXPECT_EQ(doc().zoomState(), ZoomState::zsZoomOther);

    // The zoom buttons stop at the limits.
    doc().setZoom(10);
    EXPECT_FALSE(m_form->btnZoomOut->isEnabled());
    EXPECT_TRUE(m_form->btnZoomIn->isEnabled());
    doc().setZoom(1000);
    EXPECT_TRUE(m_form->btnZoomOut->isEnabled());
    EXPECT_FALSE(m_form->btnZoomIn->isEnabled());
    item(m_form->ZoomPopupMenu, QStringLiteral("Whole Page"))->trigger();
    EXPECT_EQ(doc().zoomState(), ZoomState::zsZoomToFit);
}

TEST_F(BookWindowTest, UnitsButtonCyclesTheUnitsAndKeepsThePhysicalLayout) {
    open(60);
    // Seven clicks pass through all seven units and return to 1/100 mm; the page count stays 4
    // each time because the layout keeps its physical size.
    const QStringList statusTexts{"1/100\"", "1/1000\"", "TWIPS (1/1440\")", "Points (1/72\")",
                                  "Pixels",  "1/10 mm",  "1/100 mm"};
    for (int i = 0; i < statusTexts.size(); ++i) {
        m_form->btnUnits->click();
        // Each change of units makes the pages again, so the test waits for the ready state.
        ASSERT_TRUE(waitUntil([&] { return doc().State() == PreviewState::psReady; }));
        EXPECT_EQ(m_form->panelText(4), statusTexts[i]);
        EXPECT_EQ(doc().TotalPages(), 4) << statusTexts[i].toStdString();
        // The frame's left edge is 10 mm in every unit.
        const QRect frame = m_form->PageBoundsAfterMargin;
        EXPECT_NEAR(convertUnits(frame.left(), doc().units(), Units::mmHiMetric), 1000,
                    convertUnits(1, doc().units(), Units::mmHiMetric));
        // Each page is recorded in the document's current units.
        EXPECT_EQ(doc().pageUnits(1), doc().units());
    }
    EXPECT_EQ(doc().units(), Units::mmHiMetric);

    item(m_form->UnitsPopupMenu, QStringLiteral("Points"))->trigger();
    EXPECT_EQ(doc().units(), Units::mmPoints);
    EXPECT_EQ(m_form->panelText(4), QStringLiteral("Points (1/72\")"));
    popup(m_form->UnitsPopupMenu);
    EXPECT_TRUE(item(m_form->UnitsPopupMenu, QStringLiteral("Points"))->isChecked());
}

TEST_F(BookWindowTest, PageMenuMovesInsertsAndDeletesPages) {
    open(60);
    QMenu* menu = m_form->PagePopupMenu;
    // states() runs the menu's opening step again before reading the enabled flags of the four
    // move items.
    const auto states = [&] {
        popup(menu);
        QList<bool> out;
        for (const char* c : {"Make this page the first page", "Move this page up",
                              "Move this page down", "Make this page the last page"})
            out << item(menu, QString::fromLatin1(c))->isEnabled();
        return out;
    };
    EXPECT_EQ(states(), QList<bool>({false, false, true, true}));

    // Moving page 1 down swaps it with page 2, and the current page follows it to position 2.
    item(menu, QStringLiteral("Move this page down"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"2", "1", "3", "4"}));
    EXPECT_EQ(doc().CurrentPage(), 2);
    EXPECT_EQ(states(), QList<bool>({true, true, true, true}));
    item(menu, QStringLiteral("Make this page the last page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"2", "3", "4", "1"}));
    EXPECT_EQ(doc().CurrentPage(), 4);
    EXPECT_EQ(states(), QList<bool>({true, true, false, false}));
    item(menu, QStringLiteral("Make this page the first page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(doc().CurrentPage(), 1);

    // A page added before page 1 becomes page 1: the frame only.
    item(menu, QStringLiteral("Add a page before this page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"-", "1", "2", "3", "4"}));
    EXPECT_EQ(doc().CurrentPage(), 1);
    const PictureRecorder added(doc().Pages(1));
    EXPECT_TRUE(added.texts().isEmpty());
    EXPECT_FALSE(added.rects().isEmpty());
    item(menu, QStringLiteral("Add a page after this page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"-", "-", "1", "2", "3", "4"}));
    EXPECT_EQ(doc().CurrentPage(), 2);
    // Deleting the current blank page 2 leaves one blank page; the first-page button then makes it
    // current for the second delete.
    item(menu, QStringLiteral("Delete this page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"-", "1", "2", "3", "4"}));
    m_form->btnFirstPage->click();
    item(menu, QStringLiteral("Delete this page"))->trigger();
    EXPECT_EQ(pageLabels(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(m_form->panelText(0), QStringLiteral("Page 1 of 4"));
}

TEST_F(BookWindowTest, ThumbnailMenuShowsAndChangesTheStripSettings) {
    open(3);
    QMenu* menu = m_form->ThumbViewerPopupMenu;
    ThumbnailPreview* strip = m_form->m_thumbnails;
    // 15 is the strip's starting zoom; each menu item steps it by one, and at 1 Reduce is
    // disabled.
    EXPECT_EQ(strip->Zoom(), 15);
    EXPECT_TRUE(strip->AllowReorder());
    item(menu, QStringLiteral("Reduce Thumbnail Size"))->trigger();
    EXPECT_EQ(strip->Zoom(), 14);
    item(menu, QStringLiteral("Enlarge Thumbnail Size"))->trigger();
    EXPECT_EQ(strip->Zoom(), 15);
    strip->setZoom(1);
    popup(menu);
    EXPECT_FALSE(item(menu, QStringLiteral("Reduce Thumbnail Size"))->isEnabled());
    strip->setZoom(2);
    popup(menu);
    EXPECT_TRUE(item(menu, QStringLiteral("Reduce Thumbnail Size"))->isEnabled());

    EXPECT_EQ(strip->Arrangement(), ThumbnailArrangement::iaLeft);
    // Hot Track turns on, greyscale is set to Always and the strip moves to the top; the popup
    // afterwards shows each choice checked.
    item(menu, QStringLiteral("Hot Track"))->trigger();
    item(menu, QStringLiteral("Always"))->trigger();
    item(menu, QStringLiteral("Arrange Thumbnails on Top"))->trigger();
    EXPECT_TRUE(strip->HotTrack());
    EXPECT_FALSE(strip->MultiSelect());
    EXPECT_EQ(strip->Grayscale(), ThumbnailGrayscale::tgsAlways);
    EXPECT_EQ(strip->Arrangement(), ThumbnailArrangement::iaTop);
    popup(menu);
    EXPECT_TRUE(item(menu, QStringLiteral("Hot Track"))->isChecked());
    EXPECT_FALSE(item(menu, QStringLiteral("Multi Select"))->isChecked());
    EXPECT_TRUE(item(menu, QStringLiteral("Always"))->isChecked());
    EXPECT_FALSE(item(menu, QStringLiteral("Follow Preview"))->isChecked());
    EXPECT_TRUE(item(menu, QStringLiteral("Arrange Thumbnails on Top"))->isChecked());
    item(menu, QStringLiteral("Arrange Thmbnails on Left"))->trigger();
    EXPECT_EQ(strip->Arrangement(), ThumbnailArrangement::iaLeft);
}

TEST_F(BookWindowTest, GrayscaleButtonShowsThePanelAndResetZeroesTheBars) {
    open(3);
    EXPECT_FALSE(m_form->GrayscaleOptionsPanel->isVisible());
    m_form->btnGrayscale->click();
    EXPECT_TRUE(m_form->GrayscaleOptionsPanel->isVisible());
    // Showing the panel turns greyscale on for both preview and print; hiding it turns both off
    // again.
    EXPECT_EQ(doc().Grayscale(), GrayscaleOption::gsPreview | GrayscaleOption::gsPrint);
    m_form->Brightness->setValue(30);
    m_form->Contrast->setValue(-40);
    EXPECT_EQ(doc().GrayBrightness(), 30);
    EXPECT_EQ(doc().GrayContrast(), -40);
    // Reset puts both bars back to 0 and the document follows them.
    m_form->btnGrayReset->click();
    EXPECT_EQ(m_form->Brightness->value(), 0);
    EXPECT_EQ(doc().GrayBrightness(), 0);
    EXPECT_EQ(doc().GrayContrast(), 0);
    m_form->btnGrayscale->click();
    EXPECT_FALSE(m_form->GrayscaleOptionsPanel->isVisible());
    EXPECT_EQ(doc().Grayscale(), GrayscaleOptions());
}

TEST_F(BookWindowTest, PageSetupRegeneratesWithItsMarginsAndCancellingChangesNothing) {
    open(60);
    // Both dialogs answer cancel here, and the unchanged revision shows the pages were not made
    // again.
    const quint64 before = doc().revision();
    m_form->btnPageSetup->click();
    m_form->btnPrinterSetup->click();
    EXPECT_EQ(m_pageSetupOpened, 1);
    EXPECT_EQ(m_printDialogOpened, 1);
    EXPECT_EQ(doc().revision(), before);
    EXPECT_TRUE(m_errors.isEmpty());

    m_pageSetupAnswer = [](QPageLayout layout) {
        layout.setMargins(QMarginsF(20, 15, 20, 15));
        return std::optional<QPageLayout>(layout);
    };
    m_form->btnPageSetup->click();
    // The click returns at once; the pages are made between events.
    EXPECT_EQ(doc().State(), PreviewState::psCreating);
    ASSERT_TRUE(waitUntil([&] { return doc().State() == PreviewState::psReady; }));
    // Margins of 20 mm left and right and 15 mm top and bottom on A4: (2000, 1500) to (21000 -
    // 2000, 29700 - 1500) = (19000, 28200).
    EXPECT_EQ(m_form->PageBoundsAfterMargin, QRect(QPoint(2000, 1500), QPoint(19000, 28200)));
    EXPECT_EQ(m_form->pageSetup().margins(QPageLayout::Millimeter), QMarginsF(20, 15, 20, 15));
    EXPECT_EQ(doc().TotalPages(), 4);
}

TEST_F(BookWindowTest, SaveAsPdfWritesEveryPageWithTheNamesInOrder) {
    // Three hundred contacts make many pages; the first click finds m_pdfAnswer empty and so
    // writes nothing.
    open(300);
    const QString file = dir.filePath(QStringLiteral("book.pdf"));
    m_form->btnSavePDF->click(); // cancelled: nothing written
    EXPECT_FALSE(QFileInfo::exists(file));
    m_pdfAnswer = file;
    m_form->btnSavePDF->click();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();

    int exitCode = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc().TotalPages()))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // The PDF carries these document properties.
    for (const char* line : {"Title:\\s+Address Book\\n", "Subject:\\s+Contacts\\n",
                             "Author:\\s+Adrelo\\n", "Producer:\\s+Adrelo\\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(QLatin1String(line)))) << line << " not in\n"
                                                                            << info.toStdString();
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page: %1").arg(doc().TotalPages())));
    expectInOrder(text, listedNames());
    EXPECT_EQ(m_form->panelText(5), QString()); // progress cleared when done
}

// A contact cut off at a page's foot keeps only its lines that show there:
// none lies wholly below the frame, where a search in the PDF would find it.
TEST_F(BookWindowTest, NoLineLiesWhollyBelowTheFrame) {
    open(300);
    ASSERT_GT(doc().TotalPages(), 2);
    for (int n = 1; n <= doc().TotalPages(); ++n) {
        const PictureRecorder page(doc().Pages(n));
        for (const auto& t : page.texts()) {
            if (t.clip.isEmpty()) continue; // the page label, below the frame by design
            // A text's top is its baseline less the font's ascent; one whose top lay below the
            // clip's bottom would be invisible yet still found by a search in the PDF.
            const double top = t.baseline.y() - QFontMetricsF(t.font).ascent();
            EXPECT_LE(top, t.clip.bottom()) << "page " << n << ": " << t.text.toStdString();
        }
    }
}

TEST_F(BookWindowTest, AFailedPrintJobIsReported) {
    open(3);
    m_printAnswer = [](QPrinter& printer) {
        printer.setOutputFileName(QStringLiteral("/no-such-adrelo-folder/book.pdf"));
        return true;
    };
    m_form->btnPrint->setEnabled(true); // also where no printer is installed
    m_form->btnPrint->click();
    // Each failed job adds exactly one error, and afterwards the direct-print flag is cleared, the
    // document is ready again and no busy cursor remains.
    EXPECT_EQ(m_errors.size(), 1);
    m_form->btnDirectPrint->setEnabled(true);
    m_form->btnDirectPrint->click();
    EXPECT_EQ(m_errors.size(), 2);
    EXPECT_FALSE(doc().DirectPrint());
    EXPECT_EQ(doc().State(), PreviewState::psReady);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BookWindowTest, DirectPrintingIntoAFileDrawsThePagesAgainAndKeepsThePreview) {
    open(60);
    const quint64 before = doc().revision();
    const QString file = dir.filePath(QStringLiteral("direct.pdf"));
    // The printer chosen before (Printer Setup): no dialog asks again.
    m_form->printer().setOutputFileName(file);
    m_form->btnDirectPrint->setEnabled(true);
    m_form->btnDirectPrint->click();
    EXPECT_EQ(m_printDialogOpened, 0);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    EXPECT_FALSE(doc().DirectPrint());
    // The pages are drawn again for the printer, but the preview's own pages are not replaced, so
    // the revision stays.
    EXPECT_EQ(doc().revision(), before);
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))))
        << info.toStdString();
    expectInOrder(pdfText(file), listedNames());
}

// The book printed to the cups-pdf queue that ./test.sh sets up.
TEST_F(BookWindowTest, PrintsToTheCupsPdfQueue) {
    int code = -1;
    run(QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("AdreloPDF")}, &code);
    if (code != 0)
        GTEST_SKIP() << "The CUPS queue AdreloPDF is not set up (./test.sh adds it when it can).";
    open(200);
    const QDir out(QDir::homePath() + QStringLiteral("/PDF"));
    // One second is taken off so a file stamped within the same second as the start still counts.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    m_printAnswer = [](QPrinter& printer) {
        printer.setPrinterName(QStringLiteral("AdreloPDF"));
        return true;
    };
    ASSERT_TRUE(m_form->btnPrint->isEnabled());
    m_form->btnPrint->click();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    QString printed;
    // Any matching file newer than the start and not empty is taken as the printed book; the queue
    // may need up to 60 s.
    waitUntil(
        [&] {
            for (const QFileInfo& f :
                 out.entryInfoList({QStringLiteral("Adrelo_address_book*.pdf")}, QDir::Files))
                if (f.lastModified() >= started && f.size() > 0) printed = f.filePath();
            return !printed.isEmpty();
        },
        std::chrono::seconds(60));
    ASSERT_FALSE(printed.isEmpty()) << "nothing arrived in " << out.path().toStdString();
    QTest::qWait(500); // let cups-pdf finish writing
    const QString info = run(QStringLiteral("pdfinfo"), {printed});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc().TotalPages()))))
        << info.toStdString();
    const QString text = pdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
    // The queue's converter keeps letters outside Latin-1 ("Č") as glyphs
    // without text, so only the other names can be found in order.
    QStringList latin1;
    for (const QString& name : listedNames())
        if (QString::fromLatin1(name.toLatin1()) == name) latin1 << name;
    expectInOrder(text, latin1);
    // The printed file is removed only when the test passed, otherwise it stays in the PDF folder.
    if (!HasFailure()) QFile::remove(printed);
}

// Where a page menu is asked for on the page itself: a right click on its
// viewport, or the Menu key with the focus on the preview.
struct PageMenuCase {
    const char* name;
    QContextMenuEvent::Reason reason;
    bool onViewport;
};

class PageMenuOnThePage : public BookWindowTest,
                          public ::testing::WithParamInterface<PageMenuCase> {};

TEST_P(PageMenuOnThePage, OpensThePageMenu) {
    open(3);
    m_form->activateWindow();
    PrintPreview* preview = m_form->m_pagePreview;
    preview->setFocus();
    // A mouse request goes to the preview's viewport, a keyboard request to the preview widget
    // itself.
    QWidget* target = GetParam().onViewport ? preview->viewport() : preview;
    const QPoint at = target->rect().center();
    QContextMenuEvent event(GetParam().reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    EXPECT_TRUE(m_form->PagePopupMenu->isVisible());
    m_form->PagePopupMenu->hide();
    // The page menu opens alone; the thumbnail menu stays hidden.
    EXPECT_FALSE(m_form->ThumbViewerPopupMenu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PageMenuOnThePage,
    ::testing::Values(PageMenuCase{"RightClick", QContextMenuEvent::Mouse, true},
                      PageMenuCase{"MenuKey", QContextMenuEvent::Keyboard, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the window while it makes its pages ends the work there, with no
// event loop left running inside it: Book Print chosen again right after
// opens the window again.
TEST_F(BookWindowTest, ClosingWhilePagesAreMadeStopsThemAndTheWindowOpensAgain) {
    // Three thousand contacts keep generation running long enough to be interrupted after its
    // first page.
    addContacts(3000);
    openList();
    m_form = std::make_unique<BookPrintWindow>();
    bool closing = false;
    int closedAt = -1;
    int pagesAfterClose = -1;
    PreviewState stateAfterClose = PreviewState::psCreating;
    // -2 marks that the second openFor has not yet returned.
    int second = -2;
    int pagesSeen = 0;
    const auto openAgain = [&] {
        pagesAfterClose = doc().TotalPages();
        stateAfterClose = doc().State();
        QTimer::singleShot(0, m_form.get(), [&] {
            // Made again, the whole book this time.
            waitUntil(
                [&] {
                    return doc().State() == PreviewState::psReady &&
                           doc().TotalPages() > pagesAfterClose + 1;
                },
                std::chrono::seconds(60));
            pagesSeen = doc().TotalPages();
            m_form->reject();
        });
        second = m_form->openFor(table);
    };
    // The first change with a page made while still creating sets closing, so this runs once, and
    // schedules the reject on a later event turn rather than inside the signal.
    QObject::connect(&doc(), &PreviewDocument::OnChange, m_form.get(), [&] {
        if (closing || doc().TotalPages() < 1 || doc().State() != PreviewState::psCreating) return;
        closing = true;
        QTimer::singleShot(0, m_form.get(), [&] {
            closedAt = doc().TotalPages();
            m_form->reject();
            // openAgain runs on a later turn, records the page count and state the close left
            // behind, then opens the window a second time and rejects it once the whole book is
            // ready.
            QTimer::singleShot(0, m_form.get(), openAgain);
        });
    });
    // openFor returns the dialog's result; this first run ends rejected by the close.
    EXPECT_EQ(m_form->openFor(table), int(QDialog::Rejected));
    ASSERT_TRUE(waitUntil([&] { return second != -2; }, std::chrono::seconds(60)));
    ASSERT_GE(closedAt, 1);
    EXPECT_EQ(stateAfterClose, PreviewState::psReady);
    EXPECT_LE(pagesAfterClose, closedAt + 1); // not the whole book
    EXPECT_EQ(second, int(QDialog::Rejected));
    // The second run made more pages than the interrupted one could have.
    EXPECT_GT(pagesSeen, closedAt + 1);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
}

// Save As PDF runs with a progress dialog; its Cancel stops the work, writes
// nothing and leaves the earlier file whole.
TEST_F(BookWindowTest, CancellingSaveAsPdfKeepsTheEarlierFile) {
    open(600);
    const QString file = dir.filePath(QStringLiteral("book.pdf"));
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    m_pdfAnswer = file;
    bool sawProgress = false;
    bool pageButtonsIdle = true;
    // Acts once, at the report for page 2, and only while the dialog named ProgressDialog exists:
    // it records what the window shows, then cancels.
    QObject::connect(&doc(), &PreviewDocument::OnProgress, m_form.get(), [&](int done, int) {
        auto* progress = m_form->findChild<QProgressDialog*>(QStringLiteral("ProgressDialog"));
        if (!progress || done != 2) return;
        sawProgress = progress->isVisible();
        // Nothing else in the window can be used meanwhile.
        pageButtonsIdle = !m_form->btnSavePDF->isEnabled() && !m_form->btnPrint->isEnabled();
        progress->cancel();
    });
    m_form->btnSavePDF->click();
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(pageButtonsIdle);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    // No partial or temporary file starting with "book" is left beside the earlier file.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("book*")}, QDir::Files),
              QStringList{QStringLiteral("book.pdf")});
    EXPECT_EQ(doc().State(), PreviewState::psReady);
    EXPECT_TRUE(m_form->btnSavePDF->isEnabled());
}

// An unwritable target says which file and why, whichever command wrote it.
struct UnwritableCase {
    const char* name;
    // Sets up the answer its command needs, then clicks that command's button.
    void (*press)(BookWindowTest& test, BookPrintWindow& form, const QString& target);
};

class UnwritableTarget : public BookWindowTest,
                         public ::testing::WithParamInterface<UnwritableCase> {
public:
    // Public accessors to the fixture's answers, so the case functions, which only get a
    // BookWindowTest&, can set them through static_cast.
    std::function<bool(QPrinter&)>& printAnswer() { return m_printAnswer; }
    QString& pdfAnswer() { return m_pdfAnswer; }
};

TEST_P(UnwritableTarget, NamesTheFileAndTheReason) {
    open(3);
    const QString target = QStringLiteral("/no-such-adrelo-folder/book.pdf");
    GetParam().press(*this, *m_form, target);
    ASSERT_EQ(m_errors.size(), 1);
    // The message names both the path and the system's reason.
    EXPECT_TRUE(m_errors[0].contains(target)) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("No such file or directory")))
        << m_errors[0].toStdString();
    EXPECT_EQ(doc().State(), PreviewState::psReady);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnwritableTarget,
    ::testing::Values(
        UnwritableCase{"Print",
                       [](BookWindowTest& t, BookPrintWindow& form, const QString& target) {
                           // Captureless lambdas convert to the function pointer; the inner lambda
                           // keeps its own copy of target.
                           static_cast<UnwritableTarget&>(t).printAnswer() =
                               [target](QPrinter& printer) {
                                   printer.setOutputFileName(target);
                                   return true;
                               };
                           form.btnPrint->setEnabled(true);
                           form.btnPrint->click();
                       }},
        UnwritableCase{"DirectPrint",
                       [](BookWindowTest&, BookPrintWindow& form, const QString& target) {
                           form.printer().setOutputFileName(target);
                           form.btnDirectPrint->setEnabled(true);
                           form.btnDirectPrint->click();
                       }},
        UnwritableCase{"SaveAsPdf",
                       [](BookWindowTest& t, BookPrintWindow& form, const QString& target) {
                           static_cast<UnwritableTarget&>(t).pdfAnswer() = target;
                           form.btnSavePDF->click();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Printer Setup only chooses the printer: its button says OK.
TEST_F(BookWindowTest, PrinterSetupConfirmsWithOk) {
    QPrinter printer;
    // The dialog is built without being opened, so its buttons can be inspected.
    const auto dialog = BookPrintWindow::printerSetupDialog(printer, nullptr);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Printer Setup"));
}

// The thumbnails take the pages as they are made, row by row, and keep the
// model whole (checked by Qt's model tester); each page has its row.
TEST_F(BookWindowTest, ThumbnailsFollowThePagesAsTheyAreMade) {
    addContacts(600);
    openList();
    m_form = std::make_unique<BookPrintWindow>();
    // The tester is attached before the contacts are set, so it checks every row insertion as
    // pages arrive; Fatal stops the test at the first inconsistency.
    QAbstractItemModelTester tester(m_form->m_thumbnails->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    QObject::connect(m_form->m_thumbnails->model(), &QAbstractItemModel::modelReset, m_form.get(),
                     [&] { ++resets; });
    m_form->setContacts(&table);
    m_form->show();
    ASSERT_TRUE(waitUntil(
        [&] { return doc().TotalPages() > 0 && doc().State() == PreviewState::psReady; }));
    EXPECT_EQ(m_form->m_thumbnails->model()->rowCount(), doc().TotalPages());
    // At most two resets are allowed.
    EXPECT_LE(resets, 2); // the book cleared, not once a page
    // The last row's display text is its page number.
    EXPECT_EQ(m_form->m_thumbnails->model()->index(doc().TotalPages() - 1, 0).data().toString(),
              QString::number(doc().TotalPages()));
}

// Save As PDF opens in the documents folder, and "All Files" takes a name
// without an extension.
TEST_F(BookWindowTest, PdfDialogStartsInTheDocumentsFolderAndAllFilesMeansAll) {
    const QByteArray home = qgetenv("HOME");
    // The documents location is read while HOME points at the test folder, and the dialog is built
    // before HOME is restored, so both see the same folder.
    qputenv("HOME", dir.path().toLocal8Bit());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    const auto dialog = BookPrintWindow::pdfFileDialog(nullptr);
    qputenv("HOME", home);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(documents).canonicalPath());
    EXPECT_TRUE(dialog->nameFilters().contains(QStringLiteral("All Files (*)")))
        << dialog->nameFilters().join(u';').toStdString();
}

// A page copied to the clipboard is an image fit to print: 300 dpi.
TEST_F(BookWindowTest, CopyToClipboardGivesASharpImage) {
    open(3);
    item(m_form->PagePopupMenu, QStringLiteral("Copy to clipboard"))->trigger();
    const QImage image = QApplication::clipboard()->image();
    EXPECT_GE(image.width(), 2400); // 210 mm at 300 dpi is 2480 pixels
    // A4's height over its width, 297 / 210 ≈ 1.414, within 0.01.
    EXPECT_NEAR(image.height() / double(image.width()), 297.0 / 210.0, 0.01);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
