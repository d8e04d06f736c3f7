#pragma once

#include <cstddef>
#include <string_view>

namespace adrelo {

// Finding a short needle in a large text block, as a search keystroke does
// over every value of a column.
class TextSearch {
public:
    static constexpr size_t npos = std::string_view::npos;
    // First position in [from, text.size()) where the needle starts, or npos.
    // The needle is not empty.
    static size_t find(std::string_view text, size_t from, std::string_view needle);
    // The same, reading the text's upper-case ASCII letters as lower-case:
    // text kept as typed is searched for a needle in its search form, which
    // holds no upper-case ASCII letter.
    static size_t findIgnoringCase(std::string_view text, size_t from, std::string_view needle);

    // The ways of searching: the widest one the processor has is chosen at
    // start; tests force each in turn, since all must give the same answers.
    enum class Path { Portable, Sse2, Avx2 };
    static bool available(Path path);
    static Path path();
    // Returns false, changing nothing, when the processor lacks the path.
    static bool setPath(Path path);
};

} // namespace adrelo
