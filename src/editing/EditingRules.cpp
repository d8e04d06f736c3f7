#include "EditingRules.h"

namespace adrelo {

namespace {
QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}
} // namespace

QString EditingRules::noGroupMessage() {
    return QStringLiteral(
        "Before adding the first contact, please add at least one contact group ");
}

QString EditingRules::missingNameMessage() {
    return QStringLiteral("Enter at least First name or Last Name");
}

QString EditingRules::deleteContactQuestion(const QString& firstname) {
    return QStringLiteral("Do you really want to delete ") + quoted(firstname) +
           QStringLiteral(" ?");
}

QString EditingRules::deleteGroupQuestion(const QString& group, int contacts) {
    const QString count =
        contacts == 1 ? QStringLiteral("1 contact") : QStringLiteral("%1 contacts").arg(contacts);
    return QStringLiteral("Do you really want to delete the group %1 and the %2 in it ?")
        .arg(quoted(group), count);
}

QString EditingRules::renameCaption() {
    return QStringLiteral("Rename selected group");
}

QString EditingRules::renamePrompt() {
    return QStringLiteral("Enter a new group name:");
}

bool EditingRules::isPhoneKeyAccepted(QChar typed) {
    const char16_t code = typed.unicode();
    return code == 8 || (code >= u'0' && code <= u'9');
}

} // namespace adrelo
