#pragma once

#include <QString>

namespace adrelo {

// Where contacts.abs lives: $XDG_DATA_HOME/adrelo/ (by default
// ~/.local/share/adrelo/), created when missing; the executable's folder when
// no such folder can be worked out. Always ends with a '/'.
class DataFolder {
public:
    static QString resolve();
};

} // namespace adrelo
