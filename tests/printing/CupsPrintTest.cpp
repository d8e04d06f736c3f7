// Prints envelopes through the Print button's code path into real CUPS
// queues: AdreloPDF (cups-pdf) and AdreloRefuse, which refuses every job.
// ./test.sh sets both up; without them the tests skip and say why.
#include "ErrorSink.h"
#include "SheetPages.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "printing/EnvelopeWindow.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <pwd.h>
#include <unistd.h>

using namespace adrelo;

namespace {

// The address both envelope tests print. Its lines are joined by CR LF, and the first test splits
// on exactly that to look for each line in the PDF. Its first word, "Claire", is the word whose
// box gives the text direction.
const QString kBlock =
    QStringLiteral("Claire Dupont\r\n12 rue des Lilas\r\nBatiment B\r\nLyon Rhone "
                   "69003\r\nFrance");

// Returns the program's standard output, or an empty string if it exits non-zero, fails to start
// or runs past 30 seconds. Callers read empty as failure, so pdfinfo on a half-written PDF simply
// counts as "not ready yet".
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Where cups-pdf puts its files: its Out folder (the job owner's home for
// ${HOME}) and the folder for anonymous jobs.
QStringList cupsPdfFolders() {
    // This default is used when the config file is missing or has no Out line. simplified()
    // collapses runs of spaces, so "Out    /srv/pdf" splits into two parts. A commented "#Out ..."
    // line or a path containing spaces gives other part counts and is ignored. The last matching
    // line wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
            const QStringList parts = line.simplified().split(u' ');
            if (parts.size() == 2 && parts[0] == QLatin1String("Out")) out = parts[1];
        }
    }
    // getpwuid can return null. Then ${HOME} falls back to Qt's home path and ${USER} becomes
    // empty. For example, with home /home/ann, "${HOME}/PDF" becomes "/home/ann/PDF".
    const passwd* user = getpwuid(getuid());
    out.replace(QStringLiteral("${HOME}"),
                user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
    out.replace(QStringLiteral("${USER}"),
                user ? QString::fromLocal8Bit(user->pw_name) : QString());
    // The anonymous-job folder is searched whether or not the config mentions it.
    return {out, QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

// Snapshot of every PDF's absolute path in both folders; a folder that does not exist adds
// nothing. Tests take it before printing so that older PDFs are never taken for the new job.
QSet<QString> pdfFiles() {
    QSet<QString> files;
    for (const QString& folder : cupsPdfFolders())
        for (const QFileInfo& f :
             QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files << f.absoluteFilePath();
    return files;
}

// The first new PDF that pdfinfo can read, waiting at most (seconds).
QString waitForNewPdf(const QSet<QString>& before, int seconds) {
    QString arrived;
    // Polls until a PDF outside the snapshot is readable by pdfinfo, so a file cups-pdf is still
    // writing is passed over until a later poll. If nothing arrives in time, the result stays
    // empty. If two new files appear, which one is returned follows QSet iteration order.
    adrelo::test::waitUntil(
        [&] {
            for (const QString& file : pdfFiles())
                if (!before.contains(file) && !run(QStringLiteral("pdfinfo"), {file}).isEmpty()) {
                    arrived = file;
                    return true;
                }
            return false;
        },
        std::chrono::seconds(seconds));
    return arrived;
}

// Empty means the queue can be used; otherwise it returns the reason that the skip message shows.
// lp on the PATH is checked before the queue list.
QString whyNotReady(const QString& queue) {
    if (QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty())
        return QStringLiteral("CUPS's lp is not installed (./test.sh installs it)");
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        return QStringLiteral("the CUPS queue %1 does not exist or cupsd is not running "
                              "(./test.sh sets it up when run as root)")
            .arg(queue);
    return {};
}

// m_errorSink is built with a reference to m_errors. Members are constructed in declaration order,
// so m_errors must stay declared first.
class CupsPrintTest : public ::testing::Test {
protected:
    // Prints the block through the Print button with (queue) chosen in the dialog.
    void printThrough(const QString& queue) {
        // The chooser stands in for the print dialog: it sets the queue and returns true, as an
        // accepted dialog would.
        EnvelopeWindow form;
        form.setPrintChooser([&](QWidget*, QPrinter& printer, int) {
            printer.setPrinterName(queue);
            return true;
        });
        // A zero-delay timer fires only from an event loop, so this click happens while
        // openFor(kBlock) is processing events. That is why the timer is queued before openFor is
        // called.
        QTimer::singleShot(0, &form, [&] {
            form.btn_print->click();
            // m_closed records whether printing closed the window. A window still open is rejected
            // so that openFor can return.
            m_closed = !form.isVisible();
            if (form.isVisible()) form.reject();
        });
        form.openFor(kBlock);
    }

    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    bool m_closed = false;
};

TEST_F(CupsPrintTest, EnvelopeLandsAsOneA4LandscapePageWithTheAddress) {
    const QString why = whyNotReady(QStringLiteral("AdreloPDF"));
    if (!why.isEmpty()) GTEST_SKIP() << "Skipped: " << why.toStdString();
    // Taken before printing, so that only a PDF from this job counts.
    const QSet<QString> before = pdfFiles();
    printThrough(QStringLiteral("AdreloPDF"));
    // A successful print reports nothing and closes the window.
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    EXPECT_TRUE(m_closed);

    const QString file = waitForNewPdf(before, 90);
    ASSERT_FALSE(file.isEmpty()) << "no PDF arrived in "
                                 << cupsPdfFolders().join(", ").toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // Exactly one page: a "Pages:" value of 1 followed directly by the line end.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // An A4 sheet printed landscape: either a landscape page, or a portrait
    // page (as the sheet goes through the printer) with the text turned along
    // its long edge.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << info.toStdString();
    // The -bbox output gives the first page's width and height and a box per word; the box for
    // "Claire" shows which way the text runs.
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const auto page =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""))
            .match(boxes);
    const auto word =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                          "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Claire<"))
            .match(boxes);
    ASSERT_TRUE(page.hasMatch() && word.hasMatch()) << boxes.toStdString();
    // Page and text orientation must agree. An A4 portrait page of 595x842 points with "Claire"
    // running vertically gives false on both sides; a landscape page 842 wide with horizontal text
    // gives true on both.
    const bool landscapePage = page.captured(1).toDouble() > page.captured(2).toDouble();
    const double wordWidth = word.captured(3).toDouble() - word.captured(1).toDouble();
    const double wordHeight = word.captured(4).toDouble() - word.captured(2).toDouble();
    EXPECT_EQ(landscapePage, wordWidth > wordHeight) << boxes.toStdString();
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Each address line must appear verbatim in the layout text.
    for (const QString& line : QString(kBlock).split(QStringLiteral("\r\n")))
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
    // The file is removed so the output folder does not fill up; the snapshot already keeps
    // earlier files out of later runs.
    QFile::remove(file);
}

TEST_F(CupsPrintTest, ARefusedJobIsReportedAndTheWindowStaysOpen) {
    const QString why = whyNotReady(QStringLiteral("AdreloRefuse"));
    if (!why.isEmpty()) GTEST_SKIP() << "Skipped: " << why.toStdString();
    printThrough(QStringLiteral("AdreloRefuse"));
    // A refused job must leave the window open and report exactly one error, whose text carries
    // the CUPS refusal.
    EXPECT_FALSE(m_closed);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("not accepting jobs")))
        << m_errors[0].toStdString();
}

// What the print dialog hands over, as it does: on the printer object, and in
// the CUPS options it keeps on the print engine.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// name serves as the test name suffix and goes into the job title. choose sets the printer as the
// dialog would. Only the listed attributes are compared, and an empty sheets list skips reading
// the PDF.
struct JobCase {
    const char* name;
    std::function<void(QPrinter&)> choose;
    QMap<QString, QString> attributes; // the job's, as CUPS keeps them
    QStringList sheets;                // in the order they come out; empty: not read
};

// The options form one flat list alternating key and value. This appends rather than replaces, so
// adding a key twice leaves two pairs.
void addCupsOption(QPrinter& printer, const QString& key, const QString& value) {
    QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
    options << key << value;
    printer.printEngine()->setProperty(kCupsOptions, options);
}

// The job's attributes as ipptool reads them: name -> value.
QMap<QString, QString> jobAttributes(const QString& id) {
    // Verbose ipptool lines such as "    copies (integer) = 2" become copies -> "2"; later lines
    // with the same name overwrite earlier ones. If ipptool fails, the map is empty and every
    // expected attribute then compares against "".
    QMap<QString, QString> attributes;
    const QString out = run(QStringLiteral("ipptool"),
                            {QStringLiteral("-tv"), QStringLiteral("ipp://localhost/jobs/") + id,
                             QStringLiteral("/usr/share/cups/ipptool/get-job-attributes.test")});
    static const QRegularExpression line(QStringLiteral("^\\s+([\\w-]+) \\([^)]*\\) = (.*)$"));
    for (const QString& text : out.split(u'\n')) {
        const auto m = line.match(text);
        if (m.hasMatch()) attributes.insert(m.captured(1), m.captured(2).trimmed());
    }
    return attributes;
}

QStringList sheetsIn(const QString& pdf) {
    QStringList sheets;
    static const QRegularExpression sheet(QStringLiteral("Sheet \\d+"));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Matches are collected in text order, so reversal and page selection both show in the list.
    for (const auto& m : sheet.globalMatch(text))
        sheets << m.captured(0);
    return sheets;
}

// For example, {1, 5} gives "Sheet 1", "Sheet 5".
QStringList sheetList(std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers)
        out << QStringLiteral("Sheet %1").arg(n);
    return out;
}

// googletest uses this to print a case by its name rather than as raw bytes.
void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

class JobOptions : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobOptions, ReachTheQueue) {
    const QString queue = QStringLiteral("AdreloPDF");
    const QString why = whyNotReady(queue);
    if (!why.isEmpty()) GTEST_SKIP() << "Skipped: " << why.toStdString();
    PreviewDocument doc;
    test::makeSheets(doc, 6);
    // The title carries the case name and the process id.
    doc.setPrintJobTitle(QStringLiteral("Adrelo options %1 %2")
                             .arg(QString::fromLatin1(GetParam().name))
                             .arg(QCoreApplication::applicationPid()));
    QPrinter printer;
    printer.setPrinterName(queue);
    GetParam().choose(printer);
    const QSet<QString> before = pdfFiles();
    QString request;
    // The request id has the form queue-number, for example "AdreloPDF-42"; the job id is the part
    // after the last '-', here "42".
    ASSERT_NO_THROW(request = PreviewPrinter::PrintChosenPages(doc, printer));
    ASSERT_TRUE(request.startsWith(queue + u'-')) << request.toStdString();
    const QString id = request.section(u'-', -1);
    const QMap<QString, QString> attributes = jobAttributes(id);
    // Only the case's own attributes are checked; one CUPS does not keep reads as "" and fails.
    for (auto it = GetParam().attributes.begin(); it != GetParam().attributes.end(); ++it)
        EXPECT_EQ(attributes.value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();

    // Cases whose effect lies in copies, n-up or colour rather than page choice stop after the
    // attribute check.
    if (GetParam().sheets.isEmpty()) return;
    const QString file = waitForNewPdf(before, 90);
    ASSERT_FALSE(file.isEmpty()) << "no PDF arrived";
    EXPECT_EQ(sheetsIn(file), GetParam().sheets);
    QFile::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    PrintDialog, JobOptions,
    ::testing::Values(
        JobCase{"AllPages", [](QPrinter&) {}, {}, sheetList({1, 2, 3, 4, 5, 6})},
        JobCase{"RangeList",
                [](QPrinter& p) {
                    // This case goes through QPrinter's page ranges, not a CUPS option, so no
                    // attribute is expected, only sheets 1 and 5.
                    p.setPrintRange(QPrinter::PageRange);
                    QPageRanges ranges;
                    ranges.addPage(1);
                    ranges.addPage(5);
                    p.setPageRanges(ranges);
                },
                {},
                sheetList({1, 5})},
        JobCase{"RangeTyped",
                [](QPrinter& p) { addCupsOption(p, QStringLiteral("page-ranges"), "2-4"); },
                {{"page-ranges", "2-4"}},
                sheetList({2, 3, 4})},
        JobCase{"EvenPages",
                [](QPrinter& p) { addCupsOption(p, QStringLiteral("page-set"), "even"); },
                {{"page-set", "even"}},
                sheetList({2, 4, 6})},
        JobCase{"OddPages",
                [](QPrinter& p) { addCupsOption(p, QStringLiteral("page-set"), "odd"); },
                {{"page-set", "odd"}},
                sheetList({1, 3, 5})},
        JobCase{"Reverse",
                [](QPrinter& p) { p.setPageOrder(QPrinter::LastPageFirst); },
                {{"outputorder", "reverse"}},
                sheetList({6, 5, 4, 3, 2, 1})},
        JobCase{"CopiesCollated",
                [](QPrinter& p) {
                    // Copies only show as job attributes here; the PDF is not read.
                    p.setCopyCount(2);
                    p.setCollateCopies(true);
                },
                {{"copies", "2"}, {"collate", "true"}},
                {}},
        JobCase{"CopiesUncollated",
                [](QPrinter& p) {
                    p.setCopyCount(3);
                    p.setCollateCopies(false);
                },
                {{"copies", "3"}, {"collate", "false"}},
                {}},
        JobCase{"TwoUpBottomToTop",
                [](QPrinter& p) {
                    // Both options land in the same flat list, in this order.
                    addCupsOption(p, QStringLiteral("number-up"), "2");
                    addCupsOption(p, QStringLiteral("number-up-layout"), "btlr");
                },
                {{"number-up", "2"}, {"number-up-layout", "btlr"}},
                {}},
        JobCase{"Grayscale",
                [](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); },
                {{"print-color-mode", "monochrome"}},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

ADRELO_WINDOW_TEST_MAIN()
