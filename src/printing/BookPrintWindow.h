#pragma once

#include "PageUnits.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QFileDialog;
class QMenu;
class QPrintDialog;
class QPushButton;
class QSlider;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace adrelo {

class BookPageMaker;
class PreviewDocument;
class TableBookCursor;
class TableCursor;
class PrintPreview;
class ThumbnailPreview;

// The address book print window: the book pages of the contact list in a
// print preview with a strip of thumbnails; printing, direct printing, PDF,
// page and printer setup, units, zoom, grayscale and page edits. Created
// once at start and reused; its settings last as long as the program runs.
class BookPrintWindow : public QDialog {
    Q_OBJECT
public:
    // Dialogs the window opens; tests put their own answers in their place.
    using PageSetupChooser =
        std::function<std::optional<QPageLayout>(QWidget* parent, const QPageLayout& layout)>;
    // A printer dialog on (printer); true when confirmed.
    using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer, int pages)>;
    // The "Save As PDF" dialog: the chosen file, or empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit BookPrintWindow(QWidget* parent = nullptr);
    ~BookPrintWindow() override;

    // The contact list whose pages the window makes; it must outlive the
    // window's use of it. Then opens the window modally, maximised.
    void setContacts(TableCursor* table) { m_table = table; }
    int openFor(TableCursor& table);

    // Makes the pages at once; startPages() makes them between events.
    void RegeneratePages();
    void startPages();
    bool makingPages() const { return m_maker != nullptr; }
    // The Printer Setup dialog on (printer): a print dialog whose button says OK.
    static std::unique_ptr<QPrintDialog> printerSetupDialog(QPrinter& printer, QWidget* parent);
    // The Save As PDF dialog: in the documents folder, PDF files or all.
    static std::unique_ptr<QFileDialog> pdfFileDialog(QWidget* parent);
    // The rectangle the pages are framed by: the paper less the page setup's
    // margins, in the preview's units.
    QRect PageBoundsAfterMargin;
    // What the page setup dialog holds (millimetres).
    QPageLayout pageSetup() const { return m_pageSetup; }
    QPrinter& printer() { return m_printer; }
    PreviewDocument& document() const;
    QString panelText(int panel) const;

    void setPageSetupChooser(PageSetupChooser c) { m_choosePageSetup = std::move(c); }
    void setPrinterSetupChooser(PrintChooser c) { m_choosePrinterSetup = std::move(c); }
    void setPrintChooser(PrintChooser c) { m_choosePrint = std::move(c); }
    void setPdfFileChooser(FileChooser c) { m_choosePdfFile = std::move(c); }

    // Handlers, named after control and event.
    void FormActivate();
    void btnPageSetupClick();
    void btnPrinterSetupClick();
    void btnPrintableAreaClick();
    void btnPrintClick();
    void PrintCurrentPageClick();
    void btnDirectPrintClick();
    void btnSavePDFClick();
    void btnUnitsClick();
    void UnitsMenuItemClick(int index);
    void btnZoomClick();
    void btnGrayscaleClick();
    void btnGrayResetClick();
    void PrintPreviewNewPage();
    void PrintPreviewChange();
    void PrintPreviewStateChange();
    void PrintPreviewZoomChange();
    void PrintPreviewProgress(int done, int total);

    QToolBar* ToolBar;
    QToolButton* btnSavePDF;
    QToolButton* btnPageSetup;
    QToolButton* btnPrinterSetup;
    QToolButton* btnPrintableArea;
    QToolButton* btnPrint;
    QToolButton* btnDirectPrint;
    QToolButton* btnZoomOut;
    QToolButton* btnZoom;
    QToolButton* btnZoomIn;
    QToolButton* btnGrayscale;
    QToolButton* btnUnits;
    QToolButton* btnFirstPage;
    QToolButton* btnPriorPage;
    QToolButton* btnNextPage;
    QToolButton* btnLastPage;
    ThumbnailPreview* m_thumbnails;
    QSplitter* Splitter;
    PrintPreview* m_pagePreview;
    QWidget* GrayscaleOptionsPanel;
    QSlider* Brightness;
    QSlider* Contrast;
    QPushButton* btnGrayReset;
    QStatusBar* StatusBar;
    QMenu* ZoomPopupMenu;
    QMenu* UnitsPopupMenu;
    QMenu* ThumbViewerPopupMenu;
    QMenu* PagePopupMenu;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar();
    void buildMenus();
    void buildBody();
    void connectDocument();
    QToolButton* toolButton(const char* name, int picture, const QString& hint);
    QAction* menuItem(QMenu* menu, const char* name, const QString& caption,
                      std::function<void()> handler);
    void setPanel(int panel, const QString& text);
    void setBusyCursor(Qt::CursorShape shape);
    void clearBusyCursor();
    bool pagesIdle() const;
    void ThumbViewerPopupMenuPopup();
    void PagePopupMenuPopup();
    void UnitsPopupMenuPopup();
    void showPageMenuAt(QWidget* widget, const QPoint& pos, int page);
    void movePage(int to);
    void exchangePage(int offset);
    void addPage(bool after);
    void copyPageToClipboard();
    void printPages(bool onlyCurrent);
    void beginPages();
    void closePagesSoFar();
    void makeSomePages();
    void stopPages();
    void withProgress(const QString& label, const std::function<void()>& work);

    TableCursor* m_table = nullptr;
    QPageLayout m_pageSetup;
    QPrinter m_printer;
    QList<QLabel*> m_panels;
    QActionGroup* m_zoomGroup;
    QActionGroup* m_unitsGroup;
    QList<QAction*> m_zoomItems;
    QList<QAction*> m_unitItems;
    QAction* m_reduceThumbs;
    QAction* m_enlargeThumbs;
    QAction* m_hotTrack;
    QAction* m_multiSelect;
    QList<QAction*> m_thumbGrayItems;
    QList<QAction*> m_arrangeItems;
    QList<QAction*> m_pageMoveItems;
    QList<QAction*> m_pagePrintItems;
    std::unique_ptr<TableBookCursor> m_bookCursor;
    std::unique_ptr<BookPageMaker> m_maker;
    QTimer* m_makeTimer;
    bool m_busyCursor = false;
    bool m_grayscaleOn = false;

    PageSetupChooser m_choosePageSetup;
    PrintChooser m_choosePrinterSetup;
    PrintChooser m_choosePrint;
    FileChooser m_choosePdfFile;
};

} // namespace adrelo
