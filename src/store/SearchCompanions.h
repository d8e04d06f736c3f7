#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace adrelo {

// A field that is also searched in a form of its own, made from its value
// and one other field of the same row: a phone number, with its code box,
// without its blanks and in E.164 form. The layer that knows such values
// registers the form; the engine keeps the forms of every row beside the
// field's column, made afresh after a change, so a keystroke only scans.
struct SearchCompanion {
    QString field;
    QString with;
    // The form of a value, given the other field's value (UTF-8 both).
    void (*form)(std::string_view value, std::string_view with, std::string& out) = nullptr;
    // What to look for in the forms for a typed (case-folded) text; empty:
    // the text is no such value, and the field is searched as its text.
    // Whatever holds the text must hold this in its form.
    std::string (*needle)(std::string_view typed) = nullptr;
};

// The registered companions, for every table that has both their fields.
class SearchCompanions {
public:
    // A second companion for the same field replaces the first.
    static void add(const SearchCompanion& companion);
    static std::vector<SearchCompanion> all();
    // Grows at every add: caches that resolved the list know when to again.
    static unsigned generation();
};

} // namespace adrelo
