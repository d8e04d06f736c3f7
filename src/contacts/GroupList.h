#pragma once

#include "store/GroupStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace adrelo {

class Query;

// The groups, in stored order, as every window shows them: the one copy the
// tree, the move-to menus, the editor's group box and the import read. A
// change is written to the store in one transaction first; only once that has
// gone through does the list change and announce it. A failed write raises
// the engine's error and leaves list and store as they were, unannounced.
class GroupList : public QObject {
    Q_OBJECT
public:
    // Why a name was not taken.
    enum class Outcome { Done, NameEmpty, NameTaken };

    // `statement`: the statement object the group statements go through.
    explicit GroupList(Query& statement, QObject* parent = nullptr);

    // Reads the groups from the store afresh (at start, after a restore or an
    // import) and announces `reset`.
    void reload();

    int count() const { return int(m_groups.size()); }
    const GroupRow& at(int index) const { return m_groups.at(index); }
    const QList<GroupRow>& groups() const { return m_groups; }
    QStringList names() const;
    // The first group of exactly that name; -1 when there is none.
    int indexOf(const QString& name) const;

    // A name as it is stored: without the blanks around it.
    static QString cleaned(const QString& name);
    // Whether a group other than `except` bears the name, blanks around it and
    // letter case aside: the contact list finds a group's contacts ignoring
    // case, so two such groups would share them.
    bool isTaken(const QString& name, int except = -1) const;
    // Most characters a group name holds.
    int nameWidth() const;
    int contactCount(int index) const;

    // Appends a group under the cleaned name.
    Outcome add(const QString& name, bool business);
    // The group and every contact in it take the cleaned name; the group may
    // take its own name in other letters.
    Outcome rename(int index, const QString& name);
    // Deletes the group, every other group of exactly its name and all of
    // their contacts. Returns the group that takes its place (successor()).
    int remove(int index);
    // The group that takes a deleted one's place: the first one left; -1
    // when none is left.
    int successor() const { return m_groups.isEmpty() ? -1 : 0; }

signals:
    void groupAdded(int index);
    void groupRenamed(int index, const QString& from);
    // Once per group taken out, the last first; `index` is where it stood.
    void groupRemoved(int index, const QString& name);
    // The list was read afresh: everything showing it starts over.
    void reset();

private:
    Query& m_statement;
    QList<GroupRow> m_groups;
};

} // namespace adrelo
