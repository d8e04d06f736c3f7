/*
 * Sends a preview document's pages to a printer chosen in a Qt print dialog, or to the file that
 * dialog names. The pages come from the dialog's range, the current page, or the options it leaves
 * to CUPS. The document draws them into a PDF writer at 600 dpi. For a file, that PDF is written
 * straight to the output name with the document's PDF info. For a queue, it goes to a temporary
 * file that the lp command submits, with options built from the printer settings. DirectPrint
 * instead lets the caller regenerate the document while the writer is its direct-print device.
 */
#include "PreviewPrinter.h"

#include "PdfFile.h"
#include "PreviewDocument.h"

#include <QPageRanges>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace adrelo {

namespace {

// Every error raised in this file goes through here as std::runtime_error; being noreturn, callers
// need no value after it.
[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// A non-empty output file name means the dialog chose to print into a file instead of a queue.
bool printsToFile(const QPrinter& printer) {
    return !printer.outputFileName().isEmpty();
}

// Falls back to the system default when no printer is named, and throws when there is none or the
// name is not an available printer, so lp is only run with a listed queue.
QString queueOf(const QPrinter& printer) {
    QString name = printer.printerName();
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) fail(QStringLiteral("No printer is installed."));
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        fail(QStringLiteral("The printer \"%1\" is not available.").arg(name));
    return name;
}

// Where the print dialog keeps the options it hands to CUPS alone, as pairs
// of key and value.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// printEngine() is not const, hence the cast; with no engine the list is empty and the callers'
// pair loops do nothing.
QStringList cupsOptions(const QPrinter& printer) {
    QPrintEngine* engine = const_cast<QPrinter&>(printer).printEngine();
    return engine ? engine->property(kCupsOptions).toStringList() : QStringList();
}

// The pages of a typed list such as "1-3,5" up to (total).
QList<int> pagesOf(const QString& list, int total) {
    // Example with total 4: "1-3,x,5-,3-1" gives 1,2,3; "x" and "5-" fail toInt and are skipped,
    // "3-1" adds nothing, and numbers are clamped to 1..total.
    QList<int> pages;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool okFrom = false, okTo = true;
        const int from = part.section(u'-', 0, 0).trimmed().toInt(&okFrom);
        // Without a dash the part is a single page, so okTo stays true.
        const int to = part.contains(u'-') ? part.section(u'-', 1).trimmed().toInt(&okTo) : from;
        if (!okFrom || !okTo) continue;
        for (int n = std::max(1, from); n <= std::min(total, to); ++n)
            pages << n;
    }
    return pages;
}

// Used both as the job title for lp and as the PDF title.
QString titleOf(const PreviewDocument& doc) {
    return doc.PrintJobTitle().isEmpty() ? QStringLiteral("Adrelo") : doc.PrintJobTitle();
}

} // namespace

bool PreviewPrinter::PrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The printer's unprintable edges, in millimetres whatever units the layout had.
QMarginsF PreviewPrinter::PrintableAreaMargins(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// Millimetres become 1/100 mm, rounded: A4 at 210 x 297 mm becomes 21000 x 29700.
void PreviewPrinter::GetPrinterOptions(PreviewDocument& doc, const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    doc.setPaperSize(
        QSize(int(std::lround(mm.width() * 100)), int(std::lround(mm.height() * 100))));
    doc.setOrientation(layout.orientation() == QPageLayout::Landscape
                           ? PaperOrientation::poLandscape
                           : PaperOrientation::poPortrait);
}

// Copies the document's paper and orientation into the printer, the reverse of GetPrinterOptions.
void PreviewPrinter::SetPrinterOptions(const PreviewDocument& doc, QPrinter& printer) {
    const QPageLayout layout = doc.pageLayout();
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

QString PreviewPrinter::Print(PreviewDocument& doc, QPrinter& printer) {
    return PrintPages(doc, printer, 1, doc.TotalPages());
}

// Pages outside 1..TotalPages are dropped; a range list adds its ranges in order, and repeated
// pages stay repeated.
QList<int> PreviewPrinter::ChosenPages(const PreviewDocument& doc, const QPrinter& printer) {
    const int total = doc.TotalPages();
    QList<int> pages;
    const auto add = [&](int from, int to) {
        for (int n = std::max(1, from); n <= std::min(total, to); ++n)
            pages << n;
    };
    switch (printer.printRange()) {
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        // An empty range list falls back to fromPage..toPage; when both are 0 this adds nothing.
        if (ranges.isEmpty()) add(printer.fromPage(), printer.toPage());
        for (const QPageRanges::Range& range : ranges.toRangeList())
            add(range.from, range.to);
        break;
    }
    case QPrinter::CurrentPage:
        // A document with no current page (0) yields an empty list, which printList later rejects.
        if (doc.CurrentPage() > 0) pages << doc.CurrentPage();
        break;
    default:
        add(1, total);
    }
    // A queue gets the CUPS options through JobOptions, so the list is only filtered here for a
    // file.
    if (!printsToFile(printer)) return pages;
    // Into a file no CUPS applies what the dialog left to it: a typed page
    // list and odd or even pages.
    const QStringList cups = cupsOptions(printer);
    // Keys and values alternate; a trailing key without a value is ignored.
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2) {
        if (cups[i] == QLatin1String("page-ranges")) {
            const QList<int> typed = pagesOf(cups[i + 1], total);
            pages.removeIf([&](int n) { return !typed.contains(n); });
        } else if (cups[i] == QLatin1String("page-set") && cups[i + 1] != QLatin1String("all")) {
            // Any value but "odd" keeps even pages: with pages 1..5, "even" leaves 2 and 4.
            const int keep = cups[i + 1] == QLatin1String("odd") ? 1 : 0;
            pages.removeIf([&](int n) { return n % 2 != keep; });
        }
    }
    return pages;
}

QString PreviewPrinter::PrintChosenPages(PreviewDocument& doc, QPrinter& printer) {
    return printList(doc, printer, ChosenPages(doc, printer));
}

QString PreviewPrinter::PrintPages(PreviewDocument& doc, QPrinter& printer, int from, int to) {
    QList<int> pages;
    for (int n = std::max(1, from); n <= std::min(to, doc.TotalPages()); ++n)
        pages << n;
    return printList(doc, printer, pages);
}

QString PreviewPrinter::printList(PreviewDocument& doc, QPrinter& printer,
                                  const QList<int>& pages) {
    // These two checks give the user a message instead of an empty PDF.
    if (doc.TotalPages() == 0) fail(QStringLiteral("There are no pages to print."));
    if (pages.isEmpty()) fail(QStringLiteral("None of the chosen pages exists."));
    QList<int> order = pages;
    // A queue turns the pages over itself (outputorder); a file is made so.
    if (printsToFile(printer) && printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(order.begin(), order.end());
    return toPrinter(doc, printer, [&](QPdfWriter& writer) {
        // 600 dpi is the writer's resolution for the PDF the document paints into.
        writer.setResolution(600);
        writer.setTitle(titleOf(doc));
        doc.printTo(writer, order);
    });
}

// regenerate is expected to rebuild the document with BeginDoc..EndDoc, which then paints each
// page onto the writer.
QString PreviewPrinter::DirectPrint(PreviewDocument& doc, QPrinter& printer,
                                    const std::function<void()>& regenerate) {
    return toPrinter(doc, printer, [&](QPdfWriter& writer) {
        writer.setResolution(600);
        writer.setTitle(titleOf(doc));
        doc.setDirectPrintDevice(&writer);
        try {
            regenerate();
        } catch (...) {
            // The device is cleared on both paths, so the document no longer points at this writer
            // once the lambda ends, even when regenerate throws.
            doc.setDirectPrintDevice(nullptr);
            throw;
        }
        doc.setDirectPrintDevice(nullptr);
    });
}

QString PreviewPrinter::toPrinter(PreviewDocument& doc, QPrinter& printer,
                                  const std::function<void(QPdfWriter& writer)>& draw) {
    // A file gets the document's PDF info with its title; a queue's temporary PDF is written
    // without it.
    if (printsToFile(printer)) {
        // A PDF the user keeps says who made it, as a saved one does.
        PdfDocumentInfo info = doc.PDFDocumentInfo();
        info.Title = titleOf(doc);
        PdfFile::write(printer.outputFileName(), draw, info);
        return {};
    }
    const QString queue = queueOf(printer);
    // The folder and job.pdf are removed when dir goes out of scope, after submit has returned.
    QTemporaryDir dir;
    if (!dir.isValid()) fail(QStringLiteral("No temporary folder for the print job."));
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    PdfFile::write(pdf, draw);
    // The job is printed in monochrome when the document's grayscale options include printing.
    return submit(printer, queue, titleOf(doc), pdf,
                  doc.Grayscale().testFlag(GrayscaleOption::gsPrint));
}

// Builds lp arguments as -o key=value pairs, plus -n for copies.
QStringList PreviewPrinter::JobOptions(const QPrinter& printer, bool grayscale) {
    QStringList options;
    const auto option = [&](const QString& key, const QString& value) {
        options << QStringLiteral("-o") << key + u'=' + value;
    };
    // The paper the pages were made for; the page's orientation is in the PDF.
    const QPageSize paper = printer.pageLayout().pageSize();
    // Custom sizes have no paper key, so no media option is sent for them.
    if (paper.id() != QPageSize::Custom) option(QStringLiteral("media"), paper.key());
    // Copy count and collation are only sent when more than one copy is asked for.
    if (printer.copyCount() > 1) {
        options << QStringLiteral("-n") << QString::number(printer.copyCount());
        option(QStringLiteral("collate"),
               printer.collateCopies() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        option(QStringLiteral("sides"), QStringLiteral("two-sided-long-edge"));
        break;
    case QPrinter::DuplexShortSide:
        option(QStringLiteral("sides"), QStringLiteral("two-sided-short-edge"));
        break;
    default:
        break;
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        option(QStringLiteral("outputorder"), QStringLiteral("reverse"));
    if (grayscale || printer.colorMode() == QPrinter::GrayScale)
        option(QStringLiteral("print-color-mode"), QStringLiteral("monochrome"));
    // What the print dialog keeps for CUPS alone (a typed page list, odd or
    // even pages, pages per sheet and their order, ...), as key and value.
    const QStringList cups = cupsOptions(printer);
    // The dialog's CUPS-only options follow the ones built above.
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2)
        option(cups[i], cups[i + 1]);
    return options;
}

QString PreviewPrinter::submit(const QPrinter& printer, const QString& queue, const QString& title,
                               const QString& pdf, bool grayscale) {
    // "--" ends the options so the file path is never read as one.
    QStringList args{QStringLiteral("-d"), queue, QStringLiteral("-t"), title};
    args << JobOptions(printer, grayscale) << QStringLiteral("--") << pdf;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    // Allows 10 s for lp to start and 60 s to finish; on timeout it is killed before the error is
    // thrown.
    if (!lp.waitForStarted(10000))
        fail(QStringLiteral("The print job could not be handed to CUPS: lp did not start."));
    // CUPS copies the file on submission, so the temporary file may go after this.
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        fail(QStringLiteral("The printer \"%1\" did not take the print job in time.").arg(queue));
    }
    // lp's own error text, when it wrote any, becomes the message.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        fail(why.isEmpty() ? QStringLiteral("The printer \"%1\" refused the print job.").arg(queue)
                           : why);
    }
    // "request id is AdreloPDF-12 (1 file(s))"
    static const QRegularExpression request(QStringLiteral("request id is (\\S+)"));
    // Returns the request id, or an empty string when the output does not match.
    return request.match(QString::fromLocal8Bit(lp.readAllStandardOutput())).captured(1);
}

} // namespace adrelo
