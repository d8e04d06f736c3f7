#pragma once

#include <QString>
#include <functional>

namespace adrelo {

// Reads a field of one record as text, by name, ignoring letter case.
// A null field reads as the empty string.
using FieldText = std::function<QString(const QString& fieldName)>;

} // namespace adrelo
