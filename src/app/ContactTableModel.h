#pragma once

#include "store/ColumnLayout.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace adrelo {

class TableCursor;

// `DataSource1`: the contact grid's model. Reads the rows of a table cursor
// lazily, one cell at a time, and follows the cursor's row list and current
// row. Cells are read-only.
class ContactTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Most characters of one cell handed to the view.
    static constexpr int kShownCharacters = 1000;
    // The photo column's pictures, in logical pixels.
    static constexpr int kPhotoSide = 16;

    explicit ContactTableModel(TableCursor& cursor, QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    QList<GridColumn> columns() const { return m_columns; }
    // Re-reads the row count and the field positions; for changes the cursor
    // does not announce (table name, reopen).
    void refresh();
    // Row whose vertical header shows the current-row marker; -1 for none.
    int markedRow() const { return m_markedRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void reset();
    void followCurrentRow();
    int cursorRowCount() const;
    int cursorCurrentRow() const;
    QImage photoOf(int row) const;

    TableCursor& m_cursor;
    QList<GridColumn> m_columns;
    QList<int> m_positions; // field position of each column; -1: no such field
    int m_rowCount = 0;
    int m_markedRow = -1;
    int m_photoColumn = -1;
    int m_idPosition = -1;
    // Read once per row shown, until the rows change; a null image: no photo.
    mutable QHash<qint64, QImage> m_photos;
};

} // namespace adrelo
