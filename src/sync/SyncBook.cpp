/*
 * Reads every contact with its photo, keyed by row id, and writes or deletes contacts for the
 * sync, matching each contact's group against the `_categories` table. The constructor fixes the
 * column order once: the text fields in Field order, then the birthday. write() builds its values
 * in that same order. Group names are loaded on first use and kept by case-folded name, so a group
 * that write() adds is found by later writes through the same object.
 */
#include "SyncBook.h"

#include "store/Database.h"
#include "store/DateValue.h"
#include "store/PhotoStore.h"
#include "store/Query.h"
#include "store/TableInfo.h"

namespace adrelo {

namespace {

const QString kContacts = QStringLiteral("_contacts");
const QString kCategories = QStringLiteral("_categories");

} // namespace

SyncBook::SyncBook(Database& db) : m_db(db) {
    const TableInfo& info = m_db.tableInfo(kContacts);
    // m_fields and m_widths are indexed by Field 0..kTextFieldCount-1, and the birthday column is
    // appended last, to match the values list that write() builds.
    for (int i = 0; i < kTextFieldCount; ++i) {
        m_widths[size_t(i)] = m_db.fieldWidth(kContacts, ContactFields::column(Field(i)));
        m_fields << info.fieldIndex(ContactFields::column(Field(i)));
    }
    m_fields << info.fieldIndex(fieldName(Field::Birthday));
}

QHash<qint64, ContactRecord> SyncBook::contacts() {
    Query q(m_db);
    // The row id gets its own alias so it can be read as the key apart from the table's own
    // columns.
    q.setText(QStringLiteral("select rowid as SyncRowKey, * from _contacts"));
    q.open();
    QHash<qint64, ContactRecord> out;
    out.reserve(q.recordCount());
    QStringList columns;
    for (int i = 0; i < kTextFieldCount; ++i)
        columns << ContactFields::column(Field(i));
    const QString birthday = fieldName(Field::Birthday);
    for (q.first(); !q.eof(); q.next()) {
        ContactRecord r;
        for (int i = 0; i < kTextFieldCount; ++i)
            r.text[size_t(i)] = q.fieldText(columns[i]);
        const QVariant born = q.value(birthday);
        // A null stored birthday leaves the record's birthday unset.
        if (!born.isNull()) r.birthday = DateValue::fromStored(born);
        out.insert(q.value(QStringLiteral("SyncRowKey")).toLongLong(), r);
    }
    const QHash<qint64, ContactPhoto> photos = PhotoStore(m_db).all();
    for (auto it = photos.begin(); it != photos.end(); ++it)
        if (const auto c = out.find(it.key()); c != out.end()) c->photo = it.value();
    return out;
}

void SyncBook::loadGroups() {
    // Read once per object; groups created afterwards are added to m_groups directly by write().
    if (m_groupsLoaded) return;
    Query q(m_db);
    q.setText(QStringLiteral("select Name from _categories"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.fieldText(QStringLiteral("Name"));
        // QHash::insert replaces, so of two names differing only in case the last one read is
        // kept.
        m_groups.insert(name.toCaseFolded(), name);
    }
    m_groupsLoaded = true;
}

QStringList SyncBook::groupNames() {
    loadGroups();
    return m_groups.values();
}

qint64 SyncBook::write(qint64 id, ContactRecord& record, bool workOnly) {
    QString& group = record[Field::CategorieName];
    if (!group.isEmpty()) {
        loadGroups();
        const QString folded = group.toCaseFolded();
        if (const auto it = m_groups.constFind(folded); it != m_groups.constEnd()) {
            // The book's spelling replaces the caller's, for example "work" becomes "Work" when
            // the book has "Work"; the record is changed through the reference.
            group = *it;
        } else {
            const TableInfo& info = m_db.tableInfo(kCategories);
            // Row id 0 inserts a new group, marked Business when the card was work-only.
            m_db.writeRow(kCategories, 0,
                          {info.fieldIndex(QStringLiteral("Name")),
                           info.fieldIndex(QStringLiteral("Business"))},
                          {group, workOnly ? 1 : 0});
            m_groups.insert(folded, group);
        }
    }
    QVariantList values;
    for (const QString& t : record.text)
        values << (t.isEmpty() ? QVariant() : QVariant(t));
    values << (record.birthday ? DateValue::toStored(*record.birthday) : QVariant());
    const qint64 written = m_db.writeRow(kContacts, id, m_fields, values);
    // The photo goes under the returned id, so a newly inserted contact gets its photo too.
    PhotoStore(m_db).put(written, record.photo);
    return written;
}

void SyncBook::remove(qint64 id) {
    m_db.deleteRow(kContacts, id);
}

} // namespace adrelo
