#pragma once

#include <QString>
#include <optional>

namespace adrelo {

// Calling codes as the entries of the editor's country-code list give them.
class CallingCodes {
public:
    // "44" for "UK (+44)"; empty for an entry or text without a code.
    static QString codeOf(const QString& entry);
    // The list's entry for a code when exactly one entry has it ("UK (+44)"
    // for "44", listed twice but as one text); empty otherwise.
    static QString uniqueEntryFor(const QString& code);

    struct International {
        QString code; // digits after "+"
        QString rest; // the number without its prefix
    };
    // Splits a number written as "+NN ...". Without a separator after the
    // code, `preferredCode` is taken when the digits begin with it, else the
    // longest code of the list they begin with.
    static std::optional<International> split(const QString& number,
                                              const QString& preferredCode = {});
    // What split() drops between the code and the rest: a blank, dash or dot.
    static bool isSeparator(QChar c);
};

} // namespace adrelo
