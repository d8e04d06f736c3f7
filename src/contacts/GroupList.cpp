/*
 * Keeps the in-memory group list in step with the store. reload() replaces it wholesale with a
 * fresh read, while add(), rename() and remove() first write through a GroupStore inside an
 * UndoJournal step and only then change the list and emit one signal per changed row. If the store
 * call throws, the code that edits the list and emits the signal is never reached. Name checks
 * compare the trimmed text, and isTaken() also ignores letter case.
 */
#include "GroupList.h"

#include "store/Query.h"
#include "store/TableCursor.h"
#include "store/UndoJournal.h"

namespace adrelo {

namespace {
// Trimmed and case-folded, so " Work " and "WORK" compare equal.
QString compared(const QString& name) {
    return GroupList::cleaned(name).toCaseFolded();
}
} // namespace

GroupList::GroupList(Query& statement, QObject* parent) : QObject(parent), m_statement(statement) {}

void GroupList::reload() {
    TableCursor table(m_statement.database());
    TableCursor lookup(m_statement.database());
    m_groups = GroupStore::read(table, lookup);
    emit reset();
}

QStringList GroupList::names() const {
    QStringList names;
    names.reserve(m_groups.size());
    for (const GroupRow& group : m_groups)
        names << group.name;
    return names;
}

// The match is exact and case-sensitive, with no trimming, unlike isTaken().
int GroupList::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (m_groups[i].name == name) return i;
    return -1;
}

QString GroupList::cleaned(const QString& name) {
    return name.trimmed();
}

// With except at -1 every group counts; rename() passes the group's own index so that group can
// take its own name in other letters.
bool GroupList::isTaken(const QString& name, int except) const {
    const QString wanted = compared(name);
    for (int i = 0; i < count(); ++i)
        if (i != except && compared(m_groups[i].name) == wanted) return true;
    return false;
}

int GroupList::nameWidth() const {
    return GroupStore(m_statement).nameWidth();
}

int GroupList::contactCount(int index) const {
    return GroupStore(m_statement).contactCount(at(index).name);
}

GroupList::Outcome GroupList::add(const QString& name, bool business) {
    const QString stored = cleaned(name);
    if (stored.isEmpty()) return Outcome::NameEmpty;
    if (isTaken(stored)) return Outcome::NameTaken;
    {
        const UndoJournal::Step step(
            m_statement.database(),
            QStringLiteral("New Group %1").arg(UndoJournal::quoted(stored)));
        GroupStore(m_statement).add(stored, business);
    }
    // Appended at the end, so the new group's index is count() - 1.
    m_groups << GroupRow{stored, business};
    emit groupAdded(count() - 1);
    return Outcome::Done;
}

GroupList::Outcome GroupList::rename(int index, const QString& name) {
    const QString stored = cleaned(name);
    if (stored.isEmpty()) return Outcome::NameEmpty;
    if (isTaken(stored, index)) return Outcome::NameTaken;
    const QString from = at(index).name;
    {
        const UndoJournal::Step step(m_statement.database(), QStringLiteral("Rename Group %1 to %2")
                                                                 .arg(UndoJournal::quoted(from),
                                                                      UndoJournal::quoted(stored)));
        GroupStore(m_statement).rename(from, stored);
    }
    // The store renamed every group of that name; there is one, as names in
    // use are refused, unless the file came so.
    for (int i = 0; i < count(); ++i) {
        if (m_groups[i].name != from) continue;
        m_groups[i].name = stored;
        emit groupRenamed(i, from);
    }
    return Outcome::Done;
}

int GroupList::remove(int index) {
    const QString name = at(index).name;
    {
        const UndoJournal::Step step(
            m_statement.database(),
            QStringLiteral("Delete Group %1").arg(UndoJournal::quoted(name)));
        GroupStore(m_statement).remove(name);
    }
    // Walks backwards so removeAt() never shifts a row still to visit. With matches at 1 and 3,
    // row 3 goes first and then row 1, and the signals follow in that order.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_groups[i].name != name) continue;
        m_groups.removeAt(i);
        emit groupRemoved(i, name);
    }
    // Returns 0 while any group is left.
    return successor();
}

} // namespace adrelo
