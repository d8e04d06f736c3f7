/*
 * Presents the table cursor's records as a flat table model whose columns come from a list of grid
 * columns. setColumns maps each column to a cursor field index, finds the photo column and the Id
 * field, and takes a snapshot of the row count and current row inside a model reset; reset and
 * refresh rerun it with the same columns. The cursor's rowsReset signal starts a full reset. Its
 * currentChanged signal only moves the vertical header's marker, unless the record count has
 * changed. Photo thumbnails are decoded on demand and cached by Id.
 */
#include "ContactTableModel.h"

#include "store/ContactFields.h"
#include "store/PhotoStore.h"
#include "store/TableCursor.h"

#include <QGuiApplication>

namespace adrelo {

ContactTableModel::ContactTableModel(TableCursor& cursor, QObject* parent)
    : QAbstractTableModel(parent), m_cursor(cursor) {
    connect(&m_cursor, &TableCursor::rowsReset, this, &ContactTableModel::reset);
    connect(&m_cursor, &TableCursor::currentChanged, this, &ContactTableModel::followCurrentRow);
    // Resetting here takes the cursor's row count and current row from the start.
    reset();
}

void ContactTableModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    m_positions.clear();
    m_photoColumn = -1;
    for (const GridColumn& column : m_columns) {
        // With the cursor inactive every column maps to -1 and shows empty text.
        m_positions << (m_cursor.isActive() ? m_cursor.fieldIndex(column.fieldName) : -1);
        // Only the first column whose name matches the photo column, ignoring case, becomes it;
        // any later one is treated like the other columns.
        if (m_photoColumn < 0 &&
            column.fieldName.compare(ColumnLayout::photoColumn(), Qt::CaseInsensitive) == 0)
            m_photoColumn = int(m_positions.size()) - 1;
    }
    m_idPosition = m_cursor.isActive() ? m_cursor.fieldIndex(fieldName(Field::Id)) : -1;
    // Dropping the cache here means every thumbnail is read again after a reset.
    m_photos.clear();
    m_rowCount = cursorRowCount();
    m_markedRow = cursorCurrentRow();
    endResetModel();
}

void ContactTableModel::refresh() {
    reset();
}

void ContactTableModel::reset() {
    setColumns(m_columns);
}

int ContactTableModel::cursorRowCount() const {
    return m_cursor.isActive() ? qMax(0, m_cursor.recordCount()) : 0;
}

int ContactTableModel::cursorCurrentRow() const {
    if (!m_cursor.isActive()) return -1;
    const int row = m_cursor.currentRow();
    // A cursor row outside the snapshot's row count marks no row (-1).
    return row >= 0 && row < m_rowCount ? row : -1;
}

void ContactTableModel::followCurrentRow() {
    // A changed record count means the snapshot is out of date, so a full reset replaces both the
    // rows and the marker.
    if (cursorRowCount() != m_rowCount) {
        reset();
        return;
    }
    const int previous = m_markedRow;
    m_markedRow = cursorCurrentRow();
    if (previous == m_markedRow) return;
    // Only the old and new marked rows are signalled: moving the marker from row 3 to row 7
    // updates sections 3 and 7.
    if (previous >= 0) emit headerDataChanged(Qt::Vertical, previous, previous);
    if (m_markedRow >= 0) emit headerDataChanged(Qt::Vertical, m_markedRow, m_markedRow);
}

QImage ContactTableModel::photoOf(int row) const {
    // A table without an Id field, or a row at or past the cursor's current count, gives no image.
    if (m_idPosition < 0 || !m_cursor.isActive() || row >= m_cursor.recordCount()) return {};
    const qint64 id = m_cursor.rowValue(row, m_idPosition).toLongLong();
    // A cached entry is returned without touching the store, even a null image for a contact whose
    // photo does not decode.
    if (const auto it = m_photos.constFind(id); it != m_photos.constEnd()) return *it;
    // A screenful of rows at most is ever asked for; a long scroll starts afresh.
    if (m_photos.size() > 4096) m_photos.clear();
    // The application-wide ratio is used, not the ratio of the screen a view is on; without a GUI
    // application it is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage image = PhotoDecoder::thumbnailImage(PhotoStore(m_cursor.database()).thumbnail(id));
    if (!image.isNull()) {
        const int side = qRound(kPhotoSide * ratio);
        // At ratio 2 the image is scaled to twice kPhotoSide device pixels and then tagged so it
        // paints at kPhotoSide logical pixels.
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    m_photos.insert(id, image);
    return image;
}

int ContactTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int ContactTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ContactTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (index.column() == m_photoColumn) {
        if (role == Qt::DecorationRole) return photoOf(index.row());
        // The photo column's display text is empty, so no field text appears beside the picture;
        // other roles give nothing.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    // A tooltip shows the same text as its cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const int position = m_positions.value(index.column(), -1);
    // A column naming no field of the table has a title but shows nothing.
    if (position < 0 || !m_cursor.isActive() || index.row() >= m_cursor.recordCount())
        return QString();
    // A cell shows one short line; megabytes of notes would hang the layout.
    QString text = m_cursor.rowText(index.row(), position);
    if (text.size() > kShownCharacters) {
        qsizetype keep = kShownCharacters;
        // As on the card, the cut never splits a surrogate pair; here only an ellipsis marks it.
        if (text[keep - 1].isHighSurrogate()) --keep;
        text = text.left(keep) + QChar(0x2026);
    }
    return text;
}

QVariant ContactTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].title)
                                                          : QVariant();
    // The narrow indicator column marks the current row.
    return section == m_markedRow ? QStringLiteral("\u25B8") : QString();
}

Qt::ItemFlags ContactTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable but never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace adrelo
