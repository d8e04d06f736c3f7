#pragma once

#include "store/ContactFields.h"

#include <QList>
#include <QString>
#include <optional>

namespace adrelo {

// A field shown with its label on the card and in the printed book.
struct LabelledField {
    Field field;
    QString label;
    // The second address line, shown with the first; only addresses have one.
    std::optional<Field> secondLine;
};

// The personal and business fields in the order the card and the book show
// them, each with its label: the field table's labelled fields of that side.
const QList<LabelledField>& personalLabelledFields();
const QList<LabelledField>& businessLabelledFields();

} // namespace adrelo
