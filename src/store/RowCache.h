#pragma once

#include "SearchCompanions.h"
#include "TableInfo.h"
#include "TextColumn.h"

#include <QVariant>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace adrelo {

// The engine's in-memory mirror of one table, stored column by column: per
// field one block of raw text and one of search text (case folded, accents
// removed), each with an offset array. The search text is the engine's only
// folded copy; the exact case fold of the few values where it differs is
// worked out when asked for. Kept in step with the file by re-reading the
// rows that each committed write touched.
class RowCache {
public:
    RowCache(sqlite3* db, TableInfo info);
    ~RowCache();

    const TableInfo& info() const { return m_info; }
    void reload();
    void refreshRows(const std::vector<std::int64_t>& rowids);

    int size() const { return int(m_rowids.size()); }
    std::int64_t rowid(int slot) const { return m_rowids[size_t(slot)]; }
    int slotOf(std::int64_t rowid) const; // -1 when absent
    bool isNull(int slot, int field) const;
    std::string_view raw(int slot, int field) const;
    // The value's Unicode case fold; `scratch` holds it when it is worked out.
    std::string_view folded(int slot, int field, std::string& scratch) const;
    // The value as compared with accents ignored: case folded, marks removed.
    std::string_view searchText(int slot, int field, std::string& scratch) const;
    std::string searchText(int slot, int field) const;
    QVariant value(int slot, int field) const;
    QString text(int slot, int field) const;

    // Slots in the order of an index (-1: natural order).
    const std::vector<int>& order(int index);
    // The rowids in the order of an index: all, or those of the marked slots.
    const std::vector<std::int64_t>& rowidsInOrder(int index);
    std::vector<std::int64_t> rowidsInOrder(const std::vector<std::uint8_t>& pass, int index);

    // Marks, per slot, whether any of the fields contains the needle, which
    // is given case folded. With ignoreAccents, letters match whatever their
    // accents ("nunez" finds "Nuñez").
    std::vector<std::uint8_t> containsAny(const std::vector<int>& fields,
                                          std::string_view foldedNeedle, bool ignoreAccents);

    // Marks, per slot, whether the field's value equals `value`: its case
    // fold does when `folded`, else its raw text. With `unequal`, the values
    // that differ are marked instead. A null value is never marked.
    std::vector<std::uint8_t> equalRows(int field, std::string_view value, bool folded,
                                        bool unequal);

    std::uint64_t version() const { return m_version; }

    // Searches of at least this many bytes are split between two threads;
    // tests lower it to check the split on small tables.
    static size_t splitScanFrom();
    static void setSplitScanFrom(size_t bytes);

private:
    struct Needle;
    struct LastSearch {
        std::vector<int> fields;
        std::string folded;
        std::string search;
        bool ignoreAccents = false;
        std::uint64_t version = 0;
        std::vector<std::uint8_t> hits;
        size_t hitCount = 0;
    };

    void readAll(void* stmt, std::vector<std::int64_t>& rowids,
                 std::vector<TextColumn>& columns) const;
    void merge(const std::vector<std::int64_t>& ids, const std::vector<bool>& inFile,
               const std::vector<TextColumn>& fresh, std::vector<int>& oldToNew);
    SearchText primary(int slot, int field, std::string& scratch) const;
    struct SortKey {
        std::uint64_t first[2] = {0, 0};
        std::uint64_t second[2] = {0, 0};
        int slot = 0;
        bool whole = false;    // the first key is all in `first`
        bool complete = false; // and the second in `second`, the folds adding nothing
    };
    SortKey sortKey(int index, int slot) const;
    void changed();
    bool keyLess(int index, int a, int b) const;
    void unorder(int slot);
    void reorder(int slot);
    void shiftOrders(int from, int by);
    // Per index, each slot's place in its order, and the rowids in that order.
    struct Ranked {
        std::vector<int> rank;
        std::vector<std::int64_t> rowids;
    };
    const Ranked& ranked(int index);
    // One column searched for one needle: a field's own, or its companion's.
    struct Scan {
        const TextColumn* column;
        const Needle* needle;
    };
    // A field's companion (SearchCompanion) and its forms of every row, made
    // for the version in `version`.
    struct Companion {
        int field = -1;
        int with = -1;
        SearchCompanion spec;
        TextColumn forms;
        std::uint64_t version = 0;
        bool made = false;
    };
    Companion* companionOf(int field);
    const TextColumn& formsOf(Companion& companion);
    static void scanColumn(const TextColumn& col, const Needle& needle,
                           std::vector<std::uint8_t>& hit, size_t from, size_t to);
    using FindIn = size_t (*)(std::string_view text, size_t from, std::string_view needle);
    static void scanBlock(const TextColumn& col, const Needle& needle,
                          std::vector<std::uint8_t>& hit, size_t from, size_t to,
                          const std::string& block, const TextOffsets& start, FindIn find,
                          bool skipOwn);
    static void scanRows(const std::vector<Scan>& scans, std::vector<std::uint8_t>& hit,
                         size_t from, size_t to);
    static void splitScan(const std::vector<Scan>& scans, std::vector<std::uint8_t>& hit);
    static bool valueContains(const TextColumn& col, int slot, const Needle& needle);
    static bool exactMatch(const TextColumn& col, int slot, const Needle& needle);

    sqlite3* m_db;
    TableInfo m_info;
    std::vector<std::int64_t> m_rowids; // ascending
    std::vector<TextColumn> m_columns;  // one per field
    std::map<int, std::vector<int>> m_orders;
    std::map<int, Ranked> m_ranked; // valid for m_ranksVersion
    std::uint64_t m_ranksVersion = 0;
    LastSearch m_last;
    // The last equality answered: a group stays chosen while a search is typed.
    struct LastEqual {
        int field = -1;
        std::string value;
        bool folded = false;
        bool unequal = false;
        std::uint64_t version = 0;
        std::vector<std::uint8_t> rows;
    };
    LastEqual m_lastEqual;
    std::uint64_t m_version = 0;
    std::vector<Companion> m_companions;
    unsigned m_companionsGeneration = ~0u;
};

} // namespace adrelo
