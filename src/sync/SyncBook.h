#pragma once

#include "interchange/ContactRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace adrelo {

class Database;

// The contacts and groups as sync reads and writes them: the whole book.
class SyncBook {
public:
    explicit SyncBook(Database& db);

    QHash<qint64, ContactRecord> contacts();
    // Inserts (id 0) or replaces a contact; returns its id. The contact's
    // group is created when the book has none of that name, spelt as the
    // book spells it otherwise.
    qint64 write(qint64 id, ContactRecord& record, bool workOnly);
    void remove(qint64 id);
    // The book's groups, as spelt.
    QStringList groupNames();

    const FieldWidths& widths() const { return m_widths; }

private:
    void loadGroups();

    Database& m_db;
    FieldWidths m_widths{};
    QList<int> m_fields;
    QHash<QString, QString> m_groups; // folded -> as spelt
    bool m_groupsLoaded = false;
};

} // namespace adrelo
