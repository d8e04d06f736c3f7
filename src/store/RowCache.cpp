#include "RowCache.h"

#include "DbError.h"
#include "TextFold.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace adrelo {

namespace {

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string foldBytes(std::string_view raw) {
    if (isAscii(raw)) {
        std::string out(raw);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return out;
    }
    return TextFold::folded(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
}

std::string primaryBytes(std::string_view raw) {
    if (isAscii(raw)) return foldBytes(raw);
    return TextFold::primaryKey(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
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

} // namespace

RowCache::RowCache(sqlite3* db, TableInfo info) : m_db(db), m_info(std::move(info)) {
    reload();
}

RowCache::Row RowCache::readRow(void* stmtPtr) const {
    auto* stmt = static_cast<sqlite3_stmt*>(stmtPtr);
    const int n = int(m_info.fields.size());
    Row row;
    row.rowid = sqlite3_column_int64(stmt, 0);
    row.nulls.assign(size_t(n + 63) / 64, 0);
    row.off.resize(size_t(2 * n + 1));
    std::vector<std::string> foldedValues(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        row.off[size_t(i)] = std::uint32_t(row.data.size());
        if (sqlite3_column_type(stmt, i + 1) == SQLITE_NULL) {
            row.nulls[size_t(i / 64)] |= (std::uint64_t(1) << (i % 64));
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i + 1));
        const std::string_view raw(text, size_t(sqlite3_column_bytes(stmt, i + 1)));
        row.data.append(raw);
        foldedValues[size_t(i)] = foldBytes(raw);
    }
    for (int i = 0; i < n; ++i) {
        row.off[size_t(n + i)] = std::uint32_t(row.data.size());
        row.data.append(foldedValues[size_t(i)]);
    }
    row.off[size_t(2 * n)] = std::uint32_t(row.data.size());
    row.data.shrink_to_fit();

    for (const IndexInfo& index : m_info.indexes) {
        std::string key;
        std::string secondary;
        for (const IndexColumn& col : index.columns) {
            const int f = col.field;
            const std::string_view raw(row.data.data() + row.off[size_t(f)],
                                       row.off[size_t(f) + 1] - row.off[size_t(f)]);
            key += col.nocase ? primaryBytes(raw) : std::string(raw);
            key += '\0';
            secondary += col.nocase ? foldedValues[size_t(f)] : std::string(raw);
            secondary += '\0';
        }
        key += '\1';
        key += secondary;
        row.sortKeys.push_back(std::move(key));
    }
    return row;
}

void RowCache::reload() {
    m_rows.clear();
    Stmt stmt(m_db, selectSql(m_info) + QStringLiteral(" ORDER BY rowid"));
    int rc;
    while ((rc = sqlite3_step(stmt.s)) == SQLITE_ROW)
        m_rows.push_back(readRow(stmt.s));
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    changed();
}

void RowCache::refreshRows(const std::vector<std::int64_t>& rowids) {
    if (rowids.size() > 2000) {
        reload();
        return;
    }
    // A few rows are patched into the order and search structures in place;
    // for more, rebuilding them once on next use is cheaper.
    const bool patch = rowids.size() <= 16;
    if (patch) m_orders.erase(-1); // natural order: trivial to rebuild
    Stmt stmt(m_db, selectSql(m_info) + QStringLiteral(" WHERE rowid=?"));
    for (std::int64_t id : rowids) {
        sqlite3_reset(stmt.s);
        sqlite3_bind_int64(stmt.s, 1, id);
        const int rc = sqlite3_step(stmt.s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        auto it = std::lower_bound(m_rows.begin(), m_rows.end(), id,
                                   [](const Row& r, std::int64_t v) { return r.rowid < v; });
        const bool present = it != m_rows.end() && it->rowid == id;
        const int slot = int(it - m_rows.begin());
        if (rc == SQLITE_ROW) {
            Row row = readRow(stmt.s);
            if (present) {
                if (patch) unorder(slot);
                *it = std::move(row);
                if (patch) repiece(slot, Splice::Replace);
            } else {
                m_rows.insert(it, std::move(row));
                if (patch) {
                    shiftOrders(slot, +1);
                    repiece(slot, Splice::Insert);
                }
            }
            if (patch) reorder(slot);
        } else if (present) {
            if (patch) {
                unorder(slot);
                shiftOrders(slot + 1, -1);
                repiece(slot, Splice::Erase);
            }
            m_rows.erase(it);
        }
    }
    if (patch)
        ++m_version;
    else
        changed();
}

bool RowCache::keyLess(int index, int a, int b) const {
    const std::string& ka = m_rows[size_t(a)].sortKeys[size_t(index)];
    const std::string& kb = m_rows[size_t(b)].sortKeys[size_t(index)];
    return ka < kb || (ka == kb && a < b);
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

std::string RowCache::blobPiece(int slot, const std::vector<int>& fields) const {
    std::string piece;
    for (int f : fields) {
        if (isNull(slot, f)) continue;
        piece.append(folded(slot, f));
        piece += '\x01'; // a needle never spans two fields
    }
    return piece;
}

// Puts one slot's piece into a buffer of per-slot pieces and moves the
// offsets of the slots after it.
static void splicePiece(std::string& text, std::vector<std::uint32_t>& start, size_t slot,
                        std::string_view piece, RowCache::Splice how) {
    const std::uint32_t from = start[slot];
    switch (how) {
    case RowCache::Splice::Replace: {
        const std::uint32_t oldLen = start[slot + 1] - from;
        text.replace(from, oldLen, piece);
        const std::int64_t delta = std::int64_t(piece.size()) - std::int64_t(oldLen);
        for (size_t k = slot + 1; k < start.size(); ++k)
            start[k] = std::uint32_t(start[k] + delta);
        break;
    }
    case RowCache::Splice::Insert:
        text.insert(from, piece);
        start.insert(start.begin() + std::ptrdiff_t(slot), from);
        for (size_t k = slot + 1; k < start.size(); ++k)
            start[k] += std::uint32_t(piece.size());
        break;
    case RowCache::Splice::Erase: {
        const std::uint32_t oldLen = start[slot + 1] - from;
        text.erase(from, oldLen);
        start.erase(start.begin() + std::ptrdiff_t(slot));
        for (size_t k = slot; k < start.size(); ++k)
            start[k] -= oldLen;
        break;
    }
    }
}

void RowCache::repiece(int slot, Splice how) {
    const size_t s = size_t(slot);
    for (auto& [fields, blob] : m_blobs)
        splicePiece(blob.text, blob.start, s,
                    how == Splice::Erase ? std::string() : blobPiece(slot, fields), how);
    for (auto& [key, col] : m_columns) {
        const auto& [field, foldedText] = key;
        const bool null = how != Splice::Erase && isNull(slot, field);
        const std::string_view piece = how == Splice::Erase
                                           ? std::string_view()
                                           : (foldedText ? folded(slot, field) : raw(slot, field));
        splicePiece(col.text, col.start, s, piece, how);
        if (how == Splice::Replace)
            col.null[s] = null;
        else if (how == Splice::Insert)
            col.null.insert(col.null.begin() + std::ptrdiff_t(s), null);
        else
            col.null.erase(col.null.begin() + std::ptrdiff_t(s));
    }
}

void RowCache::changed() {
    ++m_version;
    m_orders.clear();
    m_blobs.clear();
    m_columns.clear();
}

int RowCache::slotOf(std::int64_t rowid) const {
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), rowid,
                               [](const Row& r, std::int64_t v) { return r.rowid < v; });
    return (it != m_rows.end() && it->rowid == rowid) ? int(it - m_rows.begin()) : -1;
}

bool RowCache::isNull(int slot, int field) const {
    return (m_rows[size_t(slot)].nulls[size_t(field / 64)] >> (field % 64)) & 1;
}

std::string_view RowCache::raw(int slot, int field) const {
    const Row& r = m_rows[size_t(slot)];
    return {r.data.data() + r.off[size_t(field)], r.off[size_t(field) + 1] - r.off[size_t(field)]};
}

std::string_view RowCache::folded(int slot, int field) const {
    const Row& r = m_rows[size_t(slot)];
    const size_t k = size_t(m_info.fields.size() + field);
    return {r.data.data() + r.off[k], r.off[k + 1] - r.off[k]};
}

QString RowCache::text(int slot, int field) const {
    const std::string_view v = raw(slot, field);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QVariant RowCache::value(int slot, int field) const {
    if (isNull(slot, field)) return QVariant();
    const QString t = text(slot, field);
    switch (m_info.fields[field].type) {
    case FieldType::Integer:
        return t.toLongLong();
    case FieldType::Float:
    case FieldType::DateTime:
        return t.toDouble();
    case FieldType::Boolean:
        return t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0;
    default:
        return t;
    }
}

const std::vector<int>& RowCache::order(int index) {
    auto it = m_orders.find(index);
    if (it != m_orders.end()) return it->second;
    std::vector<int> ordered(m_rows.size());
    for (size_t i = 0; i < ordered.size(); ++i)
        ordered[i] = int(i);
    if (index >= 0) {
        std::sort(ordered.begin(), ordered.end(),
                  [&](int a, int b) { return keyLess(index, a, b); });
    }
    return m_orders.emplace(index, std::move(ordered)).first->second;
}

const RowCache::Column& RowCache::column(int field, bool foldedText) {
    const auto key = std::make_pair(field, foldedText);
    if (auto it = m_columns.find(key); it != m_columns.end()) return it->second;
    Column col;
    col.start.reserve(m_rows.size() + 1);
    col.null.reserve(m_rows.size());
    for (int slot = 0; slot < size(); ++slot) {
        col.start.push_back(std::uint32_t(col.text.size()));
        col.null.push_back(isNull(slot, field));
        col.text.append(foldedText ? folded(slot, field) : raw(slot, field));
    }
    col.start.push_back(std::uint32_t(col.text.size()));
    return m_columns.emplace(key, std::move(col)).first->second;
}

std::vector<std::uint8_t> RowCache::containsAny(const std::vector<int>& fields,
                                                std::string_view needle) {
    auto it = m_blobs.find(fields);
    if (it == m_blobs.end()) {
        Blob blob;
        blob.start.reserve(m_rows.size() + 1);
        for (int slot = 0; slot < size(); ++slot) {
            blob.start.push_back(std::uint32_t(blob.text.size()));
            blob.text.append(blobPiece(slot, fields));
        }
        blob.start.push_back(std::uint32_t(blob.text.size()));
        it = m_blobs.emplace(fields, std::move(blob)).first;
    }
    const Blob& blob = it->second;
    std::vector<std::uint8_t> hit(m_rows.size(), 0);
    if (needle.empty()) { // found in every value that is not null
        for (size_t slot = 0; slot < hit.size(); ++slot)
            hit[slot] = blob.start[slot + 1] > blob.start[slot];
        return hit;
    }
    const char* base = blob.text.data();
    size_t pos = 0;
    const size_t end = blob.text.size();
    while (pos < end) {
        const void* found = memmem(base + pos, end - pos, needle.data(), needle.size());
        if (!found) break;
        const size_t at = size_t(static_cast<const char*>(found) - base);
        const auto slotIt =
            std::upper_bound(blob.start.begin(), blob.start.end(), std::uint32_t(at));
        const size_t slot = size_t(slotIt - blob.start.begin()) - 1;
        hit[slot] = 1;
        pos = blob.start[slot + 1];
    }
    return hit;
}

} // namespace adrelo
