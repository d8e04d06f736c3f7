#pragma once

#include <QStyledItemDelegate>

namespace adrelo {

// Paints a contact grid cell: the style's item background, selection and
// focus, and the text as one elided line. A cell holds nothing but plain
// text, and the style's general item painting lays each cell out as a
// paragraph first, the dearest part of repainting the grid after a keystroke.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The text as the cell shows it: line breaks of notes become spaces.
    static QString oneLine(QString text);
};

} // namespace adrelo
