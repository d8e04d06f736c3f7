// Printing a preview document into a file through the printer path (the
// queue path is covered with real CUPS queues in CupsPrintTest).
#include "printing/PreviewPrinter.h"
#include "FileSizeLimit.h"
#include "SheetPages.h"
#include "WindowTestMain.h"
#include "printing/PreviewDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace adrelo;

namespace {

// Runs a command-line tool, waits up to 30 seconds and returns what it wrote to standard output as
// UTF-8. Exit status and standard error are not read, so a tool that cannot start gives empty text
// and the checks that search that text fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets a fresh temporary directory, which is removed with the fixture, so tests never
// see one another's output files.
class PreviewPrinterTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // This member relies on being declared after m_dir, because members are initialised in
    // declaration order and the directory must exist before filePath is called.
    QString m_file = m_dir.filePath(QStringLiteral("out.pdf"));
};

// Prints sheets 2 and 3 of a four-sheet document and reads the PDF back with the PDF command-line
// tools.
TEST_F(PreviewPrinterTest, PrintsTheChosenRange) {
    PreviewDocument doc;
    test::makeSheets(doc, 4);
    QPrinter printer;
    printer.setOutputFileName(m_file);
    // Both the range mode and its bounds are set, and the checks below expect only sheets 2 and 3
    // in the output.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    PreviewPrinter::PrintChosenPages(doc, printer);
    // The newline after the count anchors the match, so an output of 20 or 23 pages does not pass
    // as 2.
    EXPECT_TRUE(run("pdfinfo", {m_file}).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QString text = run("pdftotext", {m_file, "-"});
    EXPECT_TRUE(text.contains("Sheet 2") && text.contains("Sheet 3") && !text.contains("Sheet 1"))
        << text.toStdString();
}

// The callback runs while direct printing is on, and the sheets it makes go to the printer rather
// than into the document.
TEST_F(PreviewPrinterTest, DirectPrintRegeneratesIntoTheJobAndSwitchesOff) {
    PreviewDocument doc;
    test::makeSheets(doc, 1);
    QPrinter printer;
    printer.setOutputFileName(m_file);
    PreviewPrinter::DirectPrint(doc, printer, [&] {
        EXPECT_TRUE(doc.DirectPrint());
        test::makeSheets(doc, 3);
    });
    // After the job, direct printing is off, the document still holds its single page, and the PDF
    // has the 3 regenerated sheets.
    EXPECT_FALSE(doc.DirectPrint());
    EXPECT_EQ(doc.TotalPages(), 1);
    EXPECT_TRUE(run("pdfinfo", {m_file}).contains(QRegularExpression("Pages:\\s+3\\n")));

    // A failing regeneration still switches direct printing off.
    EXPECT_THROW(
        PreviewPrinter::DirectPrint(doc, printer, [] { throw std::runtime_error("no contacts"); }),
        std::runtime_error);
    // The flag is cleared even though the exception escapes DirectPrint.
    EXPECT_FALSE(doc.DirectPrint());
}

TEST_F(PreviewPrinterTest, PaperAndOrientationGoBetweenDocumentAndPrinter) {
    PreviewDocument doc;
    // A5 is 148 by 210 mm, so these values are taken as hundredths of a millimetre and are
    // expected to map to the named A5 size.
    doc.setPaperSize(QSize(14800, 21000));
    doc.setOrientation(PaperOrientation::poLandscape);
    QPrinter printer;
    PreviewPrinter::SetPrinterOptions(doc, printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // In the other direction, the printer's Letter portrait settings are copied back into the
    // document's form name and rotation.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    PreviewPrinter::GetPrinterOptions(doc, printer);
    EXPECT_EQ(doc.GetFormName(), QStringLiteral("Letter"));
    EXPECT_FALSE(doc.IsPaperRotated());
}

TEST_F(PreviewPrinterTest, NothingToPrintIsAnError) {
    PreviewDocument doc;
    QPrinter printer;
    printer.setOutputFileName(m_file);
    // A document with no sheets makes Print throw instead of writing an empty file.
    EXPECT_THROW(PreviewPrinter::Print(doc, printer), std::runtime_error);
}

// Printing into a file on a full disk (a file size limit here) says the
// system's reason and leaves the file printed there before whole.
TEST_F(PreviewPrinterTest, FailedPrintToFileKeepsTheEarlierFileAndSaysWhy) {
    // A one-sheet print is written first, and its bytes are kept to prove a later failure leaves
    // them untouched.
    QPrinter printer;
    printer.setOutputFileName(m_file);
    PreviewDocument earlier;
    test::makeSheets(earlier, 1);
    PreviewPrinter::Print(earlier, printer);
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    PreviewDocument doc;
    test::makeSheets(doc, 40);
    // The same 40 sheets are printed to a separate file only to learn their full size, from which
    // a limit is set that the real print must hit.
    const QString whole = m_dir.filePath(QStringLiteral("whole.pdf"));
    QPrinter wholePrinter;
    wholePrinter.setOutputFileName(whole);
    PreviewPrinter::Print(doc, wholePrinter);
    const qint64 size = QFileInfo(whole).size();
    // Above 4096 bytes, half the size is still a limit that cuts the PDF well before it is
    // finished.
    ASSERT_GT(size, 4096);
    try {
        // Half the whole size is allowed, so the 40-sheet print must run out of room. The limit
        // object is scoped to the try block.
        const test::FileSizeLimit full{rlim_t(size / 2)};
        ASSERT_TRUE(full.isSet());
        PreviewPrinter::Print(doc, printer);
        // Reached only if Print returned normally despite the limit.
        ADD_FAILURE() << "a PDF cut short was taken as printed";
    } catch (const std::runtime_error& e) {
        const QString why = QString::fromUtf8(e.what());
        // The message must carry the system's own reason and the target path in native separators.
        EXPECT_TRUE(why.contains(QStringLiteral("File too large"))) << e.what();
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(m_file))) << e.what();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // out.pdf still holds the one-sheet print byte for byte.
    EXPECT_EQ(file.readAll(), before);
    // Only the two finished PDFs remain, with no partial or temporary file left in the directory.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("out.pdf"), QStringLiteral("whole.pdf")}));
}

// Grayscale printing keeps the page as vectors in grey: text a reader can
// find, no picture per page, and no colour left on the sheet.
TEST_F(PreviewPrinterTest, GrayscalePrintsGreyVectors) {
    PreviewDocument doc;
    doc.BeginDoc();
    // Three pages, each with a red outlined rectangle and bold blue text, so any colour surviving
    // grayscale would show.
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) doc.NewPage();
        doc.Canvas().setPen(300, Qt::red);
        doc.Canvas().rectangle(QRect(1000, 3000, 10000, 5000));
        doc.Canvas().setFont(QStringLiteral("Sans Serif"), 24, true, false, Qt::blue);
        doc.Canvas().textOut(1000, 1000, QStringLiteral("Sheet %1").arg(i));
    }
    doc.EndDoc();
    doc.setGrayscale(GrayscaleOption::gsPrint);
    QPrinter printer;
    printer.setOutputFileName(m_file);
    PreviewPrinter::Print(doc, printer);

    const QString images = run("pdfimages", {"-list", m_file});
    // The listing is only its two heading lines, so the PDF holds no images.
    EXPECT_EQ(images.split(u'\n', Qt::SkipEmptyParts).size(), 2) << images.toStdString(); // header
    const QString text = run("pdftotext", {m_file, "-"});
    EXPECT_TRUE(text.contains("Sheet 1") && text.contains("Sheet 3")) << text.toStdString();
    // A size under 100 KiB fits pages kept as vectors.
    EXPECT_LT(QFileInfo(m_file).size(), 100 * 1024);

    const QString png = m_dir.filePath(QStringLiteral("page"));
    // Renders only page 1 at 30 dpi, and -singlefile writes page.png with no page-number suffix.
    run("pdftoppm", {"-r", "30", "-f", "1", "-l", "1", "-png", "-singlefile", m_file, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Channels may differ by up to 2 to allow for rounding in anti-aliased pixels while
            // still catching any real red or blue.
            ASSERT_TRUE(std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2)
                << "colour at " << x << "," << y;
            // Pixels with red under 200 count as drawn, so a blank white page fails the next
            // check.
            dark += c.red() < 200;
        }
    EXPECT_GT(dark, 0);
    // A queue is asked for monochrome as well.
    EXPECT_TRUE(PreviewPrinter::JobOptions(QPrinter(), true)
                    .contains(QStringLiteral("print-color-mode=monochrome")));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
