#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;

namespace adrelo {

class TFormMain;

// "Save as Database Backup" and "Restore a Database Backup": the dialogs, the
// connection closed around the copy and reopened after, and the messages.
class BackupCommands {
public:
    // Shows a set-up file dialog; the chosen path, or nothing when cancelled.
    // Tests put their own choice here instead of a real dialog.
    using Chooser = std::function<std::optional<QString>(QFileDialog& dialog)>;

    static void backup(TFormMain& form);
    static void restore(TFormMain& form);

    // An empty chooser restores the real dialogs.
    static void setChooser(Chooser chooser);

    // Shows the file's data as it is now (after a restore or an import): the
    // tree's groups, the current group or "All Contacts", the grid and card.
    static void showRestoredData(TFormMain& form);

private:
    static std::optional<QString> choose(QFileDialog& dialog);
    static void reopen(TFormMain& form);
};

} // namespace adrelo
