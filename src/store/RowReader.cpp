/*
 * Reads a statement's rows in fixed-size batches and passes each to the caller's take() in order.
 * The first batch is read on the calling thread. If more rows follow, a Relay starts a thread that
 * reads ahead into a small pool of reused batches while the caller takes the earlier ones. The two
 * sides trade batches through an empty queue and a full queue, both guarded by one mutex and one
 * condition variable: the reader fills empty batches, and the caller hands each batch back after
 * take(). If no thread can be started, the rest is read on the calling thread, reusing the first
 * batch.
 */
#include "RowReader.h"

#include "DbError.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <system_error>
#include <thread>

namespace adrelo {

namespace {

using Batch = RowReader::Batch;

// Fills the batch with up to kBatchRows rows; returns SQLITE_ROW when it is
// full and more may follow.
int readBatch(sqlite3_stmt* stmt, int fields, Batch& b) {
    // Batches are reused, and clear() keeps the capacity of the strings and vectors, so refilling
    // a recycled batch seldom allocates.
    b.rowids.clear();
    b.text.resize(size_t(fields));
    b.sizes.resize(size_t(fields));
    for (int i = 0; i < fields; ++i) {
        b.text[size_t(i)].clear();
        b.sizes[size_t(i)].clear();
    }
    // A batch that ends exactly on the last row returns SQLITE_ROW; the next call then gets
    // SQLITE_DONE with no rows.
    while (b.rowids.size() < RowReader::kBatchRows) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) return rc;
        b.rowids.push_back(sqlite3_column_int64(stmt, 0));
        for (int i = 0; i < fields; ++i) {
            // Column 0 holds the rowid, so field i is column i+1. A null adds the kNull size and
            // no text, which keeps an empty string distinct from a null.
            if (sqlite3_column_type(stmt, i + 1) == SQLITE_NULL) {
                b.sizes[size_t(i)].push_back(Batch::kNull);
                continue;
            }
            // The text is fetched before its byte count, so the count is that of the text form of
            // the value.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i + 1));
            const auto n = std::uint32_t(sqlite3_column_bytes(stmt, i + 1));
            b.text[size_t(i)].append(text, n);
            b.sizes[size_t(i)].push_back(n);
        }
    }
    return SQLITE_ROW;
}

// Batches handed from the reading thread to the caller, and back empty.
class Relay {
public:
    // The batches are sized here, after the first one, so that the reading
    // thread seldom grows them: what it allocates stays in its own malloc
    // arena after the load, where malloc_trim does not reach.
    Relay(sqlite3* db, sqlite3_stmt* stmt, int fields, const Batch& first)
        : m_db(db), m_stmt(stmt), m_fields(fields) {
        // Only three batches ever exist, which limits how far the reader can run ahead of the
        // caller.
        for (int i = 0; i < 3; ++i) {
            auto b = std::make_unique<Batch>();
            b->rowids.reserve(RowReader::kBatchRows);
            b->text.resize(size_t(fields));
            b->sizes.resize(size_t(fields));
            for (size_t f = 0; f < size_t(fields); ++f) {
                // For example, if a field held 10,000 bytes in the first batch, 20,256 bytes are
                // reserved for it here.
                b->text[f].reserve(first.text[f].size() * 2 + 256);
                b->sizes[f].reserve(RowReader::kBatchRows);
            }
            m_empty.push_back(std::move(b));
        }
        // The thread is started last, once the pool is filled and every member it uses is
        // constructed.
        m_thread = std::thread([this] { run(); });
    }
    ~Relay() {
        {
            // The reader sees m_stop only while it waits for an empty batch, so a batch already
            // being read is finished before the join returns. This also runs when take() throws,
            // because the Relay is destroyed then.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // The next full batch; null at the end.
    std::unique_ptr<Batch> next() {
        std::unique_lock lock(m_mutex);
        // Full batches are handed out before the end state is looked at, so every batch read
        // before a failure is taken before the DbError is thrown.
        m_changed.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (!m_full.empty()) {
            std::unique_ptr<Batch> b = std::move(m_full.front());
            m_full.pop_front();
            return b;
        }
        if (m_rc != SQLITE_DONE) throw DbError(QString::fromStdString(m_error));
        return nullptr;
    }
    void giveBack(std::unique_ptr<Batch> b) {
        {
            std::lock_guard lock(m_mutex);
            m_empty.push_back(std::move(b));
        }
        m_changed.notify_all();
    }

private:
    void run() {
        for (;;) {
            std::unique_ptr<Batch> b;
            {
                std::unique_lock lock(m_mutex);
                // A stop request wins over an available empty batch.
                m_changed.wait(lock, [this] { return !m_empty.empty() || m_stop; });
                if (m_stop) return;
                b = std::move(m_empty.front());
                m_empty.pop_front();
            }
            const int rc = readBatch(m_stmt, m_fields, *b);
            std::string error;
            // The message is read right after the failing step, before anything else uses the
            // connection.
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = sqlite3_errmsg(m_db);
            {
                std::lock_guard lock(m_mutex);
                // A batch left empty because the rows ended on a batch boundary is not queued; the
                // thread ends right after.
                if (!b->rowids.empty()) m_full.push_back(std::move(b));
                if (rc != SQLITE_ROW) {
                    m_done = true;
                    m_rc = rc;
                    m_error = std::move(error);
                }
            }
            m_changed.notify_all();
            if (rc != SQLITE_ROW) return;
        }
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    int m_fields;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Batch>> m_full;
    std::deque<std::unique_ptr<Batch>> m_empty;
    bool m_stop = false;
    bool m_done = false;
    int m_rc = SQLITE_OK;
    std::string m_error;
    std::thread m_thread;
};

} // namespace

void RowReader::read(sqlite3* db, sqlite3_stmt* stmt, int fields,
                     const std::function<void(const Batch&)>& take) {
    // The first batch also sets how much room the relay's batches reserve.
    Batch first;
    const int rc = readBatch(stmt, fields, first);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    if (rc == SQLITE_DONE) {
        // If the statement has no rows at all, take() is never called.
        if (first.rows() > 0) take(first);
        return;
    }
    std::unique_ptr<Relay> relay;
    // Starting the thread throws std::system_error when none can be had, and that failure lands in
    // the catch below.
    try {
        relay =
            std::make_unique<Relay>(db, stmt, fields, first); // reads on while the first is taken
    } catch (const std::system_error&) {
        // No second thread to be had: the rest is read here, batch by batch.
        take(first);
        for (int more = SQLITE_ROW; more == SQLITE_ROW;) {
            more = readBatch(stmt, fields, first);
            if (more != SQLITE_ROW && more != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
            if (first.rows() > 0) take(first);
        }
        return;
    }
    // The reader is already filling the next batches while the first one is taken.
    take(first);
    while (std::unique_ptr<Batch> b = relay->next()) {
        take(*b);
        // Handing the batch back lets the reader refill it.
        relay->giveBack(std::move(b));
    }
}

} // namespace adrelo
