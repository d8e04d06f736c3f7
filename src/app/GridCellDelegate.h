#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>
#include <optional>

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

private:
    // The text elided to the width as the font measures it. Names, cities and
    // companies come back row after row and keystroke after keystroke, and
    // measuring a text lays it out as a paragraph: each text's last result is
    // kept, for as long as the font and the elide mode stay the same.
    QString elided(const QString& text, const QStyleOptionViewItem& option, int width) const;

    struct Elided {
        int width = 0;
        QString text;
    };
    mutable QHash<QString, Elided> m_elided;
    mutable std::optional<QFontMetrics> m_elidedMetrics;
    mutable Qt::TextElideMode m_elidedMode = Qt::ElideNone;
};

} // namespace adrelo
