#pragma once

#include <QString>
#include <ostream>

// How GoogleTest shows a QString in a failure message: as its text, quoted.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
