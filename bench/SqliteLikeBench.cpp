/*
 * Times SQLite's own LIKE search as a baseline. LikeQuery opens the book read-only and prepares
 * one statement, and sqliteLikeKeystroke runs it for each keystroke prefix and reports the median
 * time. registerSqliteLikeKeystroke registers that function as a benchmark.
 */
#include "SqliteLikeBench.h"

#include "KeystrokeTexts.h"

#include "contacts/ContactFilter.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace adrelo::bench {

namespace {

class LikeQuery {
public:
    explicit LikeQuery(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        QStringList terms;
        for (const QString& column : ContactFilter::searchColumns())
            terms << column + QStringLiteral(" LIKE ?1");
        // Every searched column tests the same parameter ?1, so one bind covers them all; columns
        // A and B give "A LIKE ?1 OR B LIKE ?1". An empty column list leaves nothing after WHERE,
        // so prepare fails and the constructor throws.
        const QByteArray sql =
            (QStringLiteral("SELECT rowid FROM _contacts WHERE ") + terms.join(u" OR ") +
             QStringLiteral(" ORDER BY Lastname COLLATE NOCASE, Firstname COLLATE NOCASE"))
                .toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~LikeQuery() {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    LikeQuery(const LikeQuery&) = delete;
    LikeQuery& operator=(const LikeQuery&) = delete;

    // The rowids of the hits, in name order.
    const std::vector<std::int64_t>& run(const QString& text) {
        const QByteArray pattern = (u'%' + text + u'%').toUtf8();
        // The previous run stepped the statement to its end, so it must be reset before it runs
        // again.
        sqlite3_reset(m_stmt);
        // SQLITE_TRANSIENT makes SQLite copy the pattern, because the local buffer ends when run
        // returns.
        sqlite3_bind_text(m_stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        m_rows.clear();
        while (sqlite3_step(m_stmt) == SQLITE_ROW)
            m_rows.push_back(sqlite3_column_int64(m_stmt, 0));
        // The same vector is reused, so the next run overwrites what this reference shows.
        return m_rows;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::int64_t> m_rows;
};

// Each iteration types every keystroke once and counts the median of them.
void sqliteLikeKeystroke(benchmark::State& state, const QString& file) {
    using Clock = std::chrono::steady_clock;
    LikeQuery query(file);
    const QStringList texts = keystrokePrefixes();
    std::vector<double> seconds;
    for (auto _ : state) {
        seconds.clear();
        for (const QString& text : texts) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(query.run(text).size());
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        // nth_element moves the median to index size/2. With 7 prefixes that is index 3, and with
        // 8 it is the upper of the two middle values.
        std::nth_element(seconds.begin(), seconds.begin() + std::ptrdiff_t(seconds.size() / 2),
                         seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2]);
    }
}

} // namespace

void registerSqliteLikeKeystroke(int size, const QString& databaseFile) {
    // state.range(0) is never read: Arg(size) only labels the result, and databaseFile picks the
    // book. Manual time makes the reported figure the per-pass median.
    benchmark::RegisterBenchmark("sqlite_like_keystroke", sqliteLikeKeystroke, databaseFile)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace adrelo::bench
