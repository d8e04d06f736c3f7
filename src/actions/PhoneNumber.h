#pragma once

#include <QChar>
#include <QString>

namespace adrelo {

// The number handed to the telephony client, the target of a `tel:` link:
// the E.164 form of the stored number under its country entry, as
// libphonenumber reads it, with the extension where there is one.
class PhoneNumber {
public:
    // Keeps the digits 0 to 9 only, in order.
    static QString FormatNumbers(const QString& aString);

    // The text strictly between the first Delim1 and the first Delim2 of the
    // whole text; empty unless Delim1 comes first.
    static QString ExtractText(const QString& text, QChar Delim1, QChar Delim2);

    // `NumSkipe` for a country entry such as "UK (+44)", a stored number and
    // the extension that goes with it (empty for the numbers that have none);
    // empty when the number holds no digit.
    static QString ComposeNumSkipe(const QString& codeField, const QString& numberField,
                                   const QString& extension = {});

    // Neither empty nor a lone "+": there is something to dial.
    static bool isDialable(const QString& numSkipe);
};

} // namespace adrelo
