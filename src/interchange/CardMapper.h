#pragma once

#include "RawCard.h"

#include <QSet>
#include <QStringList>

namespace adrelo {

// Maps one card to the contact fields. What has no field of its own (more
// phones, a nickname, other dates, unknown properties, a second category, a
// value longer than its field) becomes a "Label: value" line in Notes, so
// nothing of the card is lost.
class CardMapper {
public:
    // Most characters Notes takes on import: more would only hang the
    // windows that lay it out.
    static constexpr int kNotesCap = 64 * 1024;

    explicit CardMapper(const FieldWidths& widths);

    // Groups the book has: of several categories, the first of these is the
    // contact's group (the first category when none is).
    void setKnownGroups(const QStringList& groups);

    struct Result {
        ContactRecord record;
        QString group;         // the chosen category, empty when none
        bool workOnly = false; // only business fields filled
        // The group's kind as our own export wrote it (X-ADRELO-GROUP-KIND).
        std::optional<bool> businessGroup;
        bool empty = false;     // nothing at all to store
        bool groupOnly = false; // a group our own export wrote without contacts
        // Set when the contact cannot be stored whole (Notes over its width).
        QString refusal;
        // What was cut to fit, for the preview ("the notes were cut ...").
        QString cut;
        // What became of the card's photo, when it was refused or changed.
        QString photoNote;
    };
    Result map(const RawCard& card) const;

private:
    FieldWidths m_widths;
    QSet<QString> m_knownGroups; // case-folded
};

} // namespace adrelo
