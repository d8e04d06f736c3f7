/*
 * Checks TextOffsets against a plain vector of 32-bit offsets that gets the same edits. Random
 * lengths first build 3001 offsets from 0. Then 300 random edits each replace, insert or remove
 * one span, and every later offset moves with it. After each step, expectSame compares the size,
 * every element and every span that forEachSpan reports. Three length profiles run, and each seeds
 * the generator with its longest length, so a failure repeats exactly.
 */
#include "store/TextOffsets.h"

#include <gtest/gtest.h>
#include <random>

using namespace adrelo;

namespace {

// The ASSERTs stop at the first wrong size or element. forEachSpan must report the spans in index
// order, one for each neighbouring pair, so n offsets give n-1 spans.
void expectSame(const TextOffsets& offsets, const std::vector<std::uint32_t>& plain) {
    ASSERT_EQ(offsets.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(offsets[i], plain[i]) << i;
    size_t spans = 0;
    offsets.forEachSpan([&](size_t i, std::uint32_t from, std::uint32_t to) {
        EXPECT_EQ(i, spans++);
        EXPECT_EQ(from, plain[i]) << i;
        EXPECT_EQ(to, plain[i + 1]) << i;
    });
    EXPECT_EQ(spans, plain.size() - 1);
}

// Random edits, with values short, longer, and now and then longer than
// 64 KiB, keep the offsets equal to plain 32-bit ones, before and after
// they widen.
TEST(TextOffsetsTest, EditsAgreeWithPlainOffsets) {
    const std::pair<std::uint32_t, std::uint32_t> lengths[] = {{8, 8}, {20, 40}, {20, 200000}};
    for (const auto& [most, longest] : lengths) {
        std::mt19937 rng(longest);
        // most and longest are copied into the capture because a structured binding cannot be
        // captured by a lambda before C++20.
        const auto length = [&, most = most, longest = longest] {
            // About one draw in 50 takes a length up to longest, and the rest stay below most. For
            // the pair {20, 40}, most lengths are 0..19 and a rare one is 0..40.
            return rng() % 50 == 0 ? rng() % (longest + 1) : rng() % most;
        };
        TextOffsets offsets;
        std::vector<std::uint32_t> plain;
        offsets.push_back(0);
        plain.push_back(0);
        for (int i = 0; i < 3000; ++i) {
            const std::uint32_t next = plain.back() + length();
            offsets.push_back(next);
            plain.push_back(next);
        }
        expectSame(offsets, plain);
        for (int step = 0; step < 300; ++step) {
            // row picks a span in 0..size-2, so plain[row + 1] exists.
            const size_t row = rng() % (plain.size() - 1);
            // len is signed, so piece - len and -len can go below zero without wrapping.
            const std::int64_t len = plain[row + 1] - plain[row];
            const std::int64_t piece = length();
            switch (rng() % 3) {
            case 0: // a value replaced
                // Replacing span row moves every later offset by piece - len. For example, len 5
                // and piece 2 move them all by -3.
                offsets.shift(row + 1, piece - len);
                for (size_t k = row + 1; k < plain.size(); ++k)
                    plain[k] = std::uint32_t(plain[k] + piece - len);
                break;
            case 1: // a value put in before row
                // A copy of offset row makes span row empty, and the shift from row + 1 then
                // widens it to piece.
                offsets.insert(row, plain[row]);
                offsets.shift(row + 1, piece);
                plain.insert(plain.begin() + std::ptrdiff_t(row), plain[row]);
                for (size_t k = row + 1; k < plain.size(); ++k)
                    plain[k] = std::uint32_t(plain[k] + piece);
                break;
            default: // row taken out
                // Dropping offset row and pulling the rest back by len removes the text of span
                // row. For row 0, the old plain[1] minus len gives back plain[0].
                offsets.erase(row);
                offsets.shift(row, -len);
                plain.erase(plain.begin() + std::ptrdiff_t(row));
                for (size_t k = row; k < plain.size(); ++k)
                    plain[k] = std::uint32_t(plain[k] - len);
            }
            expectSame(offsets, plain);
        }
        // Shrinking must keep every value and span.
        offsets.shrink_to_fit();
        expectSame(offsets, plain);
        EXPECT_EQ(offsets.back(), plain.back());
    }
}

} // namespace
