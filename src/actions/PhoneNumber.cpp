/*
 * Helpers for phone text: filtering to digits, cutting text between delimiters, composing the dial
 * target through the number service, and testing whether a target can be dialled.
 */
#include "PhoneNumber.h"

#include "contacts/PhoneNumberService.h"

namespace adrelo {

QString PhoneNumber::FormatNumbers(const QString& aString) {
    QString digits;
    for (const QChar c : aString) {
        // ASCII digits only: other scripts' digits are no dialling digits.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    return digits;
}

QString PhoneNumber::ExtractText(const QString& text, QChar Delim1, QChar Delim2) {
    const qsizetype a = text.indexOf(Delim1);
    const qsizetype b = text.indexOf(Delim2);
    // For "UK (+44)" with '(' and ')', a = 3 and b = 7, which gives mid(4, 3) = "+44". A missing
    // Delim2 makes b −1, so the result is empty.
    if (a >= 0 && a < b) return text.mid(a + 1, b - a - 1);
    return QString();
}

QString PhoneNumber::ComposeNumSkipe(const QString& codeField, const QString& numberField,
                                     const QString& extension) {
    return PhoneNumberService::telTarget(codeField, numberField, extension);
}

bool PhoneNumber::isDialable(const QString& numSkipe) {
    return !numSkipe.isEmpty() && numSkipe != QLatin1String("+");
}

} // namespace adrelo
