#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace adrelo {

// What libphonenumber makes of a stored number under its side's code box.
struct PhoneFacts {
    // "+442079460000"; empty when libphonenumber could not read the number.
    QString e164;
    // "+44 20 7946 0000"; the dial text when the number could not be read.
    QString display;
    // What a call dials: the E.164 form, else "+", the code and the digits
    // as typed (the digits alone without a code); empty: nothing to dial.
    QString dial;
    // An extension written into the number ("... ext. 12").
    QString extension;
    // The number as its country writes it at home, digits only ("02079460000").
    QString nationalDigits;
    // ISO region of the number ("GB"); empty when unknown.
    QString region;
    bool valid = false;
    // The number carries its own "+" or "00" country code.
    bool ownCountry = false;
};

// Phone numbers through libphonenumber. A stored number is the code box's
// text ("UK (+44)") and the digits as the user writes them at home.
class PhoneNumberService {
public:
    // The calling code of a code-box text, digits only: "44" for "UK (+44)",
    // "599" for "Antilles (Dutch) (+599)", "1809" for "... (+1 809)".
    static QString callingCode(const QString& codeText);
    static PhoneFacts facts(const QString& codeText, const QString& number);
    // facts().e164 alone, without working out the other forms: for callers
    // that read many numbers once each.
    static QString e164(const QString& codeText, const QString& number);
    // The target of a `tel:` link (RFC 3966) for a call: the dial text, with
    // ";ext=" and the extension's digits when there is one; empty: none.
    static QString telTarget(const QString& codeText, const QString& number,
                             const QString& extension = {});

    // A number written with its own "+" or "00" code: the code-box entry of
    // its country and its national digits. The current entry is kept when it
    // has that code already. None when the number has no code of its own, or
    // no entry of the list has the code.
    struct Split {
        QString codeEntry;
        QString nationalDigits;
        // Written exactly as libphonenumber writes it (international, E.164
        // or RFC 3966 form): nothing of the writer's own spelling is lost
        // by keeping the digits alone.
        bool canonical = false;
    };
    static std::optional<Split> splitOwnCountry(const QString& number,
                                                const QString& currentCodeText);
    // False when the number's shape alone shows that splitOwnCountry() would
    // not call it canonical (a typed "+44 020 ..." or "+1 (201) ..."); true
    // when it may be. Costs no parsing, so a caller that only needs
    // `canonical` can skip libphonenumber for most typed numbers.
    static bool mayBeCanonical(const QString& number);

    // "tel:+44-20-7946-0000" (RFC 3966); empty when the number cannot be read.
    static QString rfc3966(const QString& codeText, const QString& number);
    // A number typed without a code of its own, written whole: the display
    // form of facts(), or with `uri` the rfc3966() form; empty when it has
    // its own code or cannot be read.
    static QString internationalForm(const QString& codeText, const QString& number, bool uri);

    // What a phone field is searched as, beside its text: its characters
    // without blanks, dashes, dots and brackets, and its E.164 form, a blank
    // between. UTF-8 in and out.
    static void searchForm(std::string_view number, std::string_view codeText, std::string& out);
    // The needle a phone field's search form is searched for: the typed text
    // without blanks, dashes, dots and brackets; empty when the text holds
    // anything but digits, those and a "+" (a name), or nothing else.
    static std::string searchNeedle(std::string_view typed);
    // Has the engine search every phone field in its search form as well.
    static void addSearchForms();
};

} // namespace adrelo
