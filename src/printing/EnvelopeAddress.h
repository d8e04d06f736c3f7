#pragma once

#include "store/FieldText.h"

#include <QString>
#include <QStringList>

namespace adrelo {

enum class EnvelopeKind { Personal, Business };

// The postal address block of an envelope: lines joined by CR LF, no break
// after the last. Every field gives its text as stored; empty fields are not
// skipped, so they leave empty lines or doubled blanks.
QString composeEnvelopeAddress(EnvelopeKind kind, const FieldText& field);

// The same block for a small label: blanks run together and trimmed, empty
// lines left out.
QStringList labelAddressLines(EnvelopeKind kind, const FieldText& field);

} // namespace adrelo
