#include "TextColumn.h"

#include "DbError.h"
#include "TextFold.h"

#include <QString>
#include <limits>

namespace adrelo {

namespace {

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::uint32_t offset(size_t at) {
    if (at > std::numeric_limits<std::uint32_t>::max())
        throw DbError(QStringLiteral("A field holds more text than the engine can keep in memory"));
    return std::uint32_t(at);
}

} // namespace

TextColumn::TextColumn() : m_start{0} {}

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
    if (m_searchShared && search != raw) unshareSearch();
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
    if (isAscii(raw)) {
        m_scratch.assign(raw);
        for (char& c : m_scratch)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        appendPieces(raw, m_scratch);
        return;
    }
    auto known = m_recent.find(std::string(raw));
    if (known == m_recent.end()) {
        if (m_recent.size() >= 8192) m_recent.clear();
        const QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const std::string primary = TextFold::primaryKey(text);
        Folds folds;
        folds.search = TextFold::searchKeyOfPrimary(primary);
        folds.notFolded = TextFold::folded(raw) != folds.search;
        folds.notPrimary = primary != folds.search;
        known = m_recent.emplace(std::string(raw), std::move(folds)).first;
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
        const std::vector<std::uint32_t>& s = other.searchStarts();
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

void TextColumn::squeeze() {
    m_text.shrink_to_fit();
    m_start.shrink_to_fit();
    m_search.shrink_to_fit();
    m_searchStart.shrink_to_fit();
    m_scratch = std::string();
    m_recent = {};
}

} // namespace adrelo
