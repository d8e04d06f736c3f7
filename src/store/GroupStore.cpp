/*
 * Changes and reads the groups table and keeps the contacts in step with it. Writes go through
 * execute, which resets the shared Query, binds each parameter by name and runs the statement.
 * rename and remove issue their two statements inside one database transaction. read uses two
 * cursors: one walks the names in stored order, and the other looks up each name's Business flag.
 */
#include "GroupStore.h"

#include "ContactFields.h"
#include "Database.h"
#include "Query.h"
#include "TableCursor.h"

namespace adrelo {

namespace {
const QString kCategories = QStringLiteral("_categories");
const QString kName = QStringLiteral("Name");
const QString kVal = QStringLiteral("Val");
const QString kGroupOf = fieldName(Field::CategorieName);
} // namespace

GroupStore::GroupStore(Query& query) : m_query(query) {}

void GroupStore::execute(const QString& sql, const QVariantMap& params) {
    // The Query is reused for every statement, so the previous one is closed and its text cleared
    // first.
    m_query.close();
    m_query.clear();
    m_query.add(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_query.setParam(it.key(), it.value());
    m_query.execute();
}

void GroupStore::add(const QString& name, bool business) {
    execute(QStringLiteral("insert into _categories (Name,Business) values (:Name,:Business)"),
            {{kName, name},
             {QStringLiteral("Business"), business ? QStringLiteral("1") : QStringLiteral("0")}});
}

void GroupStore::rename(const QString& from, const QString& to) {
    const QVariantMap params{{kName, to}, {kVal, from}};
    m_query.database().transaction([&] {
        execute(QStringLiteral("update _categories set Name=:Name where Name=:Val;"), params);
        // Only the contacts' group field name is built into the text; the values stay bound
        // parameters.
        execute(QStringLiteral("update _contacts set %1=:Name where %1=:Val;").arg(kGroupOf),
                params);
    });
}

void GroupStore::remove(const QString& name) {
    const QVariantMap params{{kName, name}};
    m_query.database().transaction([&] {
        execute(QStringLiteral("DELETE FROM _categories WHERE Name = :Name"), params);
        execute(QStringLiteral("DELETE FROM _contacts WHERE %1 = :Name").arg(kGroupOf), params);
    });
}

int GroupStore::nameWidth() {
    return m_query.database().fieldWidth(kCategories, kName);
}

int GroupStore::contactCount(const QString& name) {
    m_query.close();
    m_query.clear();
    m_query.add(
        QStringLiteral("select count(*) as Total from _contacts where %1 = :Name").arg(kGroupOf));
    m_query.setParam(kName, name);
    m_query.open();
    // count(*) always yields one row, read through its Total alias.
    const int count = m_query.value(QStringLiteral("Total")).toInt();
    m_query.close();
    return count;
}

QList<GroupRow> GroupStore::read(TableCursor& table, TableCursor& lookup) {
    table.setTableName(kCategories);
    table.close();
    table.setTableName(kCategories);
    table.open();
    table.first();
    QList<GroupRow> groups;
    const int count = table.recordCount();
    for (int i = 0; i < count; ++i) {
        // Column 1 is taken as the group's name.
        groups << GroupRow{table.text(1), false};
        table.next();
    }
    for (GroupRow& group : groups) {
        lookup.setTableName(kCategories);
        lookup.open();
        // The lookup cursor is reopened for every group, and the flag comes from whichever row
        // locate lands on.
        lookup.locate(kName, group.name, true);
        group.business = lookup.asBoolean(QStringLiteral("Business"));
        lookup.close();
    }
    return groups;
}

} // namespace adrelo
