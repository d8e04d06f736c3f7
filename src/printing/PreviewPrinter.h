#pragma once

#include <QMarginsF>
#include <QString>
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

    // All pages, a range, or the range chosen in the printer's print dialog
    // (QPrinter's print range; all pages unless a range or the current page
    // was chosen).
    static void Print(PreviewDocument& doc, QPrinter& printer);
    static void PrintPages(PreviewDocument& doc, QPrinter& printer, int from, int to);
    static void PrintChosenPages(PreviewDocument& doc, QPrinter& printer);

    // Runs (regenerate) with the document drawing straight into a print job
    // on (printer); direct printing is switched off again, also on failure.
    static void DirectPrint(PreviewDocument& doc, QPrinter& printer,
                            const std::function<void()>& regenerate);

private:
    static void toPrinter(PreviewDocument& doc, QPrinter& printer,
                          const std::function<void(QPdfWriter& writer)>& draw);
    static void submit(const QPrinter& printer, const QString& queue, const QString& title,
                       const QString& pdf);
};

} // namespace adrelo
