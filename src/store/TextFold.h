#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace adrelo {

// Text forms kept by the engine for comparing: UTF-8 bytes, so that matching a
// folded pattern against a folded value is a plain byte search.
class TextFold {
public:
    static std::string utf8(const QString& text);
    // Unicode case folding: "ÄNNE" and "änne" fold alike.
    static std::string folded(const QString& text);
    // The same fold of UTF-8 text, one code point at a time, without a QString.
    static std::string folded(std::string_view utf8);
    // Folded with accents removed: the primary key for ordering.
    static std::string primaryKey(const QString& text);
    // What a search ignoring accents compares: the primary key, with the
    // letters that fold to two ("ß") written out ("ss").
    static std::string searchKey(const QString& text);
    static std::string searchKeyOfPrimary(std::string primary);
};

} // namespace adrelo
