#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace adrelo {

class Database;

// "Save as Database Backup" and "Restore a Database Backup": the file
// dialogs, the copy with the connection closed around it, and the messages.
// Each returns whether it closed the connection, which the caller then opens
// again; after a restore the file may hold other data.
class BackupCommands {
public:
    // Shows a set-up file dialog; the chosen path, or nothing when cancelled.
    // Tests put their own choice here instead of a real dialog.
    using Chooser = std::function<std::optional<QString>(QFileDialog& dialog)>;

    // `done` gets a line that says where the backup went, once it is there.
    static bool backup(QFileDialog& dialog, Database& db, const QString& databasePath,
                       QWidget* parent, QString* done = nullptr);
    static bool restore(QFileDialog& dialog, Database& db, const QString& databasePath,
                        QWidget* parent);

    // An empty chooser restores the real dialogs.
    static void setChooser(Chooser chooser);

private:
    static std::optional<QString> choose(QFileDialog& dialog);
};

} // namespace adrelo
