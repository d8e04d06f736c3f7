#include "PreviewPrinter.h"

#include "PdfFile.h"
#include "PreviewDocument.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

namespace adrelo {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

bool printsToFile(const QPrinter& printer) {
    return !printer.outputFileName().isEmpty();
}

QString queueOf(const QPrinter& printer) {
    QString name = printer.printerName();
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) fail(QStringLiteral("No printer is installed."));
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        fail(QStringLiteral("The printer \"%1\" is not available.").arg(name));
    return name;
}

QString titleOf(const PreviewDocument& doc) {
    return doc.PrintJobTitle().isEmpty() ? QStringLiteral("Adrelo") : doc.PrintJobTitle();
}

} // namespace

bool PreviewPrinter::PrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QMarginsF PreviewPrinter::PrintableAreaMargins(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

void PreviewPrinter::GetPrinterOptions(PreviewDocument& doc, const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    doc.setPaperSize(
        QSize(int(std::lround(mm.width() * 100)), int(std::lround(mm.height() * 100))));
    doc.setOrientation(layout.orientation() == QPageLayout::Landscape
                           ? PaperOrientation::poLandscape
                           : PaperOrientation::poPortrait);
}

void PreviewPrinter::SetPrinterOptions(const PreviewDocument& doc, QPrinter& printer) {
    const QPageLayout layout = doc.pageLayout();
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

void PreviewPrinter::Print(PreviewDocument& doc, QPrinter& printer) {
    PrintPages(doc, printer, 1, doc.TotalPages());
}

void PreviewPrinter::PrintChosenPages(PreviewDocument& doc, QPrinter& printer) {
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        PrintPages(doc, printer, printer.fromPage(), printer.toPage());
        return;
    case QPrinter::CurrentPage:
        PrintPages(doc, printer, doc.CurrentPage(), doc.CurrentPage());
        return;
    default:
        Print(doc, printer);
    }
}

void PreviewPrinter::PrintPages(PreviewDocument& doc, QPrinter& printer, int from, int to) {
    if (doc.TotalPages() == 0) fail(QStringLiteral("There are no pages to print."));
    toPrinter(doc, printer, [&](QPdfWriter& writer) {
        writer.setResolution(600);
        writer.setTitle(titleOf(doc));
        doc.printTo(writer, from, to);
    });
}

void PreviewPrinter::DirectPrint(PreviewDocument& doc, QPrinter& printer,
                                 const std::function<void()>& regenerate) {
    toPrinter(doc, printer, [&](QPdfWriter& writer) {
        writer.setResolution(600);
        writer.setTitle(titleOf(doc));
        doc.setDirectPrintDevice(&writer);
        try {
            regenerate();
        } catch (...) {
            doc.setDirectPrintDevice(nullptr);
            throw;
        }
        doc.setDirectPrintDevice(nullptr);
    });
}

void PreviewPrinter::toPrinter(PreviewDocument& doc, QPrinter& printer,
                               const std::function<void(QPdfWriter& writer)>& draw) {
    if (printsToFile(printer)) {
        PdfFile::write(printer.outputFileName(), draw);
        return;
    }
    const QString queue = queueOf(printer);
    QTemporaryDir dir;
    if (!dir.isValid()) fail(QStringLiteral("No temporary folder for the print job."));
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    PdfFile::write(pdf, draw);
    submit(printer, queue, titleOf(doc), pdf);
}

void PreviewPrinter::submit(const QPrinter& printer, const QString& queue, const QString& title,
                            const QString& pdf) {
    QStringList args{QStringLiteral("-d"), queue, QStringLiteral("-t"), title};
    // The paper the pages were made for; the page's orientation is in the PDF.
    const QPageSize paper = printer.pageLayout().pageSize();
    if (paper.id() != QPageSize::Custom)
        args << QStringLiteral("-o") << QStringLiteral("media=") + paper.key();
    if (printer.copyCount() > 1) {
        args << QStringLiteral("-n") << QString::number(printer.copyCount());
        if (printer.collateCopies()) args << QStringLiteral("-o") << QStringLiteral("collate=true");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        args << QStringLiteral("-o") << QStringLiteral("sides=two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        args << QStringLiteral("-o") << QStringLiteral("sides=two-sided-short-edge");
        break;
    default:
        break;
    }
    args << QStringLiteral("--") << pdf;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000))
        fail(QStringLiteral("The print job could not be handed to CUPS: lp did not start."));
    // CUPS copies the file on submission, so the temporary file may go after this.
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        fail(QStringLiteral("The printer \"%1\" did not take the print job in time.").arg(queue));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        fail(why.isEmpty() ? QStringLiteral("The printer \"%1\" refused the print job.").arg(queue)
                           : why);
    }
}

} // namespace adrelo
