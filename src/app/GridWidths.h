#pragma once

class QTableView;

namespace adrelo {

// Gives every column of the grid the same width: its outer width divided by
// the column count. Stands in until the column layout's AdjustColumnWidths
// is on hand, and will then call it.
void adjustGridWidths(QTableView& grid);

} // namespace adrelo
