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
};

} // namespace adrelo
