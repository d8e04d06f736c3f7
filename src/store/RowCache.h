#pragma once

#include "TableInfo.h"

#include <QVariant>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace adrelo {

// The engine's in-memory mirror of one table: every row's values as text and
// case-folded text, the rows' order under each index, and search buffers for
// the fast "any of these fields contains" test. Kept in step with the file by
// re-reading the rows that each committed write touched.
class RowCache {
public:
    RowCache(sqlite3* db, TableInfo info);

    const TableInfo& info() const { return m_info; }
    void reload();
    void refreshRows(const std::vector<std::int64_t>& rowids);

    int size() const { return int(m_rows.size()); }
    std::int64_t rowid(int slot) const { return m_rows[slot].rowid; }
    int slotOf(std::int64_t rowid) const; // -1 when absent
    bool isNull(int slot, int field) const;
    std::string_view raw(int slot, int field) const;
    std::string_view folded(int slot, int field) const;
    QVariant value(int slot, int field) const;
    QString text(int slot, int field) const;

    // Slots in the order of an index (-1: natural order).
    const std::vector<int>& order(int index);
    // Marks, per slot, whether any of the fields contains the folded needle.
    std::vector<std::uint8_t> containsAny(const std::vector<int>& fields, std::string_view needle);

    // One field of every row side by side, for scans that read one field of
    // many rows: rows themselves lie scattered in memory.
    struct Column {
        std::string text;
        std::vector<std::uint32_t> start; // per slot, plus the end
        std::vector<std::uint8_t> null;
        std::string_view at(int slot) const {
            return {text.data() + start[size_t(slot)],
                    start[size_t(slot) + 1] - start[size_t(slot)]};
        }
    };
    const Column& column(int field, bool folded);

    std::uint64_t version() const { return m_version; }

    enum class Splice { Replace, Insert, Erase };

private:
    struct Row {
        std::int64_t rowid = 0;
        std::string data;               // raw values, then folded values
        std::vector<std::uint32_t> off; // 2n+1 offsets into data
        std::vector<std::uint64_t> nulls;
        std::vector<std::string> sortKeys; // one per index
    };
    struct Blob {
        std::string text;
        std::vector<std::uint32_t> start; // per slot, plus the end
    };

    Row readRow(void* stmt) const;
    void changed();
    // Keeping the derived structures in step with a few changed rows.
    bool keyLess(int index, int a, int b) const;
    void unorder(int slot);
    void reorder(int slot);
    void shiftOrders(int from, int by);
    std::string blobPiece(int slot, const std::vector<int>& fields) const;
    void repiece(int slot, Splice how);

    sqlite3* m_db;
    TableInfo m_info;
    std::vector<Row> m_rows; // ascending rowid
    std::map<int, std::vector<int>> m_orders;
    std::map<std::vector<int>, Blob> m_blobs;
    std::map<std::pair<int, bool>, Column> m_columns;
    std::uint64_t m_version = 0;
};

} // namespace adrelo
