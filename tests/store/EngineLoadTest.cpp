/*
 * Loads contact tables into the engine's row cache and checks the result against SQLite read
 * directly. fillFile writes a large randomized table through the raw SQLite API, bypassing the
 * engine. The first test then opens a fresh Database on that file and compares every cached row,
 * slot by slot in rowid order, with a SELECT over the same file. The second test builds a plain
 * one-column table and drives RowReader::read with no second thread available, checking that every
 * row arrives and that rowids come in order.
 */
#include "EngineFixture.h"

#include "store/RowCache.h"
#include "store/RowReader.h"
#include "store/TextFold.h"

#include <random>
#include <sqlite3.h>

using namespace adrelo;

namespace {

// Writes `rows` contacts straight into the file, in one transaction, with
// values drawn from cased, accented and multi-byte letters, nulls, empty
// texts, and now and then a note longer than 64 KiB.
void fillFile(const QString& file, int rows) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    // A fixed seed makes the table, and any failing slot, the same on every run.
    std::mt19937 rng(7);
    const QStringList letters{QStringLiteral("a"), QStringLiteral("Q"), QStringLiteral("É"),
                              QStringLiteral("é"), QStringLiteral("ß"), QStringLiteral("ñ"),
                              QStringLiteral("İ"), QStringLiteral("Σ"), QStringLiteral("ﬀ"),
                              QStringLiteral(" "), QStringLiteral("7")};
    // The length is drawn from 0 to most inclusive, so an empty text (not a null) comes out about
    // once in most + 1 draws.
    const auto word = [&](int most) {
        QString w;
        for (int n = int(rng() % unsigned(most + 1)); n > 0; --n)
            w += letters[int(rng() % letters.size())];
        return w;
    };
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                                 "INSERT INTO _contacts (Firstname, Lastname, PersonalCity, "
                                 "Notes, Categorie) VALUES (?, ?, ?, ?, ?)",
                                 -1, &s, nullptr),
              SQLITE_OK);
    for (int i = 0; i < rows; ++i) {
        for (int col = 1; col <= 4; ++col) {
            // About one value in ten of the four text columns is bound as NULL; Categorie at
            // column 5 never is.
            if (rng() % 10 == 0) {
                sqlite3_bind_null(s, col);
                continue;
            }
            // Unless drawn null, the note of rows 0, 997, 1994 and so on gets up to 70000 letters
            // plus 70000 'x', so at least 70000 bytes, past 64 KiB.
            const int most = col == 4 && i % 997 == 0 ? 70000 : 12;
            QString text = word(most);
            if (col == 4 && i % 997 == 0) text += QString(70000, u'x');
            const QByteArray u = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed
            // at the end of this iteration.
            sqlite3_bind_text(s, col, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int(s, 5, int(rng() % 5));
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        // Resetting without clearing bindings is enough, since all five parameters are bound again
        // for the next row.
        sqlite3_reset(s);
    }
    // When the table starts empty, rowids run 1 to 9000 and the delete below removes the 692
    // divisible by 13, leaving 8308, above the 8000 floor the test checks.
    sqlite3_finalize(s);
    // Some rowids left out, so that slots and rowids differ.
    sqlite3_exec(raw, "DELETE FROM _contacts WHERE rowid % 13 = 0", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// A table read in many batches is mirrored value for value: each row's raw
// text, null mark, search form and case fold agree with the file.
TEST_F(EngineFixture, LargeTableIsMirroredValueForValue) {
    fillFile(file(), 9000);
    Database fresh;
    fresh.setDatabaseFileName(file());
    RowCache& cache = fresh.rowCache(QStringLiteral("_contacts"));

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(raw, "SELECT rowid, * FROM _contacts ORDER BY rowid", -1, &s, nullptr),
        SQLITE_OK);
    // Column 0 of the SELECT is rowid, so cached field f is compared with result column f + 1.
    const int fields = sqlite3_column_count(s) - 1;
    // slot counts result rows; the cache must keep rows in the same rowid order, so the n-th row
    // read is slot n even where deleted rowids leave gaps.
    int slot = 0;
    std::string scratch;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ASSERT_LT(slot, cache.size());
        ASSERT_EQ(cache.rowid(slot), sqlite3_column_int64(s, 0));
        for (int f = 0; f < fields; ++f) {
            const bool null = sqlite3_column_type(s, f + 1) == SQLITE_NULL;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, f + 1));
            // The length comes from sqlite3_column_bytes, not a terminator; a NULL yields an empty
            // string, so isNull is what tells it apart from an empty text.
            const std::string value(text ? text : "", size_t(sqlite3_column_bytes(s, f + 1)));
            ASSERT_EQ(cache.isNull(slot, f), null) << slot << ' ' << f;
            ASSERT_EQ(cache.raw(slot, f), value) << slot << ' ' << f;
            const QString q = QString::fromStdString(value);
            ASSERT_EQ(cache.searchText(slot, f), TextFold::searchKey(q)) << slot << ' ' << f;
            ASSERT_EQ(cache.folded(slot, f, scratch), TextFold::folded(q)) << slot << ' ' << f;
        }
        ++slot;
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    // Equal counts show the cache holds no slots beyond the file's rows.
    EXPECT_EQ(slot, cache.size());
    EXPECT_GT(slot, 8000);
}

// Where no second thread can be started, the rows are all read on the
// calling thread.
TEST_F(EngineFixture, TableIsReadWholeWhenNoThreadCanBeStarted) {
    // The assert below ties this to the LIMIT 6149 in the SQL, which holds only while kBatchRows
    // is 2048: three full batches, 6144 rows, plus a partial batch of 5.
    const int rows = 3 * int(RowReader::kBatchRows) + 5;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "CREATE TABLE t (v TEXT)", nullptr, nullptr, nullptr);
        // A recursive CTE writes 'row 1' to 'row 6149' into a new table, so rowids run 1 to 6149
        // with no gaps.
        sqlite3_exec(raw,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT "
                     "6149) INSERT INTO t SELECT 'row ' || i FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_EQ(rows, 6149);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rowid, v FROM t ORDER BY rowid", -1, &stmt, nullptr),
              SQLITE_OK);

    // The lambda returns true on success, and the test expects exit status 0.
    const int status = exitStatusWithoutThreads([&] {
        int read = 0;
        bool inOrder = true;
        RowReader::read(db, stmt, 1, [&](const RowReader::Batch& b) {
            // Rowids must equal a running count across all batches; once one is out of place, &&
            // skips ++read, so read also falls short of rows.
            for (size_t r = 0; r < b.rows(); ++r)
                inOrder = inOrder && b.rowids[r] == ++read;
        });
        return read == rows && inOrder;
    });
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(status, 0);
}

} // namespace
