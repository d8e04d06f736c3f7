#pragma once

#include "TextOffsets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace adrelo {

// A value's search form (case folded, accents removed): most often the raw
// text itself read with its upper-case ASCII letters as lower-case, else a
// text of its own.
struct SearchText {
    std::string_view text;
    bool lowerAscii = false; // upper-case ASCII letters in text stand for lower-case ones

    static char lower(char c) { return char(c | (unsigned(c - 'A') < 26u ? 0x20 : 0)); }
    // Byte-wise order of the search forms.
    static int compare(SearchText a, SearchText b);
    bool equals(std::string_view form) const {
        if (!lowerAscii) return text == form;
        if (text.size() != form.size()) return false;
        for (size_t k = 0; k < text.size(); ++k)
            if (lower(text[k]) != form[k]) return false;
        return true;
    }
    bool contains(std::string_view needle) const;
    // The search form as bytes; `scratch` holds it when it is worked out.
    std::string_view bytes(std::string& scratch) const;
};

// One field of every row of a table, side by side: the raw values in one
// text block with their offsets. A value whose search form is not its raw
// text with ASCII letters lower-cased (accented letters, mostly) has that
// form in a second block; the search scans the raw block ignoring ASCII
// case, so the usual value is kept once. Bits mark the rare values whose
// exact case fold or whose ordering key differs from the search form.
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
    SearchText search(size_t row) const {
        if (!hasOwnSearch(row)) return {raw(row), true};
        return {{m_search.data() + m_searchStart[row], m_searchStart[row + 1] - m_searchStart[row]},
                false};
    }
    // The search form is not the raw text lower-cased.
    bool hasOwnSearch(size_t row) const { return bit(m_ownSearch, row); }
    // The exact case fold equals the search form.
    bool searchIsFolded(size_t row) const { return !bit(m_notFolded, row); }
    // The ordering key (case folded, accents removed) equals the search form.
    bool searchIsPrimary(size_t row) const { return !bit(m_notPrimary, row); }

    // Calls f(row) for every row whose exact case fold differs from its search form.
    template <class F> void forEachNotFolded(F f) const { forEachBit(m_notFolded, f); }
    // Calls f(row) for every row with a search form of its own.
    template <class F> void forEachOwnSearch(F f) const { forEachBit(m_ownSearch, f); }

    const std::string& rawBlock() const { return m_text; }
    const TextOffsets& rawStarts() const { return m_start; }
    // The search forms of their own, with a piece per row (empty for the
    // rest); no offsets at all while no row has one.
    const std::string& ownSearchBlock() const { return m_search; }
    const TextOffsets& ownSearchStarts() const { return m_searchStart; }

private:
    static bool bit(const std::vector<std::uint64_t>& bits, size_t i) {
        return i / 64 < bits.size() && ((bits[i / 64] >> (i % 64)) & 1);
    }
    template <class F> static void forEachBit(const std::vector<std::uint64_t>& bits, F f) {
        for (size_t w = 0; w < bits.size(); ++w)
            for (std::uint64_t word = bits[w]; word; word &= word - 1)
                f(w * 64 + size_t(__builtin_ctzll(word)));
    }
    static void setBit(std::vector<std::uint64_t>& bits, size_t i);
    static void spliceBit(std::vector<std::uint64_t>& bits, size_t rows, size_t i, Splice how,
                          bool on);
    void appendRow(std::string_view raw, const std::string* ownSearch);
    void makeSearchStarts();

    std::string m_text;
    TextOffsets m_start; // per row, plus the end
    // The search forms of their own; per row (empty for the others) once
    // any row has one, else none.
    std::string m_search;
    TextOffsets m_searchStart;
    std::vector<std::uint64_t> m_ownSearch;
    std::vector<std::uint64_t> m_null;
    std::vector<std::uint64_t> m_notFolded;
    std::vector<std::uint64_t> m_notPrimary;
    // Folds of recent non-ASCII values: names and places repeat, and
    // folding them through Unicode tables is the dear part of a load.
    struct Folds {
        std::string search;
        bool own = false; // the search form differs from the raw text lower-cased
        bool notFolded = false;
        bool notPrimary = false;
    };
    std::unordered_map<std::string, Folds> m_recent;
    std::string m_key;
};

} // namespace adrelo
