#include "IndicatorHeader.h"

namespace adrelo {

IndicatorHeader::IndicatorHeader(int width, int rowHeight, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(rowHeight);
    setFixedWidth(width);
    setDefaultAlignment(Qt::AlignCenter);
    // As the table view's own vertical header, but not clickable.
    setHighlightSections(true);
    setSectionsClickable(false);
}

QSize IndicatorHeader::sizeHint() const {
    return {width(), defaultSectionSize()};
}

} // namespace adrelo
