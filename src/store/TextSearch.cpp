#include "TextSearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace adrelo {

namespace {

size_t portableFind(const char* base, size_t from, size_t end, std::string_view needle) {
    const void* at = memmem(base + from, end - from, needle.data(), needle.size());
    return at ? size_t(static_cast<const char*>(at) - base) : TextSearch::npos;
}

} // namespace

size_t TextSearch::find(std::string_view text, size_t from, std::string_view needle) {
    const char* base = text.data();
    const size_t end = text.size();
    const size_t m = needle.size();
    if (from >= end || m > end - from) return npos;
    if (m == 1) {
        const void* at = std::memchr(base + from, needle[0], end - from);
        return at ? size_t(static_cast<const char*>(at) - base) : npos;
    }
#if defined(__SSE2__)
    // Sixteen candidate starts at a time: their first and last bytes are
    // compared in two loads; only starts where both agree are checked whole.
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[m - 1]);
    size_t i = from;
    for (; i + m - 1 + 16 <= end; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + m - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (std::memcmp(base + at + 1, needle.data() + 1, m - 2) == 0) return at;
            mask &= mask - 1;
        }
    }
    return portableFind(base, i, end, needle);
#else
    return portableFind(base, from, end, needle);
#endif
}

} // namespace adrelo
