#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace adrelo {

class Query;
class TableCursor;

// One group: its name and whether it is a business group.
struct GroupRow {
    QString name;
    bool business = false;
    bool operator==(const GroupRow&) const = default;
};

// The groups (_categories) and what a change of them does to the contacts,
// which name their group in CategorieName. Every statement goes through one
// statement object with named parameters; a change runs as one transaction,
// so a failure leaves groups and contacts as they were.
class GroupStore {
public:
    explicit GroupStore(Query& query);

    // Appends a group; its name is neither trimmed nor compared with others.
    void add(const QString& name, bool business);
    // Every group and every contact bearing the old name takes the new one,
    // also when the new name is in use already.
    void rename(const QString& from, const QString& to);
    // Deletes every group of that name and all of its contacts.
    void remove(const QString& name);
    int contactCount(const QString& name);
    // Most characters a group name holds.
    int nameWidth();

    // The groups in stored order, read as the tree is filled: each takes the
    // business flag of the first group whose name begins with its own, so a
    // business "Workshop" stored before "Work" makes "Work" business too.
    // `table` lists the names, `lookup` finds the flags.
    static QList<GroupRow> read(TableCursor& table, TableCursor& lookup);

private:
    void execute(const QString& sql, const QVariantMap& params);

    Query& m_query;
};

} // namespace adrelo
