#include "RowCache.h"

#include "DateValue.h"
#include "DbError.h"
#include "RowReader.h"
#include "TextFold.h"
#include "TextSearch.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <malloc.h>
#ifdef ADRELO_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace adrelo {

namespace {

// Gives the pages of what was freed back to the system at once, as a load
// leaves much behind; jemalloc would otherwise keep them for some seconds.
void releaseFreedMemory() {
#ifdef ADRELO_JEMALLOC
    const std::string purge = "arena." + std::to_string(MALLCTL_ARENAS_ALL) + ".purge";
    mallctl(purge.c_str(), nullptr, nullptr, nullptr, 0);
#else
    malloc_trim(0);
#endif
}

QString selectSql(const TableInfo& info) {
    return QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(info.name);
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const QString& sql) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Stmt() { sqlite3_finalize(s); }
};

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The last row r in [row, rows) whose value starts at or before `pos`:
// hits come in text order. The next few rows are looked at one by one
// (they share cache lines), then the search gallops forward and halves
// without branches, which a processor cannot foresee here.
size_t rowAt(const TextOffsets& start, size_t row, size_t rows, size_t pos) {
    for (int k = 0; k < 8; ++k) {
        if (row + 1 >= rows || start[row + 1] > pos) return row;
        ++row;
    }
    size_t step = 1;
    while (row + step < rows && start[row + step] <= pos) {
        row += step;
        step *= 2;
    }
    // start[row] <= pos; the answer lies in [row, min(row + step, rows)).
    size_t at = row;
    size_t len = std::min(row + step, rows) - row;
    while (len > 1) {
        const size_t half = len / 2;
        at = start[at + half] <= pos ? at + half : at;
        len -= half;
    }
    return at;
}

} // namespace

struct RowCache::Needle {
    std::string folded;
    std::string search;
    bool plain = true; // the search form equals the case fold
    bool ignoreAccents = false;
};

RowCache::RowCache(sqlite3* db, TableInfo info) : m_db(db), m_info(std::move(info)) {
    reload();
}

RowCache::~RowCache() = default;

void RowCache::readAll(void* stmtPtr, std::vector<std::int64_t>& rowids,
                       std::vector<TextColumn>& columns) const {
    const size_t n = m_info.fields.size();
    columns.assign(n, TextColumn());
    RowReader::read(m_db, static_cast<sqlite3_stmt*>(stmtPtr), int(n),
                    [&](const RowReader::Batch& b) {
                        rowids.insert(rowids.end(), b.rowids.begin(), b.rowids.end());
                        for (size_t i = 0; i < n; ++i) {
                            const char* text = b.text[i].data();
                            for (std::uint32_t size : b.sizes[i]) {
                                if (size == RowReader::Batch::kNull) {
                                    columns[i].append({}, true);
                                    continue;
                                }
                                columns[i].append({text, size}, false);
                                text += size;
                            }
                        }
                    });
}

void RowCache::reload() {
    std::vector<std::int64_t> rowids;
    std::vector<TextColumn> columns;
    Stmt stmt(m_db, selectSql(m_info) + QStringLiteral(" ORDER BY rowid"));
    readAll(stmt.s, rowids, columns);
    for (TextColumn& c : columns)
        c.squeeze();
    m_rowids = std::move(rowids);
    m_columns = std::move(columns);
    changed();
    // The load's growth buffers and the pages read are not needed again.
    sqlite3_db_release_memory(m_db);
    releaseFreedMemory();
}

void RowCache::refreshRows(const std::vector<std::int64_t>& rowids) {
    if (rowids.size() > 2000) {
        reload();
        return;
    }
    // The changed rows as the file has them now; absent ones were deleted.
    std::vector<std::int64_t> ids;
    std::vector<TextColumn> fresh;
    {
        QStringList list;
        for (std::int64_t id : rowids)
            list << QString::number(id);
        Stmt stmt(m_db,
                  selectSql(m_info) +
                      QStringLiteral(" WHERE rowid IN (%1) ORDER BY rowid").arg(list.join(u',')));
        readAll(stmt.s, ids, fresh);
    }
    std::vector<bool> inFile(rowids.size(), false);
    for (size_t i = 0, k = 0; i < rowids.size(); ++i) {
        while (k < ids.size() && ids[k] < rowids[i])
            ++k;
        inFile[i] = k < ids.size() && ids[k] == rowids[i];
    }
    // A few rows are moved within the orders in place; for more, sorting
    // again on next use is cheaper.
    const bool patch = rowids.size() <= 16;
    m_orders.erase(-1); // natural order: trivial to rebuild
    if (!patch) {
        m_orders.clear();
        std::vector<int> oldToNew;
        merge(rowids, inFile, fresh, oldToNew);
        ++m_version;
        return;
    }
    // A few rows are changed in place and moved within the orders.
    using Splice = TextColumn::Splice;
    size_t freshRow = 0;
    for (size_t i = 0; i < rowids.size(); ++i) {
        const auto it = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowids[i]);
        const bool present = it != m_rowids.end() && *it == rowids[i];
        const int slot = int(it - m_rowids.begin());
        if (present) unorder(slot);
        if (inFile[i]) {
            if (!present) {
                m_rowids.insert(it, rowids[i]);
                shiftOrders(slot, +1);
            }
            for (size_t f = 0; f < m_columns.size(); ++f)
                m_columns[f].splice(size_t(slot), present ? Splice::Replace : Splice::Insert,
                                    fresh[f], freshRow);
            reorder(slot);
            ++freshRow;
        } else if (present) {
            shiftOrders(slot + 1, -1);
            for (TextColumn& c : m_columns)
                c.splice(size_t(slot), Splice::Erase, c, 0);
            m_rowids.erase(it);
        }
    }
    ++m_version;
}

// Rebuilds the columns with the changed rows put in, replaced or taken out,
// copying the unchanged runs whole.
void RowCache::merge(const std::vector<std::int64_t>& ids, const std::vector<bool>& inFile,
                     const std::vector<TextColumn>& fresh, std::vector<int>& oldToNew) {
    const size_t fields = m_columns.size();
    std::vector<TextColumn> columns(fields);
    std::vector<std::int64_t> rowids;
    rowids.reserve(m_rowids.size() + ids.size());
    oldToNew.assign(m_rowids.size(), -1);
    size_t old = 0;
    size_t freshRow = 0;
    const auto copyOld = [&](size_t to) {
        for (size_t f = 0; f < fields; ++f)
            columns[f].appendRange(m_columns[f], old, to);
        for (; old < to; ++old) {
            oldToNew[old] = int(rowids.size());
            rowids.push_back(m_rowids[old]);
        }
    };
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto at =
            std::lower_bound(m_rowids.begin() + std::ptrdiff_t(old), m_rowids.end(), ids[i]);
        copyOld(size_t(at - m_rowids.begin()));
        if (old < m_rowids.size() && m_rowids[old] == ids[i]) ++old; // replaced or deleted
        if (!inFile[i]) continue;
        for (size_t f = 0; f < fields; ++f)
            columns[f].appendRange(fresh[f], freshRow, freshRow + 1);
        rowids.push_back(ids[i]);
        ++freshRow;
    }
    copyOld(m_rowids.size());
    for (TextColumn& c : columns)
        c.squeeze();
    m_rowids = std::move(rowids);
    m_columns = std::move(columns);
}

SearchText RowCache::primary(int slot, int field, std::string& scratch) const {
    const TextColumn& col = m_columns[size_t(field)];
    if (col.searchIsPrimary(size_t(slot))) return col.search(size_t(slot));
    scratch = TextFold::primaryKey(fromUtf8(col.raw(size_t(slot))));
    return {scratch, false};
}

bool RowCache::keyLess(int index, int a, int b) const {
    const IndexInfo& idx = m_info.indexes[index];
    std::string sa, sb;
    for (const IndexColumn& c : idx.columns) {
        const int cmp = c.nocase
                            ? SearchText::compare(primary(a, c.field, sa), primary(b, c.field, sb))
                            : raw(a, c.field).compare(raw(b, c.field));
        if (cmp != 0) return cmp < 0;
    }
    for (const IndexColumn& c : idx.columns) {
        if (!c.nocase || raw(a, c.field) == raw(b, c.field)) continue;
        const int cmp = folded(a, c.field, sa).compare(folded(b, c.field, sb));
        if (cmp != 0) return cmp < 0;
    }
    return a < b;
}

namespace {

// Eight bytes of a key from `at` on, zero-padded: keys whose words differ
// are in the order of their words.
std::uint64_t keyWord(SearchText key, size_t at) {
    std::uint64_t word = 0;
    for (size_t i = at; i < at + 8; ++i) {
        const char ch = i < key.text.size()
                            ? (key.lowerAscii ? SearchText::lower(key.text[i]) : key.text[i])
                            : '\0';
        word = (word << 8) | static_cast<unsigned char>(ch);
    }
    return word;
}

} // namespace

// What the sort compares first: the first column's key in sixteen bytes,
// and the second's, which decide between equal first keys
// when those are whole (no longer, and holding no zero byte that the
// padding could be taken for). Where both keys are whole and their case
// folds add nothing, equal words leave only the rows' order to decide.
RowCache::SortKey RowCache::sortKey(int index, int slot) const {
    const IndexInfo& idx = m_info.indexes[index];
    SortKey k;
    k.slot = slot;
    if (idx.columns.isEmpty()) return k;
    std::string scratch;
    bool foldsAgree = true;
    const auto keyOf = [&](const IndexColumn& c) {
        if (!c.nocase) return SearchText{raw(slot, c.field), false};
        const TextColumn& col = m_columns[size_t(c.field)];
        foldsAgree =
            foldsAgree && col.searchIsFolded(size_t(slot)) && col.searchIsPrimary(size_t(slot));
        return primary(slot, c.field, scratch);
    };
    const auto fits = [](SearchText key, size_t bytes) {
        return key.text.size() <= bytes &&
               std::memchr(key.text.data(), 0, key.text.size()) == nullptr;
    };
    const SearchText first = keyOf(idx.columns[0]);
    k.first[0] = keyWord(first, 0);
    k.first[1] = keyWord(first, 8);
    k.whole = fits(first, 16);
    bool secondWhole = true;
    if (idx.columns.size() > 1) {
        const SearchText second = keyOf(idx.columns[1]);
        k.second[0] = keyWord(second, 0);
        k.second[1] = keyWord(second, 8);
        secondWhole = fits(second, 16);
    }
    k.complete = k.whole && secondWhole && idx.columns.size() <= 2 && foldsAgree;
    return k;
}

void RowCache::unorder(int slot) {
    for (auto& [index, ordered] : m_orders) {
        auto pos = std::find(ordered.begin(), ordered.end(), slot);
        if (pos != ordered.end()) ordered.erase(pos);
    }
}

void RowCache::reorder(int slot) {
    for (auto& [index, ordered] : m_orders) {
        const int i = index;
        auto pos = std::lower_bound(ordered.begin(), ordered.end(), slot,
                                    [&](int a, int b) { return keyLess(i, a, b); });
        ordered.insert(pos, slot);
    }
}

void RowCache::shiftOrders(int from, int by) {
    for (auto& [index, ordered] : m_orders)
        for (int& s : ordered)
            if (s >= from) s += by;
}

void RowCache::changed() {
    ++m_version;
    m_orders.clear();
}

int RowCache::slotOf(std::int64_t rowid) const {
    auto it = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
    return (it != m_rowids.end() && *it == rowid) ? int(it - m_rowids.begin()) : -1;
}

bool RowCache::isNull(int slot, int field) const {
    return m_columns[size_t(field)].isNull(size_t(slot));
}

std::string_view RowCache::raw(int slot, int field) const {
    return m_columns[size_t(field)].raw(size_t(slot));
}

std::string_view RowCache::searchText(int slot, int field, std::string& scratch) const {
    return m_columns[size_t(field)].search(size_t(slot)).bytes(scratch);
}

std::string RowCache::searchText(int slot, int field) const {
    std::string scratch;
    return std::string(searchText(slot, field, scratch));
}

std::string_view RowCache::folded(int slot, int field, std::string& scratch) const {
    const TextColumn& col = m_columns[size_t(field)];
    if (col.searchIsFolded(size_t(slot))) return col.search(size_t(slot)).bytes(scratch);
    scratch = TextFold::folded(col.raw(size_t(slot)));
    return scratch;
}

QString RowCache::text(int slot, int field) const {
    return fromUtf8(raw(slot, field));
}

QVariant RowCache::value(int slot, int field) const {
    if (isNull(slot, field)) return QVariant();
    const QString t = text(slot, field);
    switch (m_info.fields[field].type) {
    case FieldType::Integer:
        return t.toLongLong();
    case FieldType::Float:
        return t.toDouble();
    case FieldType::DateTime:
        return DateValue::fromStored(t);
    case FieldType::Boolean:
        return t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0;
    default:
        return t;
    }
}

const std::vector<int>& RowCache::order(int index) {
    auto it = m_orders.find(index);
    if (it != m_orders.end()) return it->second;
    std::vector<int> ordered(m_rowids.size());
    if (index < 0) {
        for (size_t i = 0; i < ordered.size(); ++i)
            ordered[i] = int(i);
    } else {
        std::vector<SortKey> keyed(m_rowids.size());
        for (size_t i = 0; i < keyed.size(); ++i)
            keyed[i] = sortKey(index, int(i));
        std::sort(keyed.begin(), keyed.end(), [&](const SortKey& a, const SortKey& b) {
            if (a.first[0] != b.first[0]) return a.first[0] < b.first[0];
            if (a.first[1] != b.first[1]) return a.first[1] < b.first[1];
            if (a.whole && b.whole) {
                if (a.second[0] != b.second[0]) return a.second[0] < b.second[0];
                if (a.second[1] != b.second[1]) return a.second[1] < b.second[1];
                if (a.complete && b.complete) return a.slot < b.slot;
            }
            return keyLess(index, a.slot, b.slot);
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            ordered[i] = keyed[i].slot;
    }
    return m_orders.emplace(index, std::move(ordered)).first->second;
}

const RowCache::Ranked& RowCache::ranked(int index) {
    if (m_ranksVersion != m_version) {
        m_ranked.clear();
        m_ranksVersion = m_version;
    }
    auto it = m_ranked.find(index);
    if (it != m_ranked.end()) return it->second;
    const std::vector<int>& ordered = order(index);
    Ranked r;
    r.rank.resize(ordered.size());
    r.rowids.resize(ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i) {
        r.rank[size_t(ordered[i])] = int(i);
        r.rowids[i] = m_rowids[size_t(ordered[i])];
    }
    return m_ranked.emplace(index, std::move(r)).first->second;
}

namespace {

// Bits by place in an order, set for each slot marked in `pass`. The marks
// are read in storage order, and the bits are then read off in order: all
// reads go forward, where walking the order would read the marks at random.
std::vector<std::uint64_t> placesMarked(const std::vector<std::uint8_t>& pass,
                                        const std::vector<int>& rank) {
    const size_t n = rank.size();
    std::vector<std::uint64_t> bits((n + 63) / 64, 0);
    size_t s = 0;
    for (; s + 8 <= n; s += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, pass.data() + s, 8);
        if (!eight) continue; // most rows fail a narrow filter
        for (size_t k = s; k < s + 8; ++k) {
            const auto r = unsigned(rank[k]);
            bits[r / 64] |= std::uint64_t(pass[k] != 0) << (r % 64);
        }
    }
    for (; s < n; ++s) {
        if (!pass[s]) continue;
        const auto r = unsigned(rank[s]);
        bits[r / 64] |= std::uint64_t(1) << (r % 64);
    }
    return bits;
}

// out[i] = from[place] for each set bit, places ascending.
template <class T>
std::vector<T> pickPlaces(const std::vector<std::uint64_t>& bits, const std::vector<T>& from) {
    size_t count = 0;
    for (std::uint64_t word : bits)
        count += size_t(__builtin_popcountll(word));
    std::vector<T> out;
    out.reserve(count);
    for (size_t w = 0; w < bits.size(); ++w)
        for (std::uint64_t word = bits[w]; word; word &= word - 1)
            out.push_back(from[w * 64 + size_t(__builtin_ctzll(word))]);
    return out;
}

} // namespace

const std::vector<std::int64_t>& RowCache::rowidsInOrder(int index) {
    return ranked(index).rowids;
}

std::vector<std::int64_t> RowCache::rowidsInOrder(const std::vector<std::uint8_t>& pass,
                                                  int index) {
    const Ranked& r = ranked(index);
    return pickPlaces(placesMarked(pass, r.rank), r.rowids);
}

std::vector<std::uint8_t> RowCache::equalRows(int field, std::string_view value, bool folded,
                                              bool unequal) {
    LastEqual& last = m_lastEqual;
    if (last.version == m_version && last.field == field && last.value == value &&
        last.folded == folded && last.unequal == unequal)
        return last.rows;
    const TextColumn& col = m_columns[size_t(field)];
    const size_t rows = col.size();
    const size_t m = value.size();
    std::vector<std::uint8_t> out(rows);
    // The first byte settles most values of the same length.
    const auto equal = [&](std::string_view v) {
        return v.size() == m &&
               (m == 0 || (v[0] == value[0] && std::memcmp(v.data(), value.data(), m) == 0));
    };
    if (folded) {
        // The search form is the fold but for a few marked values, which
        // are folded exactly, each distinct value once. Most search forms
        // are the raw text lower-cased; the others are compared as kept.
        const char* text = col.rawBlock().data();
        const TextOffsets& start = col.rawStarts();
        // A lower-case letter also matches its capital, which lacks only bit 5.
        const char first = m ? value[0] : 0;
        const char caseBit = unsigned(first - 'a') < 26u ? 0x20 : 0;
        std::uint8_t* marks = out.data();
        // Length and first byte are tested without branching: which rows
        // have the length is too random to be guessed. The first byte of an
        // empty last value is the block's terminating zero.
        start.forEachSpan([&, text](size_t r, std::uint32_t at, std::uint32_t next) {
            const bool near = (next - at == m) & (m == 0 || char(text[at] | caseBit) == first);
            marks[r] = near && (m <= 1 || SearchText{{text + at, m}, true}.equals(value));
        });
        col.forEachOwnSearch([&](size_t r) {
            if (r < rows) out[r] = col.search(r).equals(value);
        });
        std::unordered_map<std::string_view, bool> seen;
        col.forEachNotFolded([&](size_t r) {
            if (r >= rows) return;
            const std::string_view raw = col.raw(r);
            auto it = seen.find(raw);
            if (it == seen.end()) it = seen.emplace(raw, equal(TextFold::folded(raw))).first;
            out[r] = it->second;
        });
    } else {
        const char* text = col.rawBlock().data();
        std::uint8_t* marks = out.data();
        col.rawStarts().forEachSpan([&, text](size_t r, std::uint32_t at, std::uint32_t next) {
            marks[r] = equal(std::string_view(text + at, next - at));
        });
    }
    if (unequal)
        for (size_t r = 0; r < rows; ++r)
            out[r] ^= 1;
    if (unequal || m == 0) // a null value has no text but equals nothing
        for (size_t r = 0; r < rows; ++r)
            if (col.isNull(r)) out[r] = 0;
    last = {field, std::string(value), folded, unequal, m_version, out};
    return out;
}

// Whether a value in which the needle's search form was found matches.
bool RowCache::exactMatch(const TextColumn& col, int slot, const Needle& needle) {
    if (needle.ignoreAccents) return true;
    // Where both forms agree with the case fold the search form decides;
    // a value whose fold agrees cannot hold a needle whose fold does not.
    if (col.searchIsFolded(size_t(slot))) return needle.plain;
    const std::string_view raw = col.raw(size_t(slot));
    return TextFold::folded(raw).find(needle.folded) != std::string::npos;
}

bool RowCache::valueContains(const TextColumn& col, int slot, const Needle& needle) {
    if (col.isNull(size_t(slot))) return false;
    if (!col.search(size_t(slot)).contains(needle.search)) return false;
    return exactMatch(col, slot, needle);
}

// Marks the rows in [from, to) whose value holds the needle.
void RowCache::scanColumn(const TextColumn& col, const Needle& needle,
                          std::vector<std::uint8_t>& hit, size_t from, size_t to) {
    const size_t m = needle.search.size();
    if (from >= to) return;
    if (m == 0) {
        for (size_t r = from; r < to; ++r)
            if (!hit[r] && valueContains(col, int(r), needle)) hit[r] = 1;
        return;
    }
    if (!needle.plain && !needle.ignoreAccents) {
        // Only a value whose fold differs from its search form can hold
        // such a needle: those are few, and each is checked exactly.
        col.forEachNotFolded([&](size_t r) {
            if (r >= from && r < to && !hit[r] && valueContains(col, int(r), needle)) hit[r] = 1;
        });
        return;
    }
    // The search forms of their own are scanned as they are; the raw text
    // of the other values ignoring ASCII case.
    const TextOffsets& own = col.ownSearchStarts();
    if (own.size() != 0)
        scanBlock(col, needle, hit, from, to, col.ownSearchBlock(), own, &TextSearch::find, false);
    scanBlock(col, needle, hit, from, to, col.rawBlock(), col.rawStarts(),
              &TextSearch::findIgnoringCase, true);
}

// Marks the rows in [from, to) whose piece of the block holds the needle.
void RowCache::scanBlock(const TextColumn& col, const Needle& needle,
                         std::vector<std::uint8_t>& hit, size_t from, size_t to,
                         const std::string& block, const TextOffsets& start, FindIn find,
                         bool skipOwn) {
    const size_t m = needle.search.size();
    const std::string_view text(block.data(), start[to]);
    size_t row = from;
    size_t pos = start[from];
    for (;;) {
        // Rows found in an earlier field are not searched again.
        if (hit[row]) {
            while (row < to && hit[row])
                ++row;
            if (row == to) return;
            pos = std::max(pos, size_t(start[row]));
        }
        const size_t at = find(text, pos, needle.search);
        if (at == TextSearch::npos) return;
        row = rowAt(start, row, to, at);
        const size_t end = start[row + 1];
        if (at + m > end) { // runs on into the next value
            pos = at + 1;
            continue;
        }
        if (!hit[row] && !(skipOwn && col.hasOwnSearch(row)) && exactMatch(col, int(row), needle))
            hit[row] = 1;
        pos = end;
        if (row + 1 == to) return;
        ++row;
    }
}

void RowCache::scanRows(const std::vector<Scan>& scans, std::vector<std::uint8_t>& hit, size_t from,
                        size_t to) {
    for (const Scan& scan : scans)
        scanColumn(*scan.column, *scan.needle, hit, from, to);
}

RowCache::Companion* RowCache::companionOf(int field) {
    if (m_companionsGeneration != SearchCompanions::generation()) {
        m_companionsGeneration = SearchCompanions::generation();
        m_companions.clear();
        for (const SearchCompanion& spec : SearchCompanions::all()) {
            Companion c;
            c.field = m_info.fieldIndex(spec.field);
            c.with = m_info.fieldIndex(spec.with);
            c.spec = spec;
            if (c.field >= 0 && c.with >= 0 && spec.form && spec.needle)
                m_companions.push_back(std::move(c));
        }
    }
    for (Companion& c : m_companions)
        if (c.field == field) return &c;
    return nullptr;
}

// The forms are made for all rows at the first search that needs them after
// a change; the keystrokes that follow only scan them.
const TextColumn& RowCache::formsOf(Companion& c) {
    if (c.made && c.version == m_version) return c.forms;
    const TextColumn& values = m_columns[size_t(c.field)];
    const TextColumn& with = m_columns[size_t(c.with)];
    TextColumn forms;
    std::string form;
    for (size_t r = 0; r < values.size(); ++r) {
        if (values.isNull(r)) {
            forms.append({}, true);
            continue;
        }
        c.spec.form(values.raw(r), with.raw(r), form);
        forms.append(form, false);
    }
    forms.squeeze();
    c.forms = std::move(forms);
    c.version = m_version;
    c.made = true;
    return c.forms;
}

namespace {
std::atomic<size_t> g_splitScanFrom{size_t(4) << 20};
} // namespace

size_t RowCache::splitScanFrom() {
    return g_splitScanFrom.load(std::memory_order_relaxed);
}

void RowCache::setSplitScanFrom(size_t bytes) {
    g_splitScanFrom.store(bytes, std::memory_order_relaxed);
}

// Each of two threads marks its own half of the rows. Without a second
// thread to be had, one scans them all.
void RowCache::splitScan(const std::vector<Scan>& scans, std::vector<std::uint8_t>& hit) {
    const size_t rows = hit.size();
    const size_t half = rows / 2;
    std::exception_ptr failed;
    std::thread other;
    try {
        other = std::thread([&] {
            try {
                scanRows(scans, hit, half, rows);
            } catch (...) {
                failed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        scanRows(scans, hit, 0, rows);
        return;
    }
    try {
        scanRows(scans, hit, 0, half);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (failed) std::rethrow_exception(failed);
}

std::vector<std::uint8_t> RowCache::containsAny(const std::vector<int>& fields,
                                                std::string_view foldedNeedle, bool ignoreAccents) {
    Needle needle;
    needle.folded.assign(foldedNeedle);
    needle.search = TextFold::searchKey(fromUtf8(foldedNeedle));
    needle.plain = needle.search == needle.folded;
    needle.ignoreAccents = ignoreAccents;

    const size_t rows = m_rowids.size();
    if (m_last.version == m_version && m_last.fields == fields &&
        m_last.ignoreAccents == ignoreAccents && m_last.hits.size() == rows &&
        m_last.folded == needle.folded)
        return m_last.hits; // the same search again, as when only the group changes
    // A needle that holds the last one can only be found where that one
    // was. Looking at those rows one by one beats scanning the columns
    // only while they are few.
    size_t bytes = 0;
    for (int f : fields)
        bytes += m_columns[size_t(f)].rawBlock().size();
    const bool narrows = m_last.version == m_version && m_last.fields == fields &&
                         m_last.ignoreAccents == ignoreAccents && m_last.hits.size() == rows &&
                         needle.folded.find(m_last.folded) != std::string::npos &&
                         needle.search.find(m_last.search) != std::string::npos &&
                         m_last.hitCount * fields.size() * 256 < bytes;
    // A field with a companion is searched in its forms when the text is
    // one for them; they hold whatever its text would have matched.
    std::vector<Needle> companionNeedles;
    companionNeedles.reserve(fields.size());
    std::vector<Scan> scans;
    scans.reserve(fields.size());
    for (int f : fields) {
        Companion* c = companionOf(f);
        std::string typed = c ? c->spec.needle(foldedNeedle) : std::string();
        if (typed.empty()) {
            scans.push_back({&m_columns[size_t(f)], &needle});
            continue;
        }
        Needle& own = companionNeedles.emplace_back();
        own.folded = typed;
        own.search = std::move(typed);
        own.ignoreAccents = ignoreAccents;
        scans.push_back({&formsOf(*c), &own});
    }
    std::vector<std::uint8_t> hit(rows, 0);
    if (narrows) {
        for (size_t r = 0; r < rows; ++r) {
            if (!m_last.hits[r]) continue;
            for (const Scan& scan : scans) {
                if (valueContains(*scan.column, int(r), *scan.needle)) {
                    hit[r] = 1;
                    break;
                }
            }
        }
    } else if (bytes >= splitScanFrom() && rows >= 2) {
        splitScan(scans, hit);
    } else {
        scanRows(scans, hit, 0, rows);
    }
    m_last.fields = fields;
    m_last.folded = needle.folded;
    m_last.search = needle.search;
    m_last.ignoreAccents = ignoreAccents;
    m_last.version = m_version;
    m_last.hits = hit;
    m_last.hitCount = size_t(std::count(hit.begin(), hit.end(), std::uint8_t(1)));
    return hit;
}

} // namespace adrelo
