/*
 * Finds a needle in a text block, either exactly or reading the text's upper-case ASCII letters as
 * lower-case, through one of three finders: a portable loop, SSE2 over 16 candidate starts, or
 * AVX2 over 32. Static initialization picks the widest available path and stores its finder pair
 * in atomics, which setPath replaces. find and findIgnoringCase check the range and route one-byte
 * needles before calling the current finder, so a finder always gets a needle that fits in [from,
 * end).
 */
#include "TextSearch.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
// AVX2 code is built per function through a target attribute, so any x86 build contains it, and
// available() decides at run time whether it may be used.
#define ADRELO_X86 1
#include <immintrin.h>
#endif

namespace adrelo {

namespace {

using Find = size_t (*)(const char* base, size_t from, size_t end, std::string_view needle);

#if defined(__SSE2__)
// SSE2 can only be used when the whole build targets it; there is no run-time check for it.
constexpr bool kSse2Built = true;
#else
constexpr bool kSse2Built = false;
#endif

// unsigned(c - 'A') < 26 holds only for 'A' to 'Z', which get bit 0x20 set, so 'Q' (0x51) becomes
// 'q' (0x71); bytes of 0x80 and up make the difference negative and are left alone.
inline char lowerAscii(char c) {
    return char(c | (unsigned(c - 'A') < 26u ? 0x20 : 0));
}

// A byte matches a needle byte that is a lower-case letter in either case:
// the two differ only in bit 5, which is set in the lower-case one.
inline char caseBit(char needleByte) {
    // For 'k' this gives 0x20, so OR-ing it into a text byte lets both 'K' and 'k' match; for '3'
    // it gives 0, and the byte has to match exactly.
    return unsigned(needleByte - 'a') < 26u ? 0x20 : 0;
}

size_t portableFind(const char* base, size_t from, size_t end, std::string_view needle) {
    const void* at = memmem(base + from, end - from, needle.data(), needle.size());
    return at ? size_t(static_cast<const char*>(at) - base) : TextSearch::npos;
}

size_t portableFindIgnoringCase(const char* base, size_t from, size_t end,
                                std::string_view needle) {
    const size_t m = needle.size();
    const char first = needle[0];
    const char bit = caseBit(first);
    // OR-ing the case bit into a text byte matches the first needle byte only when that byte is
    // the same letter in either case, so this test is exact; the remaining bytes are compared
    // through lowerAscii.
    for (size_t i = from; i + m <= end; ++i) {
        if (char(base[i] | bit) != first) continue;
        size_t k = 1;
        while (k < m && lowerAscii(base[i + k]) == needle[k])
            ++k;
        if (k == m) return i;
    }
    return TextSearch::npos;
}

// Whether the bytes between a candidate's first and last agree with the
// needle's: typed needles are short, where a call to memcmp costs more
// than the comparison.
template <bool IgnoreCase> inline bool middleAgrees(const char* at, std::string_view needle) {
    // Only bytes 1 to m - 2 are checked, because the vector filter has already matched the first
    // and the last; when m is 2 nothing is left to check.
    const size_t m = needle.size();
    if constexpr (IgnoreCase) {
        for (size_t k = 1; k + 1 < m; ++k)
            if (lowerAscii(at[k]) != needle[k]) return false;
        return true;
    } else {
        if (m > 10) return std::memcmp(at + 1, needle.data() + 1, m - 2) == 0;
        for (size_t k = 1; k + 1 < m; ++k)
            if (at[k] != needle[k]) return false;
        return true;
    }
}

// Handles the starts that the vector loop cannot cover with a full load, beginning at the first
// start it has not tried.
template <bool IgnoreCase>
size_t finishFind(const char* base, size_t from, size_t end, std::string_view needle) {
    return IgnoreCase ? portableFindIgnoringCase(base, from, end, needle)
                      : portableFind(base, from, end, needle);
}

#if defined(__SSE2__)
// Sixteen candidate starts at a time: their first and last bytes are
// compared in two loads; only starts where both agree are checked whole.
// Ignoring case, a letter's case bit is set in the loaded bytes first.
template <bool IgnoreCase>
size_t sse2Find(const char* base, size_t from, size_t end, std::string_view needle) {
    const size_t m = needle.size();
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[m - 1]);
    const __m128i firstBit = _mm_set1_epi8(IgnoreCase ? caseBit(needle[0]) : 0);
    const __m128i lastBit = _mm_set1_epi8(IgnoreCase ? caseBit(needle[m - 1]) : 0);
    size_t i = from;
    // Each pass needs 16 bytes starting at base + i + m - 1. With end = 40 and m = 5, i = 0 and 16
    // pass (16 + 4 + 16 = 36), i = 32 fails (52 > 40), and starts 32 to 35 go to the portable
    // finder.
    for (; i + m - 1 + 16 <= end; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + m - 1));
        if constexpr (IgnoreCase) {
            a = _mm_or_si128(a, firstBit);
            b = _mm_or_si128(b, lastBit);
        }
        // Bit j is set when start i + j matches on both its first and last byte; the lowest bits
        // are tried first, so the earliest match is returned.
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (middleAgrees<IgnoreCase>(base + at, needle)) return at;
            mask &= mask - 1;
        }
    }
    return finishFind<IgnoreCase>(base, i, end, needle);
}
#endif

#if defined(ADRELO_X86)
// The same filter over thirty-two starts at a time.
template <bool IgnoreCase>
__attribute__((target("avx2"))) size_t avx2Find(const char* base, size_t from, size_t end,
                                                std::string_view needle) {
    const size_t m = needle.size();
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i last = _mm256_set1_epi8(needle[m - 1]);
    const __m256i firstBit = _mm256_set1_epi8(IgnoreCase ? caseBit(needle[0]) : 0);
    const __m256i lastBit = _mm256_set1_epi8(IgnoreCase ? caseBit(needle[m - 1]) : 0);
    size_t i = from;
    for (; i + m - 1 + 32 <= end; i += 32) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + m - 1));
        if constexpr (IgnoreCase) {
            a = _mm256_or_si256(a, firstBit);
            b = _mm256_or_si256(b, lastBit);
        }
        unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        while (mask) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (middleAgrees<IgnoreCase>(base + at, needle)) return at;
            mask &= mask - 1;
        }
    }
    return finishFind<IgnoreCase>(base, i, end, needle);
}
#endif

template <bool IgnoreCase> Find finderFor(TextSearch::Path path) {
    switch (path) {
#if defined(ADRELO_X86)
    case TextSearch::Path::Avx2:
        return avx2Find<IgnoreCase>;
#endif
#if defined(__SSE2__)
    case TextSearch::Path::Sse2:
        return sse2Find<IgnoreCase>;
#endif
    default:
        return IgnoreCase ? portableFindIgnoringCase : portableFind;
    }
}

TextSearch::Path widestPath() {
    for (TextSearch::Path p : {TextSearch::Path::Avx2, TextSearch::Path::Sse2})
        if (TextSearch::available(p)) return p;
    return TextSearch::Path::Portable;
}

// These are set once during static initialization. setPath stores the three values one after
// another, so a search running during the change may use a finder from either path; every path
// returns the same positions.
std::atomic<TextSearch::Path> g_path{widestPath()};
std::atomic<Find> g_find{finderFor<false>(widestPath())};
std::atomic<Find> g_findIgnoringCase{finderFor<true>(widestPath())};

} // namespace

bool TextSearch::available(Path path) {
    switch (path) {
    case Path::Portable:
        return true;
    case Path::Sse2:
        return kSse2Built;
    case Path::Avx2:
#if defined(ADRELO_X86)
        // Filling in the CPU model data first lets this run during static initialization, where
        // widestPath calls it.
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
    g_find.store(finderFor<false>(path), std::memory_order_relaxed);
    g_findIgnoringCase.store(finderFor<true>(path), std::memory_order_relaxed);
    return true;
}

size_t TextSearch::find(std::string_view text, size_t from, std::string_view needle) {
    const char* base = text.data();
    const size_t end = text.size();
    const size_t m = needle.size();
    // Checking m > end - from rather than from + m > end means the sum cannot overflow; this also
    // guarantees the finders at least one full-length start.
    if (from >= end || m > end - from) return npos;
    // A single byte needs no first-and-last filter, so memchr finds it directly.
    if (m == 1) {
        const void* at = std::memchr(base + from, needle[0], end - from);
        return at ? size_t(static_cast<const char*>(at) - base) : npos;
    }
    return g_find.load(std::memory_order_relaxed)(base, from, end, needle);
}

size_t TextSearch::findIgnoringCase(std::string_view text, size_t from, std::string_view needle) {
    const char* base = text.data();
    const size_t end = text.size();
    if (from >= end || needle.size() > end - from) return npos;
    // A single byte that is not a letter is found as it stands.
    if (needle.size() == 1 && !caseBit(needle[0])) return find(text, from, needle);
    return g_findIgnoringCase.load(std::memory_order_relaxed)(base, from, end, needle);
}

} // namespace adrelo
