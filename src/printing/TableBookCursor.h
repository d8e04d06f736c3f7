#pragma once

#include "BookCursor.h"

#include <QHash>

namespace adrelo {

class TableCursor;

// Walks the rows that a table cursor lists, in its order and under its filter,
// without moving the cursor row by row (so its views are not told of every
// contact); first() also puts the table cursor on its first row.
class TableBookCursor : public BookCursor {
public:
    explicit TableBookCursor(TableCursor& table);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    QString text(const QString& field) const override;

private:
    int fieldPos(const QString& field) const;

    TableCursor& m_table;
    int m_row = 0;
    int m_count = 0;
    bool m_eof = true;
    mutable QHash<QString, int> m_fields;
};

} // namespace adrelo
