#pragma once

#include <QList>
#include <QString>

namespace adrelo {

class Query;
class TableCursor;

// One grid column: the contact field it shows and its title.
struct GridColumn {
    QString fieldName;
    QString title;
    bool operator==(const GridColumn&) const = default;
};

// One row of _xConfig: a contact field with its title, shown in the grid or
// only offered for it.
struct ColumnRow {
    QString fieldName; // Paramname
    QString title;     // Showname
    bool available;    // CategoryAvailable: offered, not shown
    bool operator==(const ColumnRow&) const = default;
};

// The grid's column layout, stored in _xConfig: which contact fields the grid
// shows, in which order, under which titles; the rows that are only offered
// follow in the order the Set Columns dialog lists them.
class ColumnLayout {
public:
    // A grid column that is no field of the table: the contact's photo. Set
    // Columns offers it (not shown) in books whose layout does not hold it yet.
    static QString photoColumn() { return QStringLiteral("Photo"); }

    // The layout of a new address book: Firstname shown, 27 fields offered.
    static const QList<ColumnRow>& defaults();
    // `mSQLxconfig`: creates _xConfig holding the default rows.
    static QString createScript();
    // `CreateColumnConfig`: runs that script through the statement object.
    static void create(Query& query);

    // The stored rows in order, read through the cursor, which stays open on
    // _xConfig.
    static QList<ColumnRow> read(TableCursor& cursor);
    // The shown columns of a layout, in order.
    static QList<GridColumn> shown(const QList<ColumnRow>& rows);
    // Replaces the stored layout by the rows, in their order, as one
    // transaction: a failure leaves the stored layout as it was.
    static void write(Query& query, const QList<ColumnRow>& rows);
};

} // namespace adrelo
