#include "TextColumn.h"

#include "DbError.h"
#include "TextFold.h"

#include <QString>
#include <limits>

namespace adrelo {

namespace {

std::uint32_t offset(size_t at) {
    if (at > std::numeric_limits<std::uint32_t>::max())
        throw DbError(QStringLiteral("A field holds more text than the engine can keep in memory"));
    return std::uint32_t(at);
}

} // namespace

TextColumn::TextColumn() {
    m_start.push_back(0);
}

void TextColumn::setBit(std::vector<std::uint64_t>& bits, size_t i) {
    if (bits.size() <= i / 64) bits.resize(i / 64 + 1, 0);
    bits[i / 64] |= std::uint64_t(1) << (i % 64);
}

void TextColumn::unshareSearch() {
    if (!m_searchShared) return;
    m_search = m_text;
    m_searchShared = false;
}

void TextColumn::unshareStarts() {
    if (!m_startsShared) return;
    m_searchStart = m_start;
    m_startsShared = false;
}

void TextColumn::appendPieces(std::string_view raw, std::string_view search) {
    if (m_searchShared && search.data() != raw.data() && search != raw) unshareSearch();
    if (!m_searchShared) {
        if (m_startsShared && search.size() != raw.size()) unshareStarts();
        m_search.append(search);
        if (!m_startsShared) m_searchStart.push_back(offset(m_search.size()));
    }
    m_text.append(raw);
    m_start.push_back(offset(m_text.size()));
}

void TextColumn::append(std::string_view raw, bool null) {
    const size_t row = size();
    if (null) {
        setBit(m_null, row);
        appendPieces({}, {});
        return;
    }
    unsigned char high = 0;
    bool upper = false;
    for (unsigned char c : raw) {
        high |= c;
        upper |= unsigned(c - 'A') < 26u;
    }
    if (high < 0x80) { // ASCII: the search form is the lower case, as long as the raw text
        if (upper) {
            unshareSearch();
            const size_t at = m_search.size();
            m_search.append(raw);
            for (size_t k = at; k < m_search.size(); ++k)
                m_search[k] = char(m_search[k] | (unsigned(m_search[k] - 'A') < 26u ? 0x20 : 0));
            if (!m_startsShared) m_searchStart.push_back(offset(m_search.size()));
            m_text.append(raw);
            m_start.push_back(offset(m_text.size()));
        } else {
            appendPieces(raw, raw);
        }
        return;
    }
    m_key.assign(raw);
    auto known = m_recent.find(m_key);
    if (known == m_recent.end()) {
        if (m_recent.size() >= 8192) m_recent.clear();
        const QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const std::string primary = TextFold::primaryKey(text);
        Folds folds;
        folds.search = TextFold::searchKeyOfPrimary(primary);
        folds.notFolded = TextFold::folded(raw) != folds.search;
        folds.notPrimary = primary != folds.search;
        known = m_recent.emplace(m_key, std::move(folds)).first;
    }
    const Folds& folds = known->second;
    if (folds.notFolded) setBit(m_notFolded, row);
    if (folds.notPrimary) setBit(m_notPrimary, row);
    appendPieces(raw, folds.search);
}

void TextColumn::appendRange(const TextColumn& other, size_t from, size_t to) {
    if (from >= to) return;
    const size_t base = size();
    for (const auto& [mine, theirs] :
         {std::pair{&m_null, &other.m_null}, std::pair{&m_notFolded, &other.m_notFolded},
          std::pair{&m_notPrimary, &other.m_notPrimary}}) {
        for (size_t w = from / 64; w < theirs->size() && w * 64 < to; ++w) {
            for (std::uint64_t word = (*theirs)[w]; word; word &= word - 1) {
                const size_t row = w * 64 + size_t(__builtin_ctzll(word));
                if (row >= from && row < to) setBit(*mine, base + row - from);
            }
        }
    }
    const bool searchDiffers = !other.m_searchShared;
    if (searchDiffers) unshareSearch();
    if (!other.m_startsShared) unshareStarts();
    if (!m_searchShared) {
        const TextOffsets& s = other.searchStarts();
        const std::uint32_t first = s[from];
        const size_t at = m_search.size();
        m_search.append(other.searchBlock(), first, s[to] - first);
        if (!m_startsShared)
            for (size_t k = from + 1; k <= to; ++k)
                m_searchStart.push_back(offset(at + s[k] - first));
    }
    const std::uint32_t first = other.m_start[from];
    const size_t at = m_text.size();
    m_text.append(other.m_text, first, other.m_start[to] - first);
    for (size_t k = from + 1; k <= to; ++k)
        m_start.push_back(offset(at + other.m_start[k] - first));
}

// Puts one row's piece into a block of per-row pieces and moves the
// offsets of the rows after it.
static void splicePiece(std::string& text, TextOffsets& start, size_t row, std::string_view piece,
                        TextColumn::Splice how) {
    const std::uint32_t from = start[row];
    switch (how) {
    case TextColumn::Splice::Replace: {
        const std::uint32_t oldLen = start[row + 1] - from;
        text.replace(from, oldLen, piece);
        offset(text.size());
        start.shift(row + 1, std::int64_t(piece.size()) - std::int64_t(oldLen));
        break;
    }
    case TextColumn::Splice::Insert:
        text.insert(from, piece);
        offset(text.size());
        start.insert(row, from);
        start.shift(row + 1, std::int64_t(piece.size()));
        break;
    case TextColumn::Splice::Erase: {
        const std::uint32_t oldLen = start[row + 1] - from;
        text.erase(from, oldLen);
        start.erase(row);
        start.shift(row, -std::int64_t(oldLen));
        break;
    }
    }
}

void TextColumn::spliceBit(std::vector<std::uint64_t>& bits, size_t rows, size_t i, Splice how,
                           bool on) {
    const size_t after = how == Splice::Insert ? rows + 1 : rows;
    if (bits.size() < (after + 63) / 64) bits.resize((after + 63) / 64, 0);
    const size_t w0 = i / 64;
    const std::uint64_t low = (std::uint64_t(1) << (i % 64)) - 1; // the bits below i
    if (how == Splice::Insert) {
        for (size_t w = bits.size() - 1; w > w0; --w)
            bits[w] = (bits[w] << 1) | (bits[w - 1] >> 63);
        bits[w0] = (bits[w0] & low) | ((bits[w0] & ~low) << 1);
    } else if (how == Splice::Erase) {
        bits[w0] = (bits[w0] & low) | ((bits[w0] >> 1) & ~low);
        for (size_t w = w0; w + 1 < bits.size(); ++w) {
            bits[w] |= bits[w + 1] << 63;
            bits[w + 1] >>= 1;
        }
        return;
    }
    bits[w0] &= ~(std::uint64_t(1) << (i % 64));
    if (on) bits[w0] |= std::uint64_t(1) << (i % 64);
}

void TextColumn::splice(size_t row, Splice how, const TextColumn& other, size_t from) {
    const size_t rows = size();
    const bool erase = how == Splice::Erase;
    const std::string_view raw = erase ? std::string_view() : other.raw(from);
    const std::string_view search = erase ? std::string_view() : other.search(from);
    spliceBit(m_null, rows, row, how, !erase && other.isNull(from));
    spliceBit(m_notFolded, rows, row, how, !erase && !other.searchIsFolded(from));
    spliceBit(m_notPrimary, rows, row, how, !erase && !other.searchIsPrimary(from));
    // The search side first: unsharing copies the raw side as it still is.
    if (m_searchShared && search != raw) unshareSearch();
    if (!m_searchShared) {
        if (m_startsShared && search.size() != raw.size()) unshareStarts();
        if (m_startsShared) { // same lengths: the raw offsets serve both
            const std::uint32_t at = m_start[row];
            const std::uint32_t oldLen = how == Splice::Insert ? 0 : m_start[row + 1] - at;
            m_search.replace(at, oldLen, search);
        } else {
            splicePiece(m_search, m_searchStart, row, search, how);
        }
    }
    splicePiece(m_text, m_start, row, raw, how);
}

void TextColumn::squeeze() {
    m_text.shrink_to_fit();
    m_start.shrink_to_fit();
    m_search.shrink_to_fit();
    m_searchStart.shrink_to_fit();
    m_recent = {};
    m_key = std::string();
}

} // namespace adrelo
