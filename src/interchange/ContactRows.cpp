/*
 * Turns the rows of a table cursor into contact records. The constructor looks up each field's
 * column position once; record() and id() read one row through those positions, and collect()
 * walks every row in the cursor's order. A field the cursor has no column for keeps position -1
 * and stays empty. The reader holds only a reference, so the cursor must outlive it.
 */
#include "ContactRows.h"

#include "store/DateValue.h"
#include "store/TableCursor.h"

namespace adrelo {

ContactRows::ContactRows(const TableCursor& cursor) : m_cursor(cursor) {
    for (int i = 0; i < kTextFieldCount; ++i)
        m_pos[size_t(i)] = cursor.fieldIndex(ContactFields::column(Field(i)));
    m_birthday = cursor.fieldIndex(fieldName(Field::Birthday));
    m_id = cursor.fieldIndex(fieldName(Field::Id));
}

int ContactRows::count() const {
    return m_cursor.recordCount();
}

ContactRecord ContactRows::record(int row) const {
    ContactRecord r;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (m_pos[size_t(i)] >= 0) r.text[size_t(i)] = m_cursor.rowText(row, m_pos[size_t(i)]);
    if (m_birthday >= 0) {
        const QVariant b = m_cursor.rowValue(row, m_birthday);
        // An invalid, null or empty stored birthday leaves the optional unset, so a blank date
        // never becomes a day.
        if (b.isValid() && !b.isNull() && !b.toString().isEmpty())
            r.birthday = DateValue::fromStored(b);
    }
    return r;
}

qint64 ContactRows::id(int row) const {
    // Without an id column every row reads as 0.
    return m_id >= 0 ? m_cursor.rowValue(row, m_id).toLongLong() : 0;
}

QList<StoredContact>
ContactRows::collect(const std::function<bool(const ContactRecord&)>& keep) const {
    QList<StoredContact> out;
    const int n = count();
    out.reserve(n);
    for (int row = 0; row < n; ++row) {
        ContactRecord r = record(row);
        if (keep && !keep(r)) continue;
        out << StoredContact{id(row), std::move(r)};
    }
    return out;
}

} // namespace adrelo
