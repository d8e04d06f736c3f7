/*
 * Holds the slower paths of the packed offset array, where each narrow offset is a block base plus
 * a small difference. Appends that open a block or overflow the width go through pushSlow, which
 * widens one step and retries; shift moves the differences inside the first block and the bases
 * beyond it; insert and erase at narrow widths cut the array back to a block start and push the
 * rest again through push_back, which recomputes bases and width.
 */
#include "TextOffsets.h"

#include <algorithm>

namespace adrelo {

void TextOffsets::setLow(size_t i, std::uint32_t v) {
    if (m_width == Width::Byte)
        m_byte[i] = std::uint8_t(v);
    else
        m_half[i] = std::uint16_t(v);
}

void TextOffsets::pushSlow(std::uint32_t value) {
    if (m_width == Width::Full) {
        m_full.push_back(value);
        ++m_size;
        return;
    }
    const bool byte = m_width == Width::Byte;
    // Each block's first offset becomes its base with a zero difference; at Byte width that is
    // rows 0, 16, 32 and so on.
    if (m_size % blockRows() == 0) {
        m_base.push_back(value);
        if (byte)
            m_byte.push_back(0);
        else
            m_half.push_back(0);
        ++m_size;
        return;
    }
    const std::uint32_t above = value - m_base.back();
    // A base of 100 and a value of 400 differ by 300, past 255, so the array widens to 16 bits and
    // the push is retried at the new width.
    if (above > (byte ? 0xFFu : 0xFFFFu)) {
        widen();
        pushSlow(value);
        return;
    }
    if (byte)
        m_byte.push_back(std::uint8_t(above));
    else
        m_half.push_back(std::uint16_t(above));
    ++m_size;
}

// One step wider: 8 bits to 16, 16 to 32.
void TextOffsets::widen() {
    // Every offset is read out at the old width before the storage is cleared; rebuilding at Half
    // regroups them into 64-row blocks, and a rebuild that overflows 16 bits widens again to Full
    // inside pushSlow.
    std::vector<std::uint32_t> all(m_size);
    for (size_t i = 0; i < m_size; ++i)
        all[i] = (*this)[i];
    const Width next = m_width == Width::Byte ? Width::Half : Width::Full;
    m_base = {};
    m_byte = {};
    m_half = {};
    m_size = 0;
    m_width = next;
    if (next == Width::Full) {
        m_full = std::move(all);
        m_size = m_full.size();
        return;
    }
    for (std::uint32_t v : all)
        pushSlow(v);
}

void TextOffsets::shift(size_t from, std::int64_t delta) {
    if (from >= m_size || delta == 0) return;
    // Within the block the offsets move against its base; they may need more bits.
    while (m_width != Width::Full && from % blockRows() != 0) {
        const size_t end = std::min(m_size, (from / blockRows() + 1) * blockRows());
        const std::int64_t most = m_width == Width::Byte ? 0xFF : 0xFFFF;
        bool fits = true;
        for (size_t k = from; k < end && fits; ++k)
            fits = std::int64_t(low(k)) + delta <= most;
        if (fits) break;
        widen();
    }
    if (m_width == Width::Full) {
        for (size_t k = from; k < m_size; ++k)
            m_full[k] = std::uint32_t(std::int64_t(m_full[k]) + delta);
        return;
    }
    // At Byte width with from = 20 and delta = 5, rows 20 to 31 get 5 added to their differences,
    // then the bases of blocks 2 onward get 5.
    size_t block = from / blockRows();
    if (from % blockRows() != 0) {
        const size_t end = std::min(m_size, (block + 1) * blockRows());
        for (size_t k = from; k < end; ++k)
            setLow(k, std::uint32_t(std::int64_t(low(k)) + delta));
        ++block;
    }
    for (; block < m_base.size(); ++block)
        m_base[block] = std::uint32_t(std::int64_t(m_base[block]) + delta);
}

std::vector<std::uint32_t> TextOffsets::takeTail(size_t i, size_t& first) {
    // Cutting back to a block start leaves only complete blocks, so the values pushed back open a
    // fresh block with its own base.
    first = i / blockRows() * blockRows();
    std::vector<std::uint32_t> tail(m_size - first);
    for (size_t k = 0; k < tail.size(); ++k)
        tail[k] = (*this)[first + k];
    m_size = first;
    m_byte.resize(m_width == Width::Byte ? first : 0);
    m_half.resize(m_width == Width::Half ? first : 0);
    m_base.resize(first / blockRows());
    return tail;
}

void TextOffsets::insert(size_t i, std::uint32_t value) {
    if (m_width == Width::Full) {
        m_full.insert(m_full.begin() + std::ptrdiff_t(i), value);
        ++m_size;
        return;
    }
    size_t first = 0;
    std::vector<std::uint32_t> tail = takeTail(i, first);
    tail.insert(tail.begin() + std::ptrdiff_t(i - first), value);
    for (std::uint32_t v : tail)
        push_back(v);
}

void TextOffsets::erase(size_t i) {
    if (m_width == Width::Full) {
        m_full.erase(m_full.begin() + std::ptrdiff_t(i));
        --m_size;
        return;
    }
    size_t first = 0;
    std::vector<std::uint32_t> tail = takeTail(i, first);
    tail.erase(tail.begin() + std::ptrdiff_t(i - first));
    for (std::uint32_t v : tail)
        push_back(v);
}

void TextOffsets::shrink_to_fit() {
    m_base.shrink_to_fit();
    m_byte.shrink_to_fit();
    m_half.shrink_to_fit();
    m_full.shrink_to_fit();
}

} // namespace adrelo
