/*
 * Extends the console reporter so that, besides its usual table, it keeps one figure per benchmark
 * name and size for a closing summary. ReportRuns passes each batch to the base class first. It
 * then stores every counter, and, for aggregate runs that carry no memory counter, the median's
 * adjusted real time. printFigures later looks these figures up in a fixed order for each
 * requested size.
 */
#include "FigureReporter.h"

#include "BenchData.h"

#include <cstdio>
#include <unistd.h>

namespace adrelo::bench {

namespace {

// Returns an empty string for any unit not listed.
const char* unitName(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return "ns";
    case benchmark::kMicrosecond:
        return "us";
    case benchmark::kMillisecond:
        return "ms";
    case benchmark::kSecond:
        return "s";
    }
    return "";
}

// About three significant digits, never an exponent.
std::string formatted(double v) {
    char buf[64];
    // 123.4 prints as "123", 12.34 as "12.3", 4.567 as "4.57" and 0.1234 as "0.123".
    const char* format = v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : v >= 1 ? "%.2f" : "%.3f";
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

} // namespace

// Colours only on a terminal, as the library's own console report does.
FigureReporter::FigureReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void FigureReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred) continue;
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        // Of the aggregates, only the median is kept; mean and deviation are skipped.
        // Non-aggregate runs still contribute their counters.
        if (aggregate && run.aggregate_name != "median") continue;
        const std::string name = run.run_name.function_name;
        // The size is parsed from the argument text, or taken as 0 when the benchmark has no
        // argument.
        const int size = std::stoi(run.run_name.args.empty() ? "0" : run.run_name.args);
        bool memory = false;
        for (const auto& [counter, value] : run.counters) {
            // "rss_MB" stands for the benchmark itself, "x_MB" and "x_ms" for
            // the figure x; any other counter is a plain number.
            const std::string unit = counter.size() > 3 ? counter.substr(counter.size() - 3) : "";
            const bool withUnit = unit == "_MB" || unit == "_ms";
            memory = memory || counter == "rss_MB";
            const std::string figure = counter == "rss_MB" ? name
                                       : withUnit          ? counter.substr(0, counter.size() - 3)
                                                           : counter;
            // A later run with the same figure and size overwrites an earlier one, so the last
            // reported value is the one printed.
            m_figures[{figure, size}] = {value.value, withUnit ? unit.substr(1) : ""};
        }
        // Timed figures come only from aggregates, so they exist only when a benchmark is run with
        // repetitions. A benchmark that reports rss_MB keeps that as its figure instead of its
        // time.
        if (aggregate && !memory)
            m_figures[{name, size}] = {run.GetAdjustedRealTime(), unitName(run.time_unit)};
    }
}

void FigureReporter::printFigures(const QList<int>& sizes) const {
    static const char* const order[] = {"search_keystroke",
                                        "sqlite_like_keystroke",
                                        "choose_group",
                                        "startup",
                                        "rss_after_startup",
                                        "search_keystroke_in_group",
                                        "search_first_keystroke",
                                        "rss_after_browsing",
                                        "save_contact",
                                        "save_contact_recorded",
                                        "find_duplicates",
                                        "sync_first",
                                        "sync_first_server",
                                        "sync_first_requests",
                                        "sync_nothing_changed",
                                        "sync_nothing_changed_server",
                                        "sync_nothing_changed_requests",
                                        "sync_one_change",
                                        "sync_one_change_server",
                                        "sync_one_change_requests"};
    std::printf("\n");
    for (const char* name : order) {
        for (int size : sizes) {
            // Figures never recorded for a size are skipped without a line.
            const auto it = m_figures.find({name, size});
            if (it == m_figures.end()) continue;
            // A figure without a unit is a count.
            const std::string& unit = it->second.unit;
            // Counts are printed with no decimals; for example, 12 requests print as "12".
            if (unit.empty())
                std::printf("%s_%s: %.0f\n", name, qPrintable(sizeLabel(size)), it->second.value);
            else
                std::printf("%s_%s: %s %s\n", name, qPrintable(sizeLabel(size)),
                            formatted(it->second.value).c_str(), unit.c_str());
        }
    }
    std::fflush(stdout);
}

} // namespace adrelo::bench
