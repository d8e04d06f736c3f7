#pragma once

#include <QString>

namespace adrelo {

// Where contacts.abs lives: $XDG_DATA_HOME/adrelo/ (by default
// ~/.local/share/adrelo/), created when missing; the executable's folder only
// when the platform names no data location at all. Always ends with a '/'.
class DataFolder {
public:
    // Raises DbError naming the folder when it cannot be created: the program
    // must not go on with its data somewhere the user does not expect.
    static QString resolve();
};

} // namespace adrelo
