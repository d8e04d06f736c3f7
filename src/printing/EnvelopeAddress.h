#pragma once

#include "store/FieldText.h"

#include <QString>

namespace adrelo {

enum class EnvelopeKind { Personal, Business };

// The postal address block of an envelope: lines joined by CR LF, no break
// after the last. Every field gives its text as stored; empty fields are not
// skipped, so they leave empty lines or doubled blanks.
QString composeEnvelopeAddress(EnvelopeKind kind, const FieldText& field);

} // namespace adrelo
