/*
 * Steps through the table cursor's rows by index and reads fields with rowText at that row.
 * first() counts the rows once. next() sets eof past the last row, and prior() from eof clears it
 * at the row last reached. Field positions are looked up once per name and kept.
 */
#include "TableBookCursor.h"

#include "store/DbError.h"
#include "store/TableCursor.h"

namespace adrelo {

TableBookCursor::TableBookCursor(TableCursor& table) : m_table(table) {}

void TableBookCursor::first() {
    m_table.first();
    m_count = m_table.recordCount();
    m_row = 0;
    // An empty table is at eof straight away.
    m_eof = m_count == 0;
}

void TableBookCursor::next() {
    if (m_row + 1 < m_count)
        ++m_row;
    else
        m_eof = true;
}

void TableBookCursor::prior() {
    if (m_eof && m_count > 0)
        m_eof = false;
    else if (m_row > 0)
        --m_row;
}

bool TableBookCursor::eof() const {
    return m_eof;
}

QString TableBookCursor::text(const QString& field) const {
    return m_table.rowText(m_row, fieldPos(field));
}

int TableBookCursor::fieldPos(const QString& field) const {
    // Names come as written; the table matches them ignoring letter case.
    auto it = m_fields.constFind(field);
    if (it != m_fields.constEnd()) return *it;
    const int pos = m_table.fieldIndex(field);
    // An unknown field name throws DbError rather than reading some other column.
    if (pos < 0)
        throw DbError(QStringLiteral("Field '%1' not found in %2").arg(field, m_table.tableName()));
    m_fields.insert(field, pos);
    return pos;
}

} // namespace adrelo
