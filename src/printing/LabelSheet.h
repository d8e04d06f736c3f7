#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <span>

namespace adrelo {

// A sheet of address labels: its paper and the grid the labels sit on, in
// millimetres from the paper's top-left corner. Labels count from 0, along
// each row, rows from the top.
struct LabelSheet {
    QString key; // "L7160"; "Custom" for a sheet the user describes
    QString caption;
    QSizeF paper; // width and height as the sheet is fed
    int rows = 1;
    int columns = 1;
    double top = 0;    // the first row's top edge
    double left = 0;   // the first column's left edge
    QSizeF label;      // one label
    double pitchX = 0; // from one column's left edge to the next's
    double pitchY = 0; // from one row's top edge to the next's

    int perSheet() const { return rows * columns; }
    QRectF labelRect(int index) const;
    // Labels within the paper, with a size, none running into the next.
    bool isValid() const;
};

inline const QString kCustomSheet = QStringLiteral("Custom");

// The common sheets, A4 then US Letter.
std::span<const LabelSheet> labelSheets();
// The sheet of (key); the first one for a key not listed.
const LabelSheet& labelSheet(const QString& key);

} // namespace adrelo
