#pragma once

#include <QString>

namespace adrelo {

// Where contacts.abs lives: $XDG_DATA_HOME/adrelo/ (by default
// ~/.local/share/adrelo/), created when missing. Always ends with a '/'.
class DataFolder {
public:
    // Raises DbError naming the folder when it cannot be created: the program
    // must not go on with its data somewhere the user does not expect.
    static QString resolve();

    // $XDG_DATA_HOME and $XDG_CONFIG_HOME, or ~/.local/share and ~/.config
    // when unset, empty or relative: a relative one is ignored, as the XDG
    // base directory rules say, so nothing lands below the current folder.
    static QString dataHome();
    static QString configHome();
    // The user's settings file, $XDG_CONFIG_HOME/adrelo/adrelo.conf; worked
    // out on each call, so a changed $XDG_CONFIG_HOME takes effect.
    static QString settingsFile();
};

} // namespace adrelo
