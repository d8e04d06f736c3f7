#pragma once

#include <QString>

namespace adrelo {

// Where the backup dialogs start: the desktop folder that `xdg-user-dir
// DESKTOP` names, else ~/Desktop when it exists, else nothing (the dialog then
// starts where it starts by default).
class DesktopFolder {
public:
    static QString resolve();
    // The rule on given inputs: the command's output (empty when it failed)
    // and the home folder.
    static QString choose(const QString& xdgUserDirOutput, const QString& home);
};

} // namespace adrelo
