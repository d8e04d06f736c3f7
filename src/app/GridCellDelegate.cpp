/*
 * Paints a grid cell in two passes: the style draws the item with its text removed, then the text
 * is drawn as one line, elided to the cell's inner width. Elided results are cached by text, and
 * the cache is emptied when the font metrics or the elide mode change, or once it holds 4096
 * entries.
 */
#include "GridCellDelegate.h"

#include <QApplication>
#include <QPainter>

namespace adrelo {

QString GridCellDelegate::oneLine(QString text) {
    // Works on its own copy and swaps each break for exactly one space, so the length stays the
    // same: "a\r\nb" becomes "a  b", with two spaces.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

QString GridCellDelegate::elided(const QString& text, const QStyleOptionViewItem& option,
                                 int width) const {
    // The cache only holds results for one font and one elide mode, so a change to either empties
    // it before the lookup.
    if (!m_elidedMetrics || *m_elidedMetrics != option.fontMetrics ||
        option.textElideMode != m_elidedMode) {
        m_elided.clear();
        m_elidedMetrics = option.fontMetrics;
        m_elidedMode = option.textElideMode;
    }
    const auto kept = m_elided.constFind(text);
    // Entries are keyed by text alone. The same text at a new column width misses here, and its
    // new result then replaces the one kept.
    if (kept != m_elided.cend() && kept->width == width) return kept->text;
    // A bound on what is kept, far above the texts of a screenful of rows.
    if (m_elided.size() >= 4096) m_elided.clear();
    QString shown = option.fontMetrics.elidedText(text, option.textElideMode, width);
    m_elided.insert(text, {width, shown});
    return shown;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = oneLine(opt.text);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // Background, selection and focus as the style draws them, without text.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty()) return;

    // Disabled items take the disabled colours, items in the active window the normal ones, and
    // any other item the inactive ones. A selected item uses the highlighted-text role.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // The style's own margin around an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    // visualAlignment mirrors left and right alignment for right-to-left cells.
    painter->drawText(
        box, int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)) | Qt::TextSingleLine,
        elided(text, opt, box.width()));
    painter->restore();
}

} // namespace adrelo
