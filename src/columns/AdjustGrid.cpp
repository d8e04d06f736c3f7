#include "AdjustGrid.h"

#include "ColumnMath.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace adrelo {

void AdjustColumnWidths(QTableView& grid) {
    const int count = grid.model() ? grid.model()->columnCount() : 0;
    const auto width = ColumnMath::columnWidth(grid.width(), count);
    if (!width) return;
    QHeaderView& header = *grid.horizontalHeader();
    // The header would otherwise keep narrow columns at its own minimum.
    if (header.minimumSectionSize() > *width) header.setMinimumSectionSize(*width);
    for (int column = 0; column < count; ++column)
        header.resizeSection(column, *width);
}

} // namespace adrelo
