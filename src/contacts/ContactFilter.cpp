/*
 * Builds filter texts by joining strings: a group test, a Like test over every searched column, or
 * both joined by And. Every literal goes through quoteLiteral first.
 */
#include "ContactFilter.h"

#include "store/ContactFields.h"

namespace adrelo {

QString ContactFilter::quoteLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

QString ContactFilter::groupFilter(const QString& group) {
    return fieldName(Field::CategorieName) + QStringLiteral("='") + quoteLiteral(group) +
           QLatin1Char('\'');
}

QString ContactFilter::searchCondition(const QString& text) {
    // For O'Neil the pattern is " Like '%O''Neil%'", repeated after each column name.
    const QString pattern = QStringLiteral(" Like '%") + quoteLiteral(text) + QStringLiteral("%'");
    QStringList terms;
    for (const QString& column : searchColumns())
        terms << column + pattern;
    return QLatin1Char('(') + terms.join(QLatin1String(" or ")) + QLatin1Char(')');
}

QString ContactFilter::searchFilter(const QString& activeGroup, const QString& text) {
    // With no group, the search condition stands alone, without a leading " And ".
    if (activeGroup.isEmpty()) return searchCondition(text);
    return groupFilter(activeGroup) + QStringLiteral(" And ") + searchCondition(text);
}

const QStringList& ContactFilter::searchColumns() {
    // The list is built once, on the first call, and reused afterwards.
    static const QStringList columns = [] {
        QStringList names;
        for (const Field f : ContactFields::searched())
            names << fieldName(f);
        return names;
    }();
    return columns;
}

} // namespace adrelo
