/*
 * Stores one text column for many rows in packed form: all raw bytes in one string with a 32-bit
 * offset list that starts with 0 and gains one entry per row, plus bit vectors for the null,
 * not-folded, not-primary and own-search flags. Rows whose search form differs from their raw
 * bytes lowered as ASCII keep that form in a second packed string with its own offsets, which
 * exists only once any row needs it. Non-ASCII rows are folded through TextFold, using a bounded
 * memo. appendRange and splice copy rows between columns while keeping offsets and bits aligned,
 * and squeeze releases spare memory. SearchText compares and searches bytes, lowering them as
 * ASCII when asked.
 */
#include "TextColumn.h"

#include "DbError.h"
#include "TextFold.h"
#include "TextSearch.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <limits>

namespace adrelo {

namespace {

// Offsets are 32-bit, so a packed string longer than the largest uint32 value is refused with a
// DbError.
std::uint32_t offset(size_t at) {
    if (at > std::numeric_limits<std::uint32_t>::max())
        throw DbError(QStringLiteral("A field holds more text than the engine can keep in memory"));
    return std::uint32_t(at);
}

} // namespace

// Compares bytes as unsigned values, lowering each side through lower when its lowerAscii is set.
// When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
int SearchText::compare(SearchText a, SearchText b) {
    const size_t n = std::min(a.text.size(), b.text.size());
    const char* x = a.text.data();
    const char* y = b.text.data();
    for (size_t k = 0;;) {
        // Bytes alike as they stand are alike lower-cased: skip them a word at a time.
        for (std::uint64_t u, v; k + 8 <= n; k += 8) {
            std::memcpy(&u, x + k, 8);
            std::memcpy(&v, y + k, 8);
            if (u != v) break;
        }
        while (k < n && x[k] == y[k])
            ++k;
        // The common prefix is equal, so the lengths decide.
        if (k == n) break;
        const char p = a.lowerAscii ? lower(x[k]) : x[k];
        const char q = b.lowerAscii ? lower(y[k]) : y[k];
        if (p != q) return static_cast<unsigned char>(p) < static_cast<unsigned char>(q) ? -1 : 1;
        ++k;
    }
    return a.text.size() < b.text.size() ? -1 : (a.text.size() > b.text.size() ? 1 : 0);
}

bool SearchText::contains(std::string_view needle) const {
    // Without lowering, a plain byte search; an empty needle is found at position 0.
    if (!lowerAscii) return text.find(needle) != std::string_view::npos;
    if (needle.empty()) return true;
    return TextSearch::findIgnoringCase(text, 0, needle) != TextSearch::npos;
}

// When lowered, the view points into scratch, so it is valid only while scratch is unchanged.
std::string_view SearchText::bytes(std::string& scratch) const {
    if (!lowerAscii) return text;
    scratch.assign(text);
    for (char& c : scratch)
        c = lower(c);
    return scratch;
}

// The first offset 0 lets row k span from entry k to entry k+1.
TextColumn::TextColumn() {
    m_start.push_back(0);
}

void TextColumn::setBit(std::vector<std::uint64_t>& bits, size_t i) {
    // Vectors grow only when a bit is set, so they may be shorter than the row count; a missing
    // word reads as all zeros.
    if (bits.size() <= i / 64) bits.resize(i / 64 + 1, 0);
    bits[i / 64] |= std::uint64_t(1) << (i % 64);
}

// The first search form of its own: the rows before it get empty ones.
void TextColumn::makeSearchStarts() {
    // Adds size()+1 zero offsets, one for each existing row plus the start of the row being added.
    if (m_searchStart.size() != 0) return;
    for (size_t k = 0; k <= size(); ++k)
        m_searchStart.push_back(0);
}

void TextColumn::appendRow(std::string_view raw, const std::string* ownSearch) {
    if (ownSearch) {
        makeSearchStarts();
        // The bit is set at size() before the new row's offset is pushed, so it marks the new row.
        setBit(m_ownSearch, size());
        m_search.append(*ownSearch);
    }
    // Once search offsets exist, every row gets one, with an empty piece when it has no search
    // form of its own.
    if (m_searchStart.size() != 0) m_searchStart.push_back(offset(m_search.size()));
    m_text.append(raw);
    m_start.push_back(offset(m_text.size()));
}

void TextColumn::append(std::string_view raw, bool null) {
    const size_t row = size();
    if (null) {
        setBit(m_null, row);
        appendRow({}, nullptr);
        return;
    }
    // ORing every byte tests all of them at once: a result below 0x80 means pure ASCII.
    unsigned char high = 0;
    for (unsigned char c : raw)
        high |= c;
    if (high < 0x80) { // ASCII: the search form is the raw text lower-cased
        appendRow(raw, nullptr);
        return;
    }
    // m_key is a reused buffer for the memo lookup.
    m_key.assign(raw);
    auto known = m_recent.find(m_key);
    if (known == m_recent.end()) {
        // The memo is emptied whole at 8192 entries, which bounds its memory.
        if (m_recent.size() >= 8192) m_recent.clear();
        const QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const std::string primary = TextFold::primaryKey(text);
        Folds folds;
        folds.search = TextFold::searchKeyOfPrimary(primary);
        // A search form is kept only when it differs from the raw bytes lowered as ASCII; the two
        // other flags record whether it equals TextFold's folded form and the primary key.
        folds.own = !SearchText{raw, true}.equals(folds.search);
        folds.notFolded = TextFold::folded(raw) != folds.search;
        folds.notPrimary = primary != folds.search;
        known = m_recent.emplace(m_key, std::move(folds)).first;
    }
    const Folds& folds = known->second;
    if (folds.notFolded) setBit(m_notFolded, row);
    if (folds.notPrimary) setBit(m_notPrimary, row);
    appendRow(raw, folds.own ? &folds.search : nullptr);
}

// Copies rows [from, to) of other to the end. Set bits are visited one at a time: word &= word - 1
// clears the lowest, so word 0b1010 in word 1 gives rows 65 and 67.
void TextColumn::appendRange(const TextColumn& other, size_t from, size_t to) {
    if (from >= to) return;
    const size_t base = size();
    for (const auto& [mine, theirs] :
         {std::pair{&m_null, &other.m_null}, std::pair{&m_notFolded, &other.m_notFolded},
          std::pair{&m_notPrimary, &other.m_notPrimary},
          std::pair{&m_ownSearch, &other.m_ownSearch}}) {
        for (size_t w = from / 64; w < theirs->size() && w * 64 < to; ++w) {
            for (std::uint64_t word = (*theirs)[w]; word; word &= word - 1) {
                const size_t row = w * 64 + size_t(__builtin_ctzll(word));
                if (row >= from && row < to) setBit(*mine, base + row - from);
            }
        }
    }
    // Search offsets must exist here before other's search pieces can be copied.
    if (other.m_searchStart.size() != 0) makeSearchStarts();
    if (m_searchStart.size() != 0) {
        const size_t at = m_search.size();
        if (other.m_searchStart.size() == 0) {
            // Other has no search forms, so each copied row gets an empty piece at the current
            // end.
            for (size_t k = from; k < to; ++k)
                m_searchStart.push_back(offset(at));
        } else {
            const TextOffsets& s = other.m_searchStart;
            // The rows' pieces are contiguous in other, so one append copies them and offsets are
            // rebased by at - first.
            const std::uint32_t first = s[from];
            m_search.append(other.m_search, first, s[to] - first);
            for (size_t k = from + 1; k <= to; ++k)
                m_searchStart.push_back(offset(at + s[k] - first));
        }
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
    // Example of Insert: offsets [0,3,5] and piece "xy" at row 1 give a new entry 3 at row 1, then
    // later entries shift by 2, giving [0,3,5,7].
    const std::uint32_t from = start[row];
    switch (how) {
    case TextColumn::Splice::Replace: {
        const std::uint32_t oldLen = start[row + 1] - from;
        text.replace(from, oldLen, piece);
        // Only the overflow check is wanted; the result is unused.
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

// rows is the count before the change. Insert moves bit i and all above it up by one, carrying bit
// 63 of each word into the next from the top down. Erase moves the bits above i down, pulling each
// next word's lowest bit into bit 63. Insert and Replace then set bit i to on.
void TextColumn::spliceBit(std::vector<std::uint64_t>& bits, size_t rows, size_t i, Splice how,
                           bool on) {
    const size_t after = how == Splice::Insert ? rows + 1 : rows;
    if (bits.size() < (after + 63) / 64) bits.resize((after + 63) / 64, 0);
    const size_t w0 = i / 64;
    // For i % 64 equal to 3 the mask is 0b111.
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
    // An erase reads nothing from other.
    const std::string_view raw = erase ? std::string_view() : other.raw(from);
    const bool own = !erase && other.hasOwnSearch(from);
    spliceBit(m_null, rows, row, how, !erase && other.isNull(from));
    spliceBit(m_notFolded, rows, row, how, !erase && !other.searchIsFolded(from));
    spliceBit(m_notPrimary, rows, row, how, !erase && !other.searchIsPrimary(from));
    spliceBit(m_ownSearch, rows, row, how, own);
    // A row with its own search form makes search offsets exist before the piece is spliced.
    if (own) makeSearchStarts();
    if (m_searchStart.size() != 0)
        splicePiece(m_search, m_searchStart, row,
                    own ? other.search(from).text : std::string_view(), how);
    splicePiece(m_text, m_start, row, raw, how);
}

// The memo and key buffer are freed as well, so later appends rebuild the memo from nothing.
void TextColumn::squeeze() {
    m_text.shrink_to_fit();
    m_start.shrink_to_fit();
    m_search.shrink_to_fit();
    m_searchStart.shrink_to_fit();
    m_recent = {};
    m_key = std::string();
}

} // namespace adrelo
