/*
 * Builds the fixed texts of the contact and group commands and decides what phone edits accept and
 * store. The message functions only assemble strings. The phone functions share isPhoneCharacter
 * and leave country logic to PhoneNumberService, falling back to plain digits.
 */
#include "EditingRules.h"

#include "contacts/PhoneNumberService.h"

namespace adrelo {

namespace {
QString quoted(const QString& text) {
    // Wraps the text in single quotes and doubles any quote inside, so O'Neil gives 'O''Neil'.
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}
} // namespace

QString EditingRules::noGroupMessage() {
    return QStringLiteral(
        "Before adding the first contact, please add at least one contact group ");
}

QString EditingRules::deleteContactQuestion(const QString& firstname) {
    return QStringLiteral("Do you really want to delete ") + quoted(firstname) +
           QStringLiteral(" ?");
}

QString EditingRules::deleteGroupQuestion(const QString& group, int contacts) {
    const QString count =
        contacts == 1 ? QStringLiteral("1 contact") : QStringLiteral("%1 contacts").arg(contacts);
    return QStringLiteral("Do you really want to delete the group '%1' and the %2 in it ?")
        .arg(group, count);
}

QString EditingRules::groupNameTakenMessage(const QString& name) {
    return QStringLiteral("A group named '%1' already exists.\n"
                          "Please choose another name (letter case does not count).")
        .arg(name);
}

QString EditingRules::renameCaption() {
    return QStringLiteral("Rename selected group");
}

QString EditingRules::renamePrompt() {
    return QStringLiteral("Enter a new group name:");
}

namespace {
bool isPhoneCharacter(QChar c) {
    const char16_t code = c.unicode();
    return (code >= u'0' && code <= u'9') || QStringView(u" +-.()").contains(c);
}
} // namespace

bool EditingRules::isPhoneKeyAccepted(QChar typed) {
    // Non-printable characters, such as Backspace or Ctrl+C, always pass, so editing keys keep
    // working.
    return !typed.isPrint() || isPhoneCharacter(typed);
}

EditingRules::PhoneEdit EditingRules::keepInsertedDigits(const QString& before,
                                                         const QString& after) {
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix is bounded by what the prefix left of the shorter text, so the two never overlap.
    // With before "11" and after "111", the prefix is 2, the suffix 0, and the inserted part is
    // the last "1".
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    QString digits;
    // Only the inserted middle is filtered. Pasting "1a2" into "09" after the "0" gives "0129"
    // with the cursor at 3.
    for (const QChar c : QStringView(after).mid(prefix, after.size() - prefix - suffix))
        if (isPhoneCharacter(c)) digits += c;
    return {after.left(prefix) + digits + after.right(suffix), int(prefix + digits.size())};
}

EditingRules::StoredPhone EditingRules::storedPhone(const QString& typed, const QString& codeText) {
    if (const auto split = PhoneNumberService::splitOwnCountry(typed, codeText))
        return {split->nationalDigits, split->codeEntry == codeText ? QString() : split->codeEntry};
    QString digits;
    for (const QChar c : typed)
        if (c.unicode() >= u'0' && c.unicode() <= u'9') digits += c;
    return {digits, QString()};
}

QString EditingRules::phoneHint(const QString& typed, const QString& codeText) {
    if (typed.trimmed().isEmpty()) return QString();
    const PhoneFacts facts = PhoneNumberService::facts(codeText, typed);
    if (facts.valid) return QString();
    if (facts.ownCountry) return QStringLiteral("Not a valid phone number");
    // No calling code for the code text means no country is chosen, so no hint is given.
    if (PhoneNumberService::callingCode(codeText).isEmpty()) return QString();
    return QStringLiteral("Not a valid number for %1").arg(codeText);
}

} // namespace adrelo
