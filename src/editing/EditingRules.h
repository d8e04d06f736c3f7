#pragma once

#include <QChar>
#include <QString>

namespace adrelo {

// The texts and small rules of the contact and group commands and the
// contact editor, kept apart from the windows so they can be tested alone.
class EditingRules {
public:
    static QString noGroupMessage();
    // "Do you really want to delete '<first name>' ?", a quote in the name doubled.
    static QString deleteContactQuestion(const QString& firstname);
    // Names the group, as it is, and how many contacts go with it.
    static QString deleteGroupQuestion(const QString& group, int contacts);
    static QString groupNameTakenMessage(const QString& name);
    static QString renameCaption();
    static QString renamePrompt();

    // The phone edits take what people type into a number: the digits 0 to
    // 9, blanks, "+", "-", "." and brackets, of the printable characters;
    // Backspace, Tab, Enter, Escape, Delete and the control characters of
    // shortcuts (Ctrl+A, Ctrl+C, ...) pass.
    static bool isPhoneKeyAccepted(QChar typed);
    // What a phone edit keeps after an edit turned `before` into `after`:
    // only the characters it takes of the inserted text (a paste, a drop),
    // the rest as it was; and where the cursor goes, just after the insertion.
    struct PhoneEdit {
        QString text;
        int cursor;
    };
    static PhoneEdit keepInsertedDigits(const QString& before, const QString& after);
    // What a phone field stores of what was typed under its side's code box:
    // the digits, or, for a number with its own "+" or "00" code, the code
    // box's entry for that country and the national digits.
    struct StoredPhone {
        QString number;
        QString codeEntry; // the code box's new entry; empty: unchanged
    };
    static StoredPhone storedPhone(const QString& typed, const QString& codeText);
    // The hint beside a phone field: empty while the number is valid for
    // the country chosen (or empty, or no country is chosen).
    static QString phoneHint(const QString& typed, const QString& codeText);
};

} // namespace adrelo
