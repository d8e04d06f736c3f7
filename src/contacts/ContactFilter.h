#pragma once

#include <QString>
#include <QStringList>

namespace adrelo {

// Filter texts for the contact cursor: the group filter and the search over
// the searchable columns. Every apostrophe of a name or search text is
// doubled, as the filter language writes it inside a literal.
class ContactFilter {
public:
    // "CategorieName='<group>'".
    static QString groupFilter(const QString& group);
    // "(<col> Like '%<text>%' or ...)" over searchColumns(); the text is
    // taken as typed, so a % in it stays a wildcard.
    static QString searchCondition(const QString& text);
    // The search condition, behind the group filter and " And " when a group is current.
    static QString searchFilter(const QString& activeGroup, const QString& text);

    // The 26 columns that a search looks in, in the order the condition names them.
    static const QStringList& searchColumns();

    static QString quoteLiteral(const QString& text);
};

} // namespace adrelo
