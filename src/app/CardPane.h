#pragma once

#include "ContactCard.h"

#include <QColor>
#include <QList>
#include <QSize>

class QTextEdit;
class QTextDocument;

namespace adrelo {

// Writes the runs of a contact card into the card pane, each with its size,
// bold, italic and colour; the face stays the pane's own. A card the pane
// already shows, in the same colours and size, is left as it is: typing in
// the search box often keeps the same contact current, and the pane then
// keeps its scroll position and selection.
class CardPane {
public:
    void show(QTextEdit& pane, const QList<CardRun>& runs);
    // The size the pane needs to show `runs` without breaking a line, its
    // frame and scroll bar included.
    static QSize wholeSize(const QTextEdit& pane, const QList<CardRun>& runs);

private:
    struct Shown {
        QList<CardRun> runs;
        QColor body;
        QColor heading;
        qreal scale = 0;
        const QTextDocument* document = nullptr;
        int characters = -1;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown m_shown;
};

} // namespace adrelo
