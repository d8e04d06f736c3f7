#pragma once

#include "store/FieldText.h"

#include <QColor>
#include <QList>
#include <QString>

namespace adrelo {

enum class CardColour { Heading, Body };

// One styled piece of the contact card; the card is its runs in order.
struct CardRun {
    QString text;
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    CardColour colour = CardColour::Body;

    friend bool operator==(const CardRun&, const CardRun&) = default;
};

// Composes the card of one contact record (the pane's content). The caller
// decides whether there is a record at all: an empty list means "show nothing".
class ContactCard {
public:
    // Most characters of one field the card lays out; the rest is counted.
    static constexpr int kShownCharacters = 10000;

    static QList<CardRun> compose(const FieldText& field);

    // Dark crimson of the name and the section headings.
    static QColor headingColour() { return QColor(136, 0, 21); }

    // A card with every field filled with a text of a common length, to size
    // the pane by.
    static QList<CardRun> sample();

    // The card as plain text, runs concatenated.
    static QString plainText(const QList<CardRun>& runs);
};

} // namespace adrelo
