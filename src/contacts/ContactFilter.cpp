#include "ContactFilter.h"

namespace adrelo {

QString ContactFilter::quoteLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

QString ContactFilter::groupFilter(const QString& group) {
    return QStringLiteral("CategorieName='") + quoteLiteral(group) + QLatin1Char('\'');
}

QString ContactFilter::searchCondition(const QString& text) {
    const QString pattern = QStringLiteral(" Like '%") + quoteLiteral(text) + QStringLiteral("%'");
    QStringList terms;
    for (const QString& column : searchColumns())
        terms << column + pattern;
    return QLatin1Char('(') + terms.join(QLatin1String(" or ")) + QLatin1Char(')');
}

QString ContactFilter::searchFilter(const QString& activeGroup, const QString& text) {
    if (activeGroup.isEmpty()) return searchCondition(text);
    return groupFilter(activeGroup) + QStringLiteral(" And ") + searchCondition(text);
}

const QStringList& ContactFilter::searchColumns() {
    static const QStringList columns{
        QStringLiteral("Firstname"),           QStringLiteral("Lastname"),
        QStringLiteral("PersonalEmail1"),      QStringLiteral("PersonalEmail2"),
        QStringLiteral("PersonalWebPage"),     QStringLiteral("BusinessEmail"),
        QStringLiteral("BusinessWebPage"),     QStringLiteral("PersonalHomePhone"),
        QStringLiteral("PersonalMobilePhone"), QStringLiteral("PersonalAddress1"),
        QStringLiteral("PersonalCity"),        QStringLiteral("PersonalState"),
        QStringLiteral("PersonalZip"),         QStringLiteral("BusinessTitle"),
        QStringLiteral("BusinessCompany"),     QStringLiteral("BusinessDepartment"),
        QStringLiteral("BusinessPhone1"),      QStringLiteral("BusinessPhone2"),
        QStringLiteral("BusinessMobile"),      QStringLiteral("BusinessFax"),
        QStringLiteral("BusinessAddress1"),    QStringLiteral("BusinessCity"),
        QStringLiteral("BusinessState"),       QStringLiteral("BusinessZip"),
        QStringLiteral("BusinessCountry"),     QStringLiteral("PersonalCountry"),
    };
    return columns;
}

} // namespace adrelo
