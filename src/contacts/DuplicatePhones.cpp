#include "DuplicatePhones.h"

#include "PhoneNumberService.h"

namespace adrelo {

namespace {

// What people put between the digits of a number; anything else (letters of
// an extension, '#', ',', ';', other scripts' digits) may take digits out of
// the number or change them, and makes it read exactly.
bool isPlainSeparator(QChar c) {
    return c == u' ' || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'/';
}

std::string lastDigits(const std::string& digits) {
    const size_t keep = DuplicatePhones::kBlockDigits;
    return digits.size() <= keep ? digits : digits.substr(digits.size() - keep);
}

// The ASCII digits of a number written with plain separators and at most a
// leading '+'; none when it holds anything else.
std::optional<std::string> plainDigits(const QString& trimmed, bool& plus) {
    std::string digits;
    plus = trimmed.startsWith(u'+');
    for (qsizetype i = plus ? 1 : 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9')
            digits += char(c.unicode());
        else if (!isPlainSeparator(c))
            return std::nullopt;
    }
    return digits;
}

// Whether the last digits as written are the last digits of the exact key.
// libphonenumber drops only digits in front (a country code, an
// international prefix, a national prefix of one digit before the number of
// at least kBlockDigits digits that follows), so the last digits stay as
// long as enough are left after those.
bool lastDigitsHold(const std::string& digits, bool plus) {
    const size_t need = DuplicatePhones::kBlockDigits;
    // The country codes 1 and 7 have one digit; any other, up to three.
    const auto afterCountry = [&](size_t from) {
        const size_t code =
            digits.size() > from && (digits[from] == '1' || digits[from] == '7') ? 1 : 3;
        return from + code + 1 + need;
    };
    if (plus) return digits.size() >= afterCountry(0);
    if (digits.starts_with("00")) return digits.size() >= afterCountry(2);
    return digits.size() >= need + 1;
}

} // namespace

std::string DuplicatePhones::exactKey(const QString& code, const QString& number) {
    const QString e164 = PhoneNumberService::e164(code, number);
    if (!e164.isEmpty()) return e164.toStdString();
    std::string digits;
    for (const QChar c : number)
        if (c.isDigit()) digits += char(c.digitValue() + '0');
    // Too short to tell two people apart.
    return digits.size() >= 6 ? digits : std::string();
}

std::string DuplicatePhones::blockOfExact(const std::string& exact) {
    std::string digits;
    for (const char c : exact)
        if (c >= '0' && c <= '9') digits += c;
    return lastDigits(digits);
}

DuplicatePhones::Block DuplicatePhones::block(const QString& code, const QString& number) {
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty()) return {};
    bool plus = false;
    const std::optional<std::string> digits = plainDigits(trimmed, plus);
    if (digits && lastDigitsHold(*digits, plus)) return {lastDigits(*digits), std::nullopt};
    std::string exact = exactKey(code, number);
    if (exact.empty()) return {};
    return {blockOfExact(exact), std::move(exact)};
}

} // namespace adrelo
