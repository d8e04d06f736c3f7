#pragma once

class QTableView;

namespace adrelo {

// Gives every column of the grid the same width: the grid's own outer width
// (indicator column, frame and scroll bar included) over the column count,
// halves to even. Widths the user dragged are replaced. No columns: nothing.
void AdjustColumnWidths(QTableView& grid);

} // namespace adrelo
