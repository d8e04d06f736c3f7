#pragma once

#include "RawCard.h"

namespace adrelo {

// Maps one card to the contact fields. What has no field of its own (more
// phones, a nickname, other dates, unknown properties, a second category, a
// value longer than its field) becomes a "Label: value" line in Notes, so
// nothing of the card is lost.
class CardMapper {
public:
    explicit CardMapper(const FieldWidths& widths);

    struct Result {
        ContactRecord record;
        QString group;         // the first category, empty when none
        bool workOnly = false; // only business fields filled
        // Set when the contact cannot be stored whole (Notes over its width).
        QString refusal;
    };
    Result map(const RawCard& card) const;

private:
    FieldWidths m_widths;
};

} // namespace adrelo
