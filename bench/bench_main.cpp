// Speed of browsing large address books: a search keystroke, a group choice,
// start-up, and memory after start-up, at several sizes. After the run one
// line per figure: "name_SIZE: value unit".

#include "BenchData.h"
#include "FigureReporter.h"
#include "MainWindowData.h"
#include "SqliteLikeBench.h"
#include "contacts/DuplicateFinder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace adrelo::bench;

namespace {

using Clock = std::chrono::steady_clock;

// Three-letter texts as typed: plain, upper case, accented, Greek, Cyrillic,
// with an apostrophe; then numbers as people type them.
const QStringList kSearchTexts{
    QStringLiteral("ann"),    QStringLiteral("mar"),   QStringLiteral("SON"),
    QStringLiteral("ber"),    QStringLiteral("mül"),   QStringLiteral("ΕΛΕ"),
    QStringLiteral("ива"),    QStringLiteral("o'b"),   QStringLiteral("020 79"),
    QStringLiteral("+44 20"), QStringLiteral("06 12"), QStringLiteral("555-01")};

BenchData* g_data = nullptr;

// One open address book per size, kept for the whole run as the main window keeps it.
MainWindowData& session(int size) {
    static std::map<int, std::unique_ptr<MainWindowData>> open;
    auto& slot = open[size];
    if (!slot) slot = std::make_unique<MainWindowData>(g_data->folder(size));
    return *slot;
}

void afterChange(benchmark::State& state, const MainWindowData& w) {
    (void)state;
    benchmark::DoNotOptimize(w.recordCount());
    benchmark::DoNotOptimize(w.readFirstScreen());
    benchmark::DoNotOptimize(w.composeCard());
}

void searchKeystroke(benchmark::State& state) {
    MainWindowData& w = session(int(state.range(0)));
    w.chooseNode(MainWindowData::allContacts());
    qsizetype i = 0;
    for (auto _ : state) {
        w.typeSearch(kSearchTexts[i++ % kSearchTexts.size()]);
        afterChange(state, w);
    }
}

// The same keystroke with a group chosen; the choice itself is not timed.
void searchKeystrokeInGroup(benchmark::State& state) {
    MainWindowData& w = session(int(state.range(0)));
    qsizetype i = 0;
    for (auto _ : state) {
        w.chooseNode(w.groups()[i % w.groups().size()]);
        const auto start = Clock::now();
        w.typeSearch(kSearchTexts[i % kSearchTexts.size()]);
        afterChange(state, w);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++i;
    }
}

// The first keystroke after start-up. Each start types the next of the
// texts, so that the median compares with search_keystroke's.
void searchFirstKeystroke(benchmark::State& state) {
    static qsizetype next = 0;
    for (auto _ : state) {
        auto w = std::make_unique<MainWindowData>(g_data->folder(int(state.range(0))));
        const auto start = Clock::now();
        w->typeSearch(kSearchTexts[next++ % kSearchTexts.size()]);
        afterChange(state, *w);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void chooseGroup(benchmark::State& state) {
    MainWindowData& w = session(int(state.range(0)));
    QStringList nodes = w.groups();
    nodes.prepend(MainWindowData::allContacts());
    qsizetype i = 0;
    for (auto _ : state) {
        w.chooseNode(nodes[i++ % nodes.size()]);
        afterChange(state, w);
    }
}

// Everything up to the main window's data being ready; closing is not timed.
void startup(benchmark::State& state) {
    const QString folder = g_data->folder(int(state.range(0)));
    for (auto _ : state) {
        const auto start = Clock::now();
        auto w = std::make_unique<MainWindowData>(folder);
        benchmark::DoNotOptimize(w->readFirstScreen());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// Save of one edited contact while a search is shown: the write, the
// engine's mirror kept in step, the list re-filtered, the grid and card.
// The editor's Save, again and again; `recorded`: with the step kept for Undo.
void saveContactEach(benchmark::State& state, bool recorded) {
    MainWindowData& w = session(int(state.range(0)));
    w.chooseNode(MainWindowData::allContacts());
    w.typeSearch(kSearchTexts.front());
    int i = 0;
    for (auto _ : state) {
        const QString city = (i++ % 2) ? QStringLiteral("Annecy") : QStringLiteral("Anning");
        if (recorded)
            w.saveContactAsStep(QStringLiteral("PersonalCity"), city);
        else
            w.saveContact(QStringLiteral("PersonalCity"), city);
        afterChange(state, w);
    }
}

void saveContact(benchmark::State& state) {
    saveContactEach(state, false);
}

// The same save with the rows before and after kept for Undo.
void saveContactRecorded(benchmark::State& state) {
    saveContactEach(state, true);
}

// Find Duplicates on the whole book: the contacts read, then the sets found.
void findDuplicates(benchmark::State& state) {
    MainWindowData& w = session(int(state.range(0)));
    for (auto _ : state) {
        const QList<adrelo::DuplicateSet> sets =
            adrelo::DuplicateFinder::find(adrelo::DuplicateFinder::candidates(w.database()));
        benchmark::DoNotOptimize(sets.size());
    }
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Measured in a fresh process, so that nothing else this run holds counts.
// The child also reports the memory after a search and a group choice,
// which build the engine's search buffers.
void rssAfterStartup(benchmark::State& state) {
    const QString folder = g_data->folder(int(state.range(0)));
    QList<QByteArray> kib;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--rss-child=") + folder});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the start-up process failed");
            return;
        }
        kib = child.readAllStandardOutput().simplified().split(' ');
    }
    if (kib.size() != 2) {
        state.SkipWithError("the start-up process reported nothing");
        return;
    }
    state.counters["rss_MB"] = kib[0].toDouble() / 1024.0;
    state.counters["rss_after_browsing_MB"] = kib[1].toDouble() / 1024.0;
}

int rssChild(const QString& folder) {
    MainWindowData w(folder);
    benchmark::DoNotOptimize(w.readFirstScreen());
    const long afterStartup = residentKiB();
    w.typeSearch(kSearchTexts.front());
    benchmark::DoNotOptimize(w.readFirstScreen());
    w.chooseNode(w.groups().value(0, MainWindowData::allContacts()));
    benchmark::DoNotOptimize(w.readFirstScreen());
    std::printf("%ld %ld\n", afterStartup, residentKiB());
    return 0;
}

void registerAll(const QList<int>& sizes) {
    for (int size : sizes) {
        benchmark::RegisterBenchmark("search_keystroke", searchKeystroke)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("search_keystroke_in_group", searchKeystrokeInGroup)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("save_contact", saveContact)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("save_contact_recorded", saveContactRecorded)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("find_duplicates", findDuplicates)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("choose_group", chooseGroup)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("startup", startup)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("search_first_keystroke", searchFirstKeystroke)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(int(kSearchTexts.size()))
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("rss_after_startup", rssAfterStartup)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        registerSqliteLikeKeystroke(size, g_data->folder(size) + QStringLiteral("contacts.abs"));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    QList<int> sizes{1000, 10000, 100000};
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(u"--rss-child=")) return rssChild(arg.mid(12));
        if (arg.startsWith(u"--data-dir="))
            dataDir = arg.mid(11);
        else if (arg.startsWith(u"--sizes=")) {
            sizes.clear();
            for (const QString& s : arg.mid(8).split(u',', Qt::SkipEmptyParts))
                sizes << s.toInt();
        } else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;

    BenchData data(dataDir);
    g_data = &data;
    for (int size : sizes)
        data.ensure(size);

    registerAll(sizes);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printFigures(sizes);
    return 0;
}
