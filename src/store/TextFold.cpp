/*
 * Produces the UTF-8 forms the engine compares: a Unicode case fold, through QString or code point
 * by code point straight from UTF-8, and an accent-free primary key, which becomes the search key
 * once ß is written as ss. The direct fold falls back to the QString fold when it meets bytes that
 * are not well-formed UTF-8.
 */
#include "TextFold.h"

namespace adrelo {

std::string TextFold::utf8(const QString& text) {
    return text.toStdString();
}

std::string TextFold::folded(const QString& text) {
    return text.toCaseFolded().toStdString();
}

namespace {

// Encodes by range in one to four bytes: U+00E9 is below 0x800, so it becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point starting at s[i] and its length; 0 when the bytes are not
// well-formed UTF-8.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& c) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = b(0);
    size_t n = lead < 0x80         ? 1
               : (lead >> 5) == 6  ? 2
               : (lead >> 4) == 14 ? 3
               : (lead >> 3) == 30 ? 4
                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // 0x7F >> n keeps the lead byte's 5, 4 or 3 payload bits for n = 2, 3 or 4.
    c = n == 1 ? lead : char32_t(lead & (0x7F >> n));
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (a value that would fit in fewer bytes), values past U+10FFFF and
    // UTF-16 surrogates.
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
    return n;
}

} // namespace

std::string TextFold::folded(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const size_t n = decodeUtf8(utf8, i, c);
        // Drops what was folded so far and folds the whole text through QString instead.
        if (n == 0) return folded(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        appendUtf8(out, c < 0x80 ? ((c >= 'A' && c <= 'Z') ? c + 32 : c) : QChar::toCaseFolded(c));
        i += n;
    }
    return out;
}

std::string TextFold::primaryKey(const QString& text) {
    // Decomposition splits É into E and a combining accent, a non-spacing mark that the loop
    // drops, so the key ends up as e.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) base.append(c);
    }
    return base.toCaseFolded().toStdString();
}

std::string TextFold::searchKey(const QString& text) {
    return searchKeyOfPrimary(primaryKey(text));
}

std::string TextFold::searchKeyOfPrimary(std::string primary) {
    static const std::string sharpS = "\xC3\x9F"; // U+00DF in UTF-8
    // ß is two bytes in UTF-8, like ss, so the length stays the same and the next search starts
    // just past the replacement.
    for (size_t at = primary.find(sharpS); at != std::string::npos;
         at = primary.find(sharpS, at + 2))
        primary.replace(at, 2, "ss");
    return primary;
}

} // namespace adrelo
