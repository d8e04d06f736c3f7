#include "TextSearch.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define ADRELO_X86 1
#include <immintrin.h>
#endif

namespace adrelo {

namespace {

using Find = size_t (*)(const char* base, size_t from, size_t end, std::string_view needle);

size_t portableFind(const char* base, size_t from, size_t end, std::string_view needle) {
    const void* at = memmem(base + from, end - from, needle.data(), needle.size());
    return at ? size_t(static_cast<const char*>(at) - base) : TextSearch::npos;
}

// Whether the bytes between a candidate's first and last agree with the
// needle's: typed needles are short, where a call to memcmp costs more
// than the comparison.
inline bool middleAgrees(const char* at, std::string_view needle) {
    const size_t m = needle.size();
    if (m > 10) return std::memcmp(at + 1, needle.data() + 1, m - 2) == 0;
    for (size_t k = 1; k + 1 < m; ++k)
        if (at[k] != needle[k]) return false;
    return true;
}

#if defined(__SSE2__)
// Sixteen candidate starts at a time: their first and last bytes are
// compared in two loads; only starts where both agree are checked whole.
size_t sse2Find(const char* base, size_t from, size_t end, std::string_view needle) {
    const size_t m = needle.size();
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
            if (middleAgrees(base + at, needle)) return at;
            mask &= mask - 1;
        }
    }
    return portableFind(base, i, end, needle);
}
#endif

#if defined(ADRELO_X86)
// The same filter over thirty-two starts at a time.
__attribute__((target("avx2"))) size_t avx2Find(const char* base, size_t from, size_t end,
                                                std::string_view needle) {
    const size_t m = needle.size();
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i last = _mm256_set1_epi8(needle[m - 1]);
    size_t i = from;
    for (; i + m - 1 + 32 <= end; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + m - 1));
        unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        while (mask) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (middleAgrees(base + at, needle)) return at;
            mask &= mask - 1;
        }
    }
    return portableFind(base, i, end, needle);
}
#endif

Find finderFor(TextSearch::Path path) {
    switch (path) {
#if defined(ADRELO_X86)
    case TextSearch::Path::Avx2:
        return avx2Find;
#endif
#if defined(__SSE2__)
    case TextSearch::Path::Sse2:
        return sse2Find;
#endif
    default:
        return portableFind;
    }
}

TextSearch::Path widestPath() {
    for (TextSearch::Path p : {TextSearch::Path::Avx2, TextSearch::Path::Sse2})
        if (TextSearch::available(p)) return p;
    return TextSearch::Path::Portable;
}

std::atomic<TextSearch::Path> g_path{widestPath()};
std::atomic<Find> g_find{finderFor(widestPath())};

} // namespace

bool TextSearch::available(Path path) {
    switch (path) {
    case Path::Portable:
        return true;
    case Path::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case Path::Avx2:
#if defined(ADRELO_X86)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

TextSearch::Path TextSearch::path() {
    return g_path.load(std::memory_order_relaxed);
}

bool TextSearch::setPath(Path path) {
    if (!available(path)) return false;
    g_path.store(path, std::memory_order_relaxed);
    g_find.store(finderFor(path), std::memory_order_relaxed);
    return true;
}

size_t TextSearch::find(std::string_view text, size_t from, std::string_view needle) {
    const char* base = text.data();
    const size_t end = text.size();
    const size_t m = needle.size();
    if (from >= end || m > end - from) return npos;
    if (m == 1) {
        const void* at = std::memchr(base + from, needle[0], end - from);
        return at ? size_t(static_cast<const char*>(at) - base) : npos;
    }
    return g_find.load(std::memory_order_relaxed)(base, from, end, needle);
}

} // namespace adrelo
