#pragma once

#include <span>

namespace adrelo {

// A field shown with its label on the card and in the printed book.
struct LabelledField {
    const char* field;
    const char* label;
    // The second address line, shown with the first; only addresses have one.
    const char* secondLine = nullptr;
};

// The personal and business fields in the order the card and the book show
// them, each with its label.
std::span<const LabelledField> personalLabelledFields();
std::span<const LabelledField> businessLabelledFields();

} // namespace adrelo
