#pragma once

#include <QString>
#include <optional>
#include <string>

namespace adrelo {

// Phone numbers as the duplicate finder compares them. Two numbers are the
// same when their exact keys are: the E.164 form where libphonenumber reads
// the number, its digits otherwise. Reading every number of a large book
// through libphonenumber takes seconds, so numbers are first put into blocks
// by the last digits, which equal exact keys always share; only numbers that
// share a block with another contact are read exactly.
class DuplicatePhones {
public:
    // How many of the last digits make the block key.
    static constexpr int kBlockDigits = 8;

    struct Block {
        // Empty: the number says nothing (no digits, or too few).
        std::string key;
        // Set where the spelling made it necessary to read the number to
        // find its block.
        std::optional<std::string> exact;
    };

    // The exact key; empty for a number too short to tell two people apart.
    static std::string exactKey(const QString& code, const QString& number);
    // The block of a number: the last digits as written where the spelling
    // keeps the number's own digits last (digits, blanks, dashes, dots,
    // brackets and slashes, enough of them), else those of its exact key.
    static Block block(const QString& code, const QString& number);
    // The block key of an exact key.
    static std::string blockOfExact(const std::string& exact);
};

} // namespace adrelo
