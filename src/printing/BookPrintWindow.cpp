/*
 * Builds the address book print window and keeps its controls in step with the preview document.
 * The constructor sets the default page setup and the replaceable dialog hooks, then builds the
 * toolbar, the menus and the body in that order, wires the document's signals and copies the
 * document's settings into the controls. Page making runs on a zero-interval timer that calls
 * makeSomePages between events, and both done() and the destructor stop it first. Every control
 * and menu handler goes through connectGuarded, while the document's signals use plain connect.
 */
#include "BookPrintWindow.h"

#include "BookIcons.h"
#include "BookPages.h"
#include "BookWindowRules.h"
#include "PreviewDocument.h"
#include "PrintPreview.h"
#include "TableBookCursor.h"
#include "ThumbnailPreview.h"
#include "widgets/GuardedConnect.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace adrelo {

namespace {

// Status bar panel widths in pixels, one label per entry, so panelText and setPanel take indexes 0
// to 6; every panel but the last also uses its width as a maximum.
constexpr int kPanelWidths[] = {150, 80, 200, 120, 120, 50, 50};

// A4 portrait with 10 mm margins, none smaller than 0.
QPageLayout defaultPageSetup() {
    // Margins and units are in millimetres, the same units that pageSetup() reports; the last
    // argument gives the minimum margins.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// Builds a horizontal slider from -100 to 100 with 0 in the middle, ticks every 10 steps (21
// marks), and a page step of 10; it is used for both Brightness and Contrast.
QSlider* grayTrackBar(QWidget* parent, const char* name) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(-100, 100);
    bar->setPageStep(10);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

BookPrintWindow::BookPrintWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormBook"));
    setWindowTitle(QStringLiteral("Book Print"));
    // Sets the title bar hints explicitly: a title, a system menu, maximise and close buttons, and
    // no minimise hint.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    // Gives the setup its defaults here so the call to SetPageSetupParameters further down starts
    // from A4 with 10 mm margins.
    m_pageSetup = defaultPageSetup();

    // Carries the layout into the dialog through a temporary printer, so the window's own
    // m_printer is untouched. On cancel it returns nullopt, so the caller keeps its current setup.
    m_choosePageSetup = [](QWidget* parent,
                           const QPageLayout& layout) -> std::optional<QPageLayout> {
        QPrinter printer;
        printer.setPageLayout(layout);
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return printer.pageLayout();
    };
    // Ignores the page count. The unique_ptr dialog lives until the end of the statement, after
    // exec has returned.
    m_choosePrinterSetup = [](QWidget* parent, QPrinter& printer, int) {
        return printerSetupDialog(printer, parent)->exec() == QDialog::Accepted;
    };
    // Clamps the range to at least one page so the dialog never gets an empty range: with pages =
    // 0 it offers 1 to 1, with pages = 12 it offers 1 to 12, and All Pages is preselected.
    m_choosePrint = [](QWidget* parent, QPrinter& printer, int pages) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, std::max(1, pages));
        dialog.setFromTo(1, std::max(1, pages));
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        return dialog.exec() == QDialog::Accepted;
    };
    // Returns an empty string on cancel or when nothing is selected, as the FileChooser contract
    // requires; otherwise it returns the first selected file.
    m_choosePdfFile = [](QWidget* parent) {
        const auto dialog = pdfFileDialog(parent);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return QString();
        return dialog->selectedFiles().constFirst();
    };

    // A zero interval fires each time the event queue is idle, so makeSomePages makes pages in
    // slices between user events.
    m_makeTimer = new QTimer(this);
    m_makeTimer->setInterval(0);
    connectGuarded(m_makeTimer, &QTimer::timeout, this, &BookPrintWindow::makeSomePages);

    // The toolbar must come first because buildMenus attaches menus to btnZoom and btnUnits.
    // buildBody creates m_pagePreview, which document() dereferences, so connectDocument and
    // everything after it depend on this order.
    buildToolBar();
    buildMenus();
    buildBody();
    connectDocument();
    // The starting width matches the splitter sizes set in buildBody: 161 + 623 = 784.
    resize(784, 554);

    // What the window starts with: zoom 100 %, grayscale off, the page setup
    // on the preview's paper, the controls showing the preview's settings.
    PreviewDocument& doc = document();
    doc.setZoom(100);
    doc.setGrayscale({});
    // Keeps the layout as SetPageSetupParameters returns it, so pageSetup() reports the preview's
    // paper rather than the raw default.
    m_pageSetup = doc.SetPageSetupParameters(m_pageSetup);
    btnPrintableArea->setChecked(m_pagePreview->ShowPrintableArea());
    Brightness->setValue(doc.GrayBrightness());
    Contrast->setValue(doc.GrayContrast());
    // These handlers are called directly so the zoom, state and page controls match the document
    // from the start, not only after its next signal.
    PrintPreviewZoomChange();
    PrintPreviewStateChange();
    PrintPreviewChange();
}

// Stops any page making before the members it uses are destroyed, and drops a busy cursor the
// window set so it does not outlive the window.
BookPrintWindow::~BookPrintWindow() {
    stopPages();
    clearBusyCursor();
}

// Allows only the print-to-file option. If no button box or Ok button is found, the button text is
// left as it is. The caller owns and runs the returned dialog.
std::unique_ptr<QPrintDialog> BookPrintWindow::printerSetupDialog(QPrinter& printer,
                                                                  QWidget* parent) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("Printer Setup"));
    dialog->setOptions(QAbstractPrintDialog::PrintToFile);
    // It only chooses: nothing is printed when it closes.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    return dialog;
}

// The caller owns and runs the dialog. The default suffix turns a typed name without one into a
// PDF name, so "contacts" becomes "contacts.pdf". The dialog starts in the user's documents
// folder.
std::unique_ptr<QFileDialog> BookPrintWindow::pdfFileDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Save As PDF"));
    dialog->setObjectName(QStringLiteral("SavePDFDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // "*" and not "*.*": a file without an extension is a file too.
    dialog->setNameFilters({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*)")});
    return dialog;
}

// Stops background page making before the dialog closes, whether it closes by accept, reject or
// the close button.
void BookPrintWindow::done(int result) {
    stopPages();
    QDialog::done(result);
}

// Valid only once buildBody has created m_pagePreview.
PreviewDocument& BookPrintWindow::document() const {
    return *m_pagePreview->document();
}

// Adds the maximised flag to the current window state instead of replacing it, then runs the
// dialog modally and returns its result code.
int BookPrintWindow::openFor(TableCursor& table) {
    setContacts(&table);
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

// Reacts only to a show that the program asked for, not one from the window system such as a
// restore. The zero-delay single shot runs FormActivate after the show has finished and the event
// loop has resumed.
void BookPrintWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) QTimer::singleShot(0, this, &BookPrintWindow::FormActivate);
}

// The int picture is cast to BookIcons::Picture. The hint serves as both tooltip and accessible
// name. Buttons appear on the toolbar in the order they are created.
QToolButton* BookPrintWindow::toolButton(const char* name, int picture, const QString& hint) {
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(BookIcons::icon(BookIcons::Picture(picture)));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    ToolBar->addWidget(button);
    return button;
}

void BookPrintWindow::buildToolBar() {
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setIconSize(QSize(24, 24));
    btnSavePDF = toolButton("btnSavePDF", BookIcons::SavePdf,
                            QStringLiteral("Create a PDF file from pages"));
    ToolBar->addSeparator();
    btnPageSetup =
        toolButton("btnPageSetup", BookIcons::PageSetup, QStringLiteral("Show page setup dialog"));
    btnPrinterSetup = toolButton("btnPrinterSetup", BookIcons::PrinterSetup,
                                 QStringLiteral("Show printer setup dialog"));
    btnPrintableArea = toolButton("btnPrintableArea", BookIcons::PrintableArea,
                                  QStringLiteral("Show printer's printable area"));
    btnPrintableArea->setCheckable(true);
    ToolBar->addSeparator();
    btnPrint = toolButton("btnPrint", BookIcons::Print, QStringLiteral("Print pages"));
    btnDirectPrint = toolButton("btnDirectPrint", BookIcons::DirectPrint,
                                QStringLiteral("Regenerates pages on the printer"));
    ToolBar->addSeparator();
    btnZoomOut = toolButton("btnZoomOut", BookIcons::ZoomOut, QStringLiteral("Decrease zoom"));
    btnZoom = toolButton("btnZoom", BookIcons::PageWidth, QStringLiteral("Change zoom"));
    // With the MenuButtonPopup mode, the button face runs btnZoomClick and the arrow opens
    // ZoomPopupMenu, which buildMenus attaches.
    btnZoom->setPopupMode(QToolButton::MenuButtonPopup);
    btnZoomIn = toolButton("btnZoomIn", BookIcons::ZoomIn, QStringLiteral("Increases zoom"));
    ToolBar->addSeparator();
    btnGrayscale = toolButton("btnGrayscale", BookIcons::GrayscaleOff,
                              QStringLiteral("Toggle grayscale mode on/off"));
    btnUnits = toolButton("btnUnits", BookIcons::Units,
                          QStringLiteral("Regenerates pages in a different measurement unit"));
    btnUnits->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar->addSeparator();
    btnFirstPage =
        toolButton("btnFirstPage", BookIcons::FirstPage, QStringLiteral("Go to first page"));
    btnPriorPage =
        toolButton("btnPriorPage", BookIcons::PriorPage, QStringLiteral("Go to previous page"));
    btnNextPage = toolButton("btnNextPage", BookIcons::NextPage, QStringLiteral("Go to next page"));
    btnLastPage = toolButton("btnLastPage", BookIcons::LastPage, QStringLiteral("Go to last page"));

    // Connects a button's click to a member handler through connectGuarded.
    const auto on = [this](QToolButton* button, void (BookPrintWindow::*handler)()) {
        connectGuarded(button, &QToolButton::clicked, this, handler);
    };
    on(btnSavePDF, &BookPrintWindow::btnSavePDFClick);
    on(btnPageSetup, &BookPrintWindow::btnPageSetupClick);
    on(btnPrinterSetup, &BookPrintWindow::btnPrinterSetupClick);
    on(btnPrintableArea, &BookPrintWindow::btnPrintableAreaClick);
    on(btnPrint, &BookPrintWindow::btnPrintClick);
    on(btnDirectPrint, &BookPrintWindow::btnDirectPrintClick);
    on(btnZoom, &BookPrintWindow::btnZoomClick);
    on(btnGrayscale, &BookPrintWindow::btnGrayscaleClick);
    on(btnUnits, &BookPrintWindow::btnUnitsClick);
    // Reads the current zoom at each click and adds or subtracts ZoomStep; keeping the result in
    // range is left to setZoom.
    const auto zoomBy = [this](int step) { document().setZoom(document().Zoom() + step); };
    connectGuarded(btnZoomOut, &QToolButton::clicked, this,
                   [zoomBy] { zoomBy(-PreviewDocument::ZoomStep); });
    connectGuarded(btnZoomIn, &QToolButton::clicked, this,
                   [zoomBy] { zoomBy(PreviewDocument::ZoomStep); });
    // The page function runs at click time, so Prior and Next use the page current at that moment.
    // The bounds of page 0 or of a page past the last are left to setCurrentPage.
    const auto turnTo = [this](QToolButton* button, std::function<int()> page) {
        connectGuarded(button, &QToolButton::clicked, this,
                       [this, page = std::move(page)] { document().setCurrentPage(page()); });
    };
    turnTo(btnFirstPage, [] { return 1; });
    turnTo(btnPriorPage, [this] { return document().CurrentPage() - 1; });
    turnTo(btnNextPage, [this] { return document().CurrentPage() + 1; });
    turnTo(btnLastPage, [this] { return document().TotalPages(); });
}

// Adds a named action that runs the handler when triggered, dropping the checked flag that the
// signal carries. The action is returned so the caller can make it checkable, give it an icon or
// group it.
QAction* BookPrintWindow::menuItem(QMenu* menu, const char* name, const QString& caption,
                                   std::function<void()> handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    connectGuarded(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return item;
}

void BookPrintWindow::buildMenus() {
    ZoomPopupMenu = new QMenu(this);
    ZoomPopupMenu->setObjectName(QStringLiteral("ZoomPopupMenu"));
    m_zoomGroup = new QActionGroup(this);
    // With ExclusiveOptional, at most one zoom item is checked and none needs to be, as when the
    // zoom buttons have set a value that no item names.
    m_zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // A nullopt state stands for Actual Size, which sets the zoom to 100 % instead of setting a
    // zoom state.
    const struct {
        const char* name;
        const char* caption;
        int picture;
        std::optional<ZoomState> state;
    } zooms[] = {{"PopActualSize", "Actual Size", BookIcons::ActualSize, std::nullopt},
                 {"PopPageWidth", "Page Width", BookIcons::PageWidth, ZoomState::zsZoomToWidth},
                 {"PopPageHeight", "Page Height", BookIcons::PageHeight, ZoomState::zsZoomToHeight},
                 {"PopWholePage", "Whole Page", BookIcons::WholePage, ZoomState::zsZoomToFit}};
    for (const auto& z : zooms) {
        // Copies the state into a local variable so the lambda captures it by value; the zooms
        // table is local to this function and is gone when the item is clicked.
        const std::optional<ZoomState> state = z.state;
        QAction* item =
            menuItem(ZoomPopupMenu, z.name, QString::fromLatin1(z.caption), [this, state] {
                if (state)
                    document().setZoomState(*state);
                else
                    document().setZoom(100);
            });
        item->setIcon(BookIcons::icon(BookIcons::Picture(z.picture)));
        item->setCheckable(true);
        m_zoomGroup->addAction(item);
        m_zoomItems << item;
    }
    btnZoom->setMenu(ZoomPopupMenu);

    UnitsPopupMenu = new QMenu(this);
    UnitsPopupMenu->setObjectName(QStringLiteral("UnitsPopupMenu"));
    m_unitsGroup = new QActionGroup(this);
    // Creates one item per unit, named PopUnit0, PopUnit1 and so on. The index both picks the
    // caption through Units(i) and is passed to UnitsMenuItemClick. The group's default exclusive
    // policy allows one checked unit.
    for (int i = 0; i < UnitCount; ++i) {
        const QByteArray name = "PopUnit" + QByteArray::number(i);
        QAction* item =
            menuItem(UnitsPopupMenu, name.constData(), BookWindowRules::unitCaption(Units(i)),
                     [this, i] { UnitsMenuItemClick(i); });
        item->setCheckable(true);
        m_unitsGroup->addAction(item);
        m_unitItems << item;
    }
    btnUnits->setMenu(UnitsPopupMenu);
    // Runs UnitsPopupMenuPopup each time the menu is about to open, so the check marks are set
    // then rather than kept up to date continuously.
    connectGuarded(UnitsPopupMenu, &QMenu::aboutToShow, this,
                   &BookPrintWindow::UnitsPopupMenuPopup);

    ThumbViewerPopupMenu = new QMenu(this);
    ThumbViewerPopupMenu->setObjectName(QStringLiteral("ThumbViewerPopupMenu"));
    // Changes the thumbnail zoom by steps of 1, reading the current zoom at each click.
    const auto thumbZoomBy = [this](int step) {
        m_thumbnails->setZoom(m_thumbnails->Zoom() + step);
    };
    m_reduceThumbs =
        menuItem(ThumbViewerPopupMenu, "PopReduceThumbnailSize",
                 QStringLiteral("Reduce Thumbnail Size"), [thumbZoomBy] { thumbZoomBy(-1); });
    m_enlargeThumbs =
        menuItem(ThumbViewerPopupMenu, "PopEnlargeThumbnailSize",
                 QStringLiteral("Enlarge Thumbnail Size"), [thumbZoomBy] { thumbZoomBy(1); });
    ThumbViewerPopupMenu->addSeparator();
    m_hotTrack = menuItem(ThumbViewerPopupMenu, "PopHotTrack", QStringLiteral("Hot Track"),
                          [this] { m_thumbnails->setHotTrack(!m_thumbnails->HotTrack()); });
    m_multiSelect =
        menuItem(ThumbViewerPopupMenu, "PopMultiSelect", QStringLiteral("Multi Select"),
                 [this] { m_thumbnails->setMultiSelect(!m_thumbnails->MultiSelect()); });
    m_hotTrack->setCheckable(true);
    m_multiSelect->setCheckable(true);
    // Each grayscale mode is stored as the action's data, as an int, besides being captured by its
    // handler.
    QMenu* gray = ThumbViewerPopupMenu->addMenu(QStringLiteral("Grayscale"));
    gray->setObjectName(QStringLiteral("PopThumbGrayscale"));
    auto* grayGroup = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        ThumbnailGrayscale mode;
    } grays[] = {{"PopGrayNever", "Never", ThumbnailGrayscale::tgsNever},
                 {"PopGrayAlways", "Always", ThumbnailGrayscale::tgsAlways},
                 {"PopGrayFollowPreview", "Follow Preview", ThumbnailGrayscale::tgsPreview}};
    for (const auto& g : grays) {
        const ThumbnailGrayscale mode = g.mode;
        QAction* item = menuItem(gray, g.name, QString::fromLatin1(g.caption),
                                 [this, mode] { m_thumbnails->setGrayscale(mode); });
        item->setCheckable(true);
        item->setData(int(mode));
        grayGroup->addAction(item);
        m_thumbGrayItems << item;
    }
    ThumbViewerPopupMenu->addSeparator();
    auto* arrangeGroup = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        ThumbnailArrangement arrangement;
    } arrangements[] = {
        {"PopArrangeTop", "Arrange Thumbnails on Top", ThumbnailArrangement::iaTop},
        {"PopArrangeLeft", "Arrange Thmbnails on Left", ThumbnailArrangement::iaLeft}};
    for (const auto& a : arrangements) {
        const ThumbnailArrangement arrangement = a.arrangement;
        QAction* item =
            menuItem(ThumbViewerPopupMenu, a.name, QString::fromLatin1(a.caption),
                     [this, arrangement] { m_thumbnails->setArrangement(arrangement); });
        item->setCheckable(true);
        item->setData(int(arrangement));
        arrangeGroup->addAction(item);
        m_arrangeItems << item;
    }
    connectGuarded(ThumbViewerPopupMenu, &QMenu::aboutToShow, this,
                   &BookPrintWindow::ThumbViewerPopupMenuPopup);

    PagePopupMenu = new QMenu(this);
    PagePopupMenu->setObjectName(QStringLiteral("PagePopupMenu"));
    // Collects the move items in the order first, up, down, last. The target for the last-page
    // item is read from TotalPages when clicked.
    m_pageMoveItems << menuItem(PagePopupMenu, "PopMakeFirstPage",
                                QStringLiteral("Make this page the first page"),
                                [this] { movePage(1); })
                    << menuItem(PagePopupMenu, "PopMovePageUp", QStringLiteral("Move this page up"),
                                [this] { exchangePage(-1); })
                    << menuItem(PagePopupMenu, "PopMovePageDown",
                                QStringLiteral("Move this page down"), [this] { exchangePage(1); })
                    << menuItem(PagePopupMenu, "PopMakeLastPage",
                                QStringLiteral("Make this page the last page"),
                                [this] { movePage(document().TotalPages()); });
    PagePopupMenu->addSeparator();
    menuItem(PagePopupMenu, "PopAddPageBefore", QStringLiteral("Add a page before this page"),
             [this] { addPage(false); });
    menuItem(PagePopupMenu, "PopAddPageAfter", QStringLiteral("Add a page after this page"),
             [this] { addPage(true); });
    PagePopupMenu->addSeparator();
    m_pagePrintItems << menuItem(PagePopupMenu, "PopPrintAllPages",
                                 QStringLiteral("Print all pages"), [this] { printPages(false); })
                     << menuItem(PagePopupMenu, "PopPrintThisPage",
                                 QStringLiteral("Print only this page"),
                                 [this] { printPages(true); });
    PagePopupMenu->addSeparator();
    // Deletes nothing while pages are being made or when there is no current page (CurrentPage of
    // 0 or less).
    menuItem(PagePopupMenu, "PopDeletePage", QStringLiteral("Delete this page"), [this] {
        if (pagesIdle() && document().CurrentPage() > 0)
            document().Delete(document().CurrentPage());
    });
    PagePopupMenu->addSeparator();
    menuItem(PagePopupMenu, "PopCopyToClipboard", QStringLiteral("Copy to clipboard"),
             [this] { copyPageToClipboard(); });
    PagePopupMenu->addSeparator();
    menuItem(PagePopupMenu, "PopClosePrintPreview", QStringLiteral("Close Print Preview"),
             [this] { close(); });
    connectGuarded(PagePopupMenu, &QMenu::aboutToShow, this, &BookPrintWindow::PagePopupMenuPopup);
}

void BookPrintWindow::buildBody() {
    m_thumbnails = new ThumbnailPreview(this);
    m_thumbnails->setObjectName(QStringLiteral("ThumbnailPreview"));
    m_thumbnails->setAccessibleName(tr("Page thumbnails"));
    m_pagePreview = new PrintPreview(this);
    m_pagePreview->setObjectName(QStringLiteral("PrintPreview"));
    m_pagePreview->setFrameShape(QFrame::NoFrame);
    m_pagePreview->setPageMargin(10);
    m_pagePreview->setPrintableAreaColor(Qt::red);
    m_pagePreview->setMinimumWidth(50);
    PreviewDocument& doc = document();
    doc.setFont(QFont(QStringLiteral("Tahoma"), 8));
    doc.setPrintJobTitle(QStringLiteral("Adrelo address book"));
    doc.setPDFDocumentInfo({QStringLiteral("Address Book"), QStringLiteral("Contacts"),
                            QStringLiteral("Adrelo"), QStringLiteral("Adrelo"),
                            QStringLiteral("Adrelo")});

    m_thumbnails->setPrintPreview(m_pagePreview);
    // The thumbnail zoom starts at 15; the Reduce and Enlarge menu items change it by 1.
    m_thumbnails->setZoom(15);
    m_thumbnails->setAllowReorder(true);
    m_thumbnails->setFrameShape(QFrame::NoFrame);
    m_thumbnails->setMinimumWidth(50);
    m_thumbnails->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click on a thumbnail opens the page menu for that page when pageAt finds one (a
    // result above 0); otherwise it opens the thumbnail view menu at the global position.
    connectGuarded(m_thumbnails, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& pos) {
                       const int page = m_thumbnails->pageAt(pos);
                       if (page > 0)
                           showPageMenuAt(m_thumbnails->viewport(), pos, page);
                       else
                           ThumbViewerPopupMenu->popup(m_thumbnails->viewport()->mapToGlobal(pos));
                   });
    // A scroll area hands its viewport's context-menu events to itself, so the
    // policy goes on the area; a mouse position comes in viewport coordinates.
    m_pagePreview->setContextMenuPolicy(Qt::CustomContextMenu);
    // Passes 0 as the page, because the preview has no page lookup here the way the thumbnails
    // have pageAt.
    connectGuarded(
        m_pagePreview, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { showPageMenuAt(m_pagePreview->viewport(), pos, 0); });

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither pane can be collapsed to nothing, and each keeps its 50 pixel minimum width. The
    // stretch factor sends any extra width to the preview.
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(m_thumbnails);
    Splitter->addWidget(m_pagePreview);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({161, 623});

    // Fixed at 39 pixels high and hidden at the start. Its sliders push each value change straight
    // into the document.
    GrayscaleOptionsPanel = new QWidget(this);
    GrayscaleOptionsPanel->setObjectName(QStringLiteral("GrayscaleOptionsPanel"));
    GrayscaleOptionsPanel->setFixedHeight(39);
    Brightness = grayTrackBar(GrayscaleOptionsPanel, "Brightness");
    Contrast = grayTrackBar(GrayscaleOptionsPanel, "Contrast");
    btnGrayReset = new QPushButton(QStringLiteral("Reset"), GrayscaleOptionsPanel);
    btnGrayReset->setObjectName(QStringLiteral("btnGrayReset"));
    auto* grayRow = new QHBoxLayout(GrayscaleOptionsPanel);
    grayRow->setContentsMargins(8, 2, 8, 2);
    grayRow->addWidget(new QLabel(QStringLiteral("Brightness:"), GrayscaleOptionsPanel));
    grayRow->addWidget(Brightness, 1);
    grayRow->addSpacing(16);
    grayRow->addWidget(new QLabel(QStringLiteral("Contrast:"), GrayscaleOptionsPanel));
    grayRow->addWidget(Contrast, 1);
    grayRow->addSpacing(16);
    grayRow->addWidget(btnGrayReset);
    GrayscaleOptionsPanel->hide();
    connectGuarded(Brightness, &QSlider::valueChanged, this,
                   [this](int value) { document().setGrayBrightness(value); });
    connectGuarded(Contrast, &QSlider::valueChanged, this,
                   [this](int value) { document().setGrayContrast(value); });
    connectGuarded(btnGrayReset, &QPushButton::clicked, this, &BookPrintWindow::btnGrayResetClick);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The last panel is left-aligned, has no maximum width and a stretch of 1, so it takes the
    // remaining width. The others are centred and fixed at their own width.
    for (int i = 0; i < int(std::size(kPanelWidths)); ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        const bool last = i + 1 == int(std::size(kPanelWidths));
        panel->setAlignment(last ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        panel->setMinimumWidth(kPanelWidths[i]);
        if (!last) panel->setMaximumWidth(kPanelWidths[i]);
        StatusBar->addWidget(panel, last ? 1 : 0);
        m_panels << panel;
    }

    // Stacks the parts with no margins or spacing; only the splitter stretches vertically.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Splitter, 1);
    layout->addWidget(GrayscaleOptionsPanel);
    layout->addWidget(StatusBar);
}

// Routes the document's page, change, state, zoom and progress signals to their handlers. Unlike
// the controls, these use plain connect.
void BookPrintWindow::connectDocument() {
    PreviewDocument& doc = document();
    connect(&doc, &PreviewDocument::OnNewPage, this, &BookPrintWindow::PrintPreviewNewPage);
    connect(&doc, &PreviewDocument::OnChange, this, &BookPrintWindow::PrintPreviewChange);
    connect(&doc, &PreviewDocument::OnStateChange, this, &BookPrintWindow::PrintPreviewStateChange);
    connect(&doc, &PreviewDocument::OnZoomChange, this, &BookPrintWindow::PrintPreviewZoomChange);
    connect(&doc, &PreviewDocument::OnProgress, this, &BookPrintWindow::PrintPreviewProgress);
}

// QList::value returns nullptr for an index out of range, so a bad index such as 7 gives an empty
// string. setPanel indexes directly, so its index must be from 0 to 6.
QString BookPrintWindow::panelText(int panel) const {
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

void BookPrintWindow::setPanel(int panel, const QString& text) {
    m_panels[panel]->setText(text);
}

} // namespace adrelo
