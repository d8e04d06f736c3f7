/*
 * Sizes each horizontal header section, by index, to the width ColumnMath::columnWidths returns
 * for the grid's current width and its model's column count. When there is no model, the count is
 * zero.
 */
#include "GridWidths.h"

#include "columns/ColumnMath.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace adrelo {

void adjustGridWidths(QTableView& grid) {
    const int count = grid.model() ? grid.model()->columnCount() : 0;
    const QList<int> widths = ColumnMath::columnWidths(grid.width(), count);
    for (int i = 0; i < widths.size(); ++i)
        grid.horizontalHeader()->resizeSection(i, widths.at(i));
}

} // namespace adrelo
