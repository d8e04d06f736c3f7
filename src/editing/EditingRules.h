#pragma once

#include <QChar>
#include <QString>

namespace adrelo {

// The texts and small rules of the contact and group commands and the
// contact editor, kept apart from the windows so they can be tested alone.
class EditingRules {
public:
    static QString noGroupMessage();
    static QString missingNameMessage();
    // "Do you really want to delete '<first name>' ?", a quote in the name doubled.
    static QString deleteContactQuestion(const QString& firstname);
    // Names the group and how many contacts go with it.
    static QString deleteGroupQuestion(const QString& group, int contacts);
    static QString renameCaption();
    static QString renamePrompt();

    // The phone edits take only Backspace and the digits 0 to 9 from the keyboard.
    static bool isPhoneKeyAccepted(QChar typed);
};

} // namespace adrelo
