#pragma once

#include "ContactRecord.h"

#include <QList>
#include <functional>

namespace adrelo {

class TableCursor;

struct StoredContact {
    qint64 id = 0;
    ContactRecord record;
};

// Reads contacts out of a cursor on `_contacts`, in the cursor's order.
class ContactRows {
public:
    explicit ContactRows(const TableCursor& cursor);

    int count() const;
    ContactRecord record(int row) const;
    qint64 id(int row) const;

    // Every listed row the filter keeps (all when it is empty).
    QList<StoredContact> collect(const std::function<bool(const ContactRecord&)>& keep = {}) const;

private:
    const TableCursor& m_cursor;
    std::array<int, kTextFieldCount> m_pos{};
    int m_birthday = -1;
    int m_id = -1;
};

} // namespace adrelo
