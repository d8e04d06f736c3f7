#pragma once

#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <functional>

class QPdfWriter;
class QPrinter;

namespace adrelo {

class PreviewDocument;

// Printing a preview document on the system's printers (CUPS). Jobs for a
// printer are written as PDF and handed to CUPS with lp, so a refused job or
// a missing queue comes back as an error (std::runtime_error with CUPS's
// own words) instead of vanishing. A printer set to print into a file gets the
// PDF there, written as PdfFile writes every PDF.
class PreviewPrinter {
public:
    // Whether the system knows at least one printer.
    static bool PrinterInstalled();

    // The printer's unprintable margins on the document's paper, in millimetres
    // (what the preview shows as the printable area).
    static QMarginsF PrintableAreaMargins(const QPrinter& printer);

    // Paper size and orientation from the printer into the document, and back.
    static void GetPrinterOptions(PreviewDocument& doc, const QPrinter& printer);
    static void SetPrinterOptions(const PreviewDocument& doc, QPrinter& printer);

    // All pages, a range, or the pages chosen in the printer's print dialog
    // (QPrinter's page ranges or current page; all pages otherwise). The
    // dialog's other choices (odd or even pages, order, copies, collation,
    // pages per sheet, sides, colour) go to CUPS as job options; into a file
    // the ranges and the order are applied when the job is made. Each returns
    // CUPS's request id ("AdreloPDF-12"), or empty for a file.
    static QString Print(PreviewDocument& doc, QPrinter& printer);
    static QString PrintPages(PreviewDocument& doc, QPrinter& printer, int from, int to);
    static QString PrintChosenPages(PreviewDocument& doc, QPrinter& printer);

    // The pages the print dialog chose, in the order they are made.
    static QList<int> ChosenPages(const PreviewDocument& doc, const QPrinter& printer);
    // The `lp` options for a job on (printer): the dialog's choices.
    static QStringList JobOptions(const QPrinter& printer, bool grayscale);

    // Runs (regenerate) with the document drawing straight into a print job
    // on (printer); direct printing is switched off again, also on failure.
    static QString DirectPrint(PreviewDocument& doc, QPrinter& printer,
                               const std::function<void()>& regenerate);

private:
    static QString printList(PreviewDocument& doc, QPrinter& printer, const QList<int>& pages);
    static QString toPrinter(PreviewDocument& doc, QPrinter& printer,
                             const std::function<void(QPdfWriter& writer)>& draw);
    static QString submit(const QPrinter& printer, const QString& queue, const QString& title,
                          const QString& pdf, bool grayscale);
};

} // namespace adrelo
