#pragma once

#include <QList>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace adrelo::bench {

// The console report as usual, and the figures kept for a closing summary:
// the median of each timed benchmark and the counters of the others.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    FigureReporter();
    void ReportRuns(const std::vector<Run>& reports) override;

    // One line per figure, "name_SIZE: value unit", in a fixed order.
    void printFigures(const QList<int>& sizes) const;

private:
    struct Figure {
        double value = 0;
        std::string unit;
    };
    std::map<std::pair<std::string, int>, Figure> m_figures;
};

} // namespace adrelo::bench
