// Speed and memory of the print preview's pages: recording 10,000 pages,
// saving 1,000 as PDF, and the memory 1,000 recorded pages take. After the
// run one line per figure: "name: value unit".

#include "printing/PreviewDocument.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace adrelo;

namespace {

// A page like an address book page: frame, label and 30 three-line entries.
void drawBookLikePage(PreviewDocument& doc, int page) {
    PreviewCanvas& c = doc.Canvas();
    // Coordinates are in the document's units, which recordPages sets to mmLoMetric. The frame is
    // inset 100 units on each side.
    const QSize extent = doc.pageExtent();
    c.setPen(3, Qt::black);
    c.rectangle(QRect(100, 100, extent.width() - 200, extent.height() - 200));
    c.setFont(QStringLiteral("DejaVu Sans"), 8, false, false, Qt::black);
    c.textOut(150, extent.height() - 180, QStringLiteral("Page %1").arg(page));
    // y moves down one font height per line, plus 10 after each three-line entry.
    int y = 150;
    for (int entry = 0; entry < 30; ++entry) {
        c.setFont(QStringLiteral("DejaVu Sans"), 10, true, false, Qt::black);
        c.textOut(150, y, QStringLiteral("Lastname%1, Firstname%2").arg(page).arg(entry));
        y += c.fontHeight();
        c.setFont(QStringLiteral("DejaVu Sans"), 9, false, false, Qt::black);
        // The address is drawn with its origin at (150, y), in a box 900 units wide and one line
        // high.
        c.textRect(QRect(150, y, 900, c.fontHeight()), 150, y,
                   QStringLiteral("%1 Station Road, Leeds LS1 4AP").arg(entry + 1));
        y += c.fontHeight();
        c.textOut(150, y, QStringLiteral("+44 113 496 %1").arg(1000 + entry));
        y += c.fontHeight() + 10;
    }
}

void recordPages(PreviewDocument& doc, int pages) {
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    for (int p = 1; p <= pages; ++p) {
        // BeginDoc opens the first page, so NewPage is called only from page 2 on: 10,000 pages
        // take 9,999 calls.
        if (p > 1) doc.NewPage();
        drawBookLikePage(doc, p);
    }
    doc.EndDoc();
}

void recordTenThousand(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh document each iteration, so each timing records from empty.
        PreviewDocument doc;
        recordPages(doc, 10000);
        benchmark::DoNotOptimize(doc.TotalPages());
    }
}

void pdfThousand(benchmark::State& state) {
    PreviewDocument doc;
    // Recorded once outside the timed loop, so only SaveAsPDF is measured. Each iteration
    // overwrites the same file.
    recordPages(doc, 1000);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    for (auto _ : state) {
        doc.SaveAsPDF(file);
        benchmark::DoNotOptimize(QFile(file).size());
    }
}

// The same VmRSS parse as elsewhere, with -1 when the line or file is missing.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// In a fresh process, so that nothing else of the run counts.
int rssChild() {
    PreviewDocument doc;
    recordPages(doc, 1000);
    std::printf("%ld\n", residentKiB());
    return 0;
}

// Maps a figure name to its value and unit. Reporter adds the benchmark medians and main adds the
// memory figure.
std::map<std::string, std::pair<double, std::string>> g_figures;

class Reporter : public benchmark::ConsoleReporter {
public:
    // Keeps the normal console output, then stores only the median aggregates under the registered
    // name. GetAdjustedRealTime is in the benchmark's unit, milliseconds here.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                g_figures[run.run_name.function_name] = {run.GetAdjustedRealTime(), "ms"};
    }
};

} // namespace

int main(int argc, char** argv) {
    // Set before the application is built, so no display is needed. The rss child inherits it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--rss-child") return rssChild();
    benchmark::Initialize(&argc, argv);
    // One call per repetition and three repetitions, so the stored median is the middle of three
    // timings.
    benchmark::RegisterBenchmark("preview_record_10k_pages", recordTenThousand)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("preview_pdf_1000_pages", pdfThousand)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss-child")});
    // Waits up to 300000 ms. On failure the memory figure is left out. The answer in KiB is
    // divided by 1024 for MB.
    if (child.waitForFinished(300000) && child.exitCode() == 0)
        g_figures["rss_preview_1000_pages"] = {
            child.readAllStandardOutput().trimmed().toDouble() / 1024.0, "MB"};
    // Printed in this fixed order, and a name with no figure is skipped.
    for (const char* name :
         {"preview_record_10k_pages", "preview_pdf_1000_pages", "rss_preview_1000_pages"}) {
        const auto it = g_figures.find(name);
        if (it != g_figures.end())
            std::printf("%s: %.1f %s\n", name, it->second.first, it->second.second.c_str());
    }
    return 0;
}
