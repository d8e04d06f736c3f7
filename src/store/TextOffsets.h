#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace adrelo {

// Ascending offsets into a text block, one per row and one for the end.
// Most texts are short, so each offset is kept in 8 bits above a 32-bit
// base shared by a block of 16 rows; once a block's text runs past 255
// bytes, in 16 bits above a base per block of 64 rows; once such a block's
// text runs past 64 KiB, all are kept in 32 bits.
class TextOffsets {
public:
    size_t size() const { return m_size; }
    std::uint32_t operator[](size_t i) const {
        if (m_width == Width::Byte) return m_base[i >> kByteShift] + m_byte[i];
        if (m_width == Width::Half) return m_base[i >> kHalfShift] + m_half[i];
        return m_full[i];
    }
    std::uint32_t back() const { return (*this)[size() - 1]; }
    void push_back(std::uint32_t value) {
        if (m_width == Width::Byte && m_size % (size_t(1) << kByteShift) != 0 &&
            value - m_base.back() <= 0xFF) {
            m_byte.push_back(std::uint8_t(value - m_base.back()));
            ++m_size;
        } else {
            pushSlow(value);
        }
    }
    // Calls f(i, offset i, offset i + 1) for every piece in order. The
    // arrays are read through locals: stores through the caller's byte
    // pointers could otherwise alias them and force a reload per piece.
    template <class F> void forEachSpan(F f) const {
        if (m_size < 2) return;
        const size_t n = m_size - 1;
        if (m_width == Width::Full) {
            const std::uint32_t* full = m_full.data();
            for (size_t i = 0; i < n; ++i)
                f(i, full[i], full[i + 1]);
            return;
        }
        const std::uint32_t* base = m_base.data();
        const auto walk = [&](const auto* low, unsigned shift) {
            std::uint32_t at = base[0] + low[0];
            for (size_t i = 0; i < n; ++i) {
                const std::uint32_t next = base[(i + 1) >> shift] + low[i + 1];
                f(i, at, next);
                at = next;
            }
        };
        if (m_width == Width::Byte)
            walk(m_byte.data(), kByteShift);
        else
            walk(m_half.data(), kHalfShift);
    }
    // Adds `delta` to the offsets from `from` on; they stay ascending.
    void shift(size_t from, std::int64_t delta);
    void insert(size_t i, std::uint32_t value);
    void erase(size_t i);
    void shrink_to_fit();

private:
    enum class Width : std::uint8_t { Byte, Half, Full };
    static constexpr unsigned kByteShift = 4; // 16 rows a block
    static constexpr unsigned kHalfShift = 6; // 64 rows a block
    size_t blockRows() const {
        return size_t(1) << (m_width == Width::Byte ? kByteShift : kHalfShift);
    }
    std::uint32_t low(size_t i) const { return m_width == Width::Byte ? m_byte[i] : m_half[i]; }
    void setLow(size_t i, std::uint32_t v);
    void pushSlow(std::uint32_t value);
    void widen();
    // Takes the offsets from the start of i's block on out, for putting back.
    std::vector<std::uint32_t> takeTail(size_t i, size_t& first);

    Width m_width = Width::Byte;
    size_t m_size = 0;
    std::vector<std::uint32_t> m_base; // per block: its first offset
    std::vector<std::uint8_t> m_byte;  // per offset: above its block's base
    std::vector<std::uint16_t> m_half; // the same, once a block needs more
    std::vector<std::uint32_t> m_full; // every offset, once a block needs more still
};

} // namespace adrelo
