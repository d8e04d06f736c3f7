#pragma once

#include "TextOffsets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace adrelo {

// One field of every row of a table, side by side: the raw values in one
// text block, and the search form of each value (case folded, accents
// removed) in another, each with offsets. Where the search form equals the
// raw text, for a whole column or for every length, it shares the raw
// block or its offsets. Bits mark the rare values whose exact case fold or
// whose ordering key differs from the search form.
class TextColumn {
public:
    TextColumn();

    size_t size() const { return m_start.size() - 1; }
    // Appends a value read from the file; a null value has no text.
    void append(std::string_view raw, bool null);
    // Appends rows [from, to) of another column unchanged.
    void appendRange(const TextColumn& other, size_t from, size_t to);
    // Changes one row in place: row `from` of `other` replaces row `row`, or
    // goes in before it, or row `row` is taken out (other unused).
    enum class Splice { Replace, Insert, Erase };
    void splice(size_t row, Splice how, const TextColumn& other, size_t from);
    void squeeze();

    bool isNull(size_t row) const { return bit(m_null, row); }
    std::string_view raw(size_t row) const {
        return {m_text.data() + m_start[row], size_t(m_start[row + 1] - m_start[row])};
    }
    std::string_view search(size_t row) const {
        const TextOffsets& s = searchStarts();
        return {searchBlock().data() + s[row], size_t(s[row + 1] - s[row])};
    }
    // The exact case fold equals the search form.
    bool searchIsFolded(size_t row) const { return !bit(m_notFolded, row); }
    // The ordering key (case folded, accents removed) equals the search form.
    bool searchIsPrimary(size_t row) const { return !bit(m_notPrimary, row); }

    // Calls f(row) for every row whose exact case fold differs from its search form.
    template <class F> void forEachNotFolded(F f) const {
        for (size_t w = 0; w < m_notFolded.size(); ++w)
            for (std::uint64_t word = m_notFolded[w]; word; word &= word - 1)
                f(w * 64 + size_t(__builtin_ctzll(word)));
    }

    const std::string& searchBlock() const { return m_searchShared ? m_text : m_search; }
    const TextOffsets& searchStarts() const { return m_startsShared ? m_start : m_searchStart; }

private:
    static bool bit(const std::vector<std::uint64_t>& bits, size_t i) {
        return i / 64 < bits.size() && ((bits[i / 64] >> (i % 64)) & 1);
    }
    static void setBit(std::vector<std::uint64_t>& bits, size_t i);
    static void spliceBit(std::vector<std::uint64_t>& bits, size_t rows, size_t i, Splice how,
                          bool on);
    void appendPieces(std::string_view raw, std::string_view search);
    void unshareSearch();
    void unshareStarts();

    std::string m_text;
    TextOffsets m_start; // per row, plus the end
    std::string m_search;
    TextOffsets m_searchStart;
    bool m_searchShared = true;
    bool m_startsShared = true;
    std::vector<std::uint64_t> m_null;
    std::vector<std::uint64_t> m_notFolded;
    std::vector<std::uint64_t> m_notPrimary;
    // Folds of recent non-ASCII values: names and places repeat, and
    // folding them through Unicode tables is the dear part of a load.
    struct Folds {
        std::string search;
        bool notFolded = false;
        bool notPrimary = false;
    };
    std::unordered_map<std::string, Folds> m_recent;
    std::string m_key;
};

} // namespace adrelo
