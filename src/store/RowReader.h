#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace adrelo {

// Reads the rows of a statement whose first column is the rowid, in
// batches. The first batch is read on the calling thread; when there are
// more, they are read on a thread of their own while the caller works on
// the ones before, so that a large table's read and its folding share the
// cores.
class RowReader {
public:
    // Rows read, not yet worked on: per field the values one after another.
    struct Batch {
        static constexpr std::uint32_t kNull = 0xFFFFFFFFu;
        std::vector<std::int64_t> rowids;
        std::vector<std::string> text;                 // per field
        std::vector<std::vector<std::uint32_t>> sizes; // per field and row; kNull for a null
        size_t rows() const { return rowids.size(); }
    };

    static constexpr size_t kBatchRows = 2048;

    // Calls take() for every batch, in order, on the calling thread. A failed
    // read throws DbError once the batches before it were taken.
    static void read(sqlite3* db, sqlite3_stmt* stmt, int fields,
                     const std::function<void(const Batch&)>& take);
};

} // namespace adrelo
