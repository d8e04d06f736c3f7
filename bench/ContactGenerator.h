#pragma once

#include <QString>

namespace adrelo::bench {

// Writes address books of realistic contacts for benchmarks and screenshots:
// names in several scripts and with accents, every field filled in a
// plausible share of contacts, a dozen groups, and a grid of several columns
// as a user who has set columns would have. The same count always gives the
// same contacts.
class ContactGenerator {
public:
    // Bumped whenever the generated data changes, so cached books are remade.
    static constexpr int kVersion = 1;

    // Creates `file` (it must not exist yet) with `count` contacts. The file
    // is set up by the program's own start-up set-up, then filled in one
    // transaction. Raises DbError on failure.
    static void write(int count, const QString& file);
};

} // namespace adrelo::bench
