#pragma once

#include "ContactCard.h"

#include <QList>

class QTextEdit;

namespace adrelo {

// Writes the runs of a contact card into the card pane, each with its size,
// bold, italic and colour; the face stays the pane's own.
class CardPane {
public:
    static void show(QTextEdit& pane, const QList<CardRun>& runs);
};

} // namespace adrelo
