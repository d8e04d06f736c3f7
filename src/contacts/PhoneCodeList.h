#pragma once

#include <QString>
#include <QStringList>

namespace adrelo {

// The country calling codes offered in the contact editor. An entry's text is
// what a code field stores, character for character, so the list keeps its
// quick picks at the top, its duplicates and its odd spellings.
class PhoneCodeList {
public:
    static const QStringList& entries();

    // Index of the first entry equal to the text ignoring letter case, or -1.
    static qsizetype find(const QString& text);
};

} // namespace adrelo
