/*
 * Keeps the grid's column layout in the _xConfig table. defaults() builds the first layout from
 * the field table's grid places, and createScript() and create() turn it into a script that makes
 * and fills the table. read() loads the stored rows through a cursor, shown() keeps the ones that
 * are shown, and write() stores an edited layout back. A row's available flag goes into the table
 * as the text 'true' or 'false' and means the column is only offered, not shown.
 */
#include "ColumnLayout.h"

#include "ContactFields.h"

#include "Database.h"
#include "Query.h"
#include "TableCursor.h"

namespace adrelo {

namespace {

const QString kTable = QStringLiteral("_xConfig");

QString booleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The first layout shows the first names alone and offers the other columns.
const QList<ColumnRow>& ColumnLayout::defaults() {
    // Built once, on the first call, from gridDefaults(), which orders the fields by their grid
    // place. Only Firstname gets available set to false, so it is the one shown column and every
    // other entry is only offered. For example, Lastname, at grid place 2, comes second and is
    // marked available.
    static const QList<ColumnRow> rows = [] {
        QList<ColumnRow> out;
        for (const Field f : ContactFields::gridDefaults())
            out << ColumnRow{ContactFields::name(f),
                             QString::fromLatin1(ContactFields::info(f).gridTitle),
                             f != Field::Firstname};
        return out;
    }();
    return rows;
}

// The default texts hold no apostrophe, so they stand in the script as they are.
QString ColumnLayout::createScript() {
    QString script = QStringLiteral("CREATE TABLE _xConfig (id AutoInc, Paramname string(100), "
                                    "Showname string(100), CategoryAvailable boolean);\n");
    for (const ColumnRow& row : defaults())
        script += QStringLiteral("insert into _xConfig (Paramname,Showname,CategoryAvailable) "
                                 "values ('%1','%2','%3');\n")
                      .arg(row.fieldName, row.title, booleanText(row.available));
    return script;
}

void ColumnLayout::create(Query& query) {
    // The query is closed and cleared on both sides of the script. ContactSchema::createInPlace
    // uses the same sequence for each script it runs.
    query.close();
    query.clear();
    query.setText(createScript());
    query.execute();
    query.clear();
}

// Paramname and Showname are read by position, as the layout has always been.
QList<ColumnRow> ColumnLayout::read(TableCursor& cursor) {
    // The cursor is closed and reopened on _xConfig, so recordCount() and first() see the table as
    // it is stored now.
    cursor.setTableName(kTable);
    cursor.close();
    cursor.open();
    QList<ColumnRow> rows;
    // The loop runs recordCount() times and calls next() after each row; it does not test for the
    // end of the table. On an empty table the count is 0, no row is read and the list comes back
    // empty.
    const int count = cursor.recordCount();
    cursor.first();
    for (int i = 0; i < count; ++i) {
        // Positions 1 and 2 are Paramname and Showname because position 0 is the id column; only
        // the flag is read by name.
        rows << ColumnRow{cursor.text(1), cursor.text(2),
                          cursor.asBoolean(QStringLiteral("CategoryAvailable"))};
        cursor.next();
    }
    return rows;
}

// Keeps only the rows whose available flag is false, in their stored order. A layout in which
// every row is offered gives an empty list.
QList<GridColumn> ColumnLayout::shown(const QList<ColumnRow>& rows) {
    QList<GridColumn> columns;
    for (const ColumnRow& row : rows)
        if (!row.available) columns << GridColumn{row.fieldName, row.title};
    return columns;
}

void ColumnLayout::write(Query& query, const QList<ColumnRow>& rows) {
    // The delete and every insert run inside the one transaction callback. The rows are inserted
    // in list order.
    query.database().transaction([&] {
        query.close();
        query.setText(QStringLiteral("DELETE from _xConfig *"));
        query.execute();
        for (const ColumnRow& row : rows) {
            query.setText(
                QStringLiteral("insert into _xConfig (Paramname,Showname,CategoryAvailable) "
                               "values (:Paramname,:Showname,:CategoryAvailable)"));
            query.setParam(QStringLiteral("Paramname"), row.fieldName);
            query.setParam(QStringLiteral("Showname"), row.title);
            // The flag is bound as the same 'true'/'false' text that createScript() writes. Rows
            // written here are therefore stored the same way as the default rows.
            query.setParam(QStringLiteral("CategoryAvailable"), booleanText(row.available));
            query.execute();
        }
    });
}

} // namespace adrelo
