#pragma once

#include <QChar>
#include <QString>

namespace adrelo {

// The number handed to the telephony client: "+", the calling code taken out
// of the stored country entry, then the digits of the stored number.
class PhoneNumber {
public:
    // Keeps the digits 0 to 9 only, in order.
    static QString FormatNumbers(const QString& aString);

    // The text strictly between the first Delim1 and the first Delim2 of the
    // whole text; empty unless Delim1 comes first.
    static QString ExtractText(const QString& text, QChar Delim1, QChar Delim2);

    // `NumSkipe` for a country entry such as "UK (+44)" and a stored number.
    static QString ComposeNumSkipe(const QString& codeField, const QString& numberField);

    // A lone "+" holds neither code nor digit: there is nothing to dial.
    static bool isDialable(const QString& numSkipe);
};

} // namespace adrelo
