/*
 * Runs the backup and restore commands. Each command sets up a file dialog, takes a path from the
 * dialog or from a test chooser, and hands the file work to BackupFile with the database
 * connection closed around it. The chooser is one function-local static shared by both commands:
 * setChooser replaces it, and an empty one brings back the dialog's own exec. A true result tells
 * the caller to open the connection again.
 */
#include "BackupCommands.h"

#include "store/BackupFile.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "widgets/MessageBoxes.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace adrelo {

namespace {

// Built on first use; it stays empty until setChooser is called.
BackupCommands::Chooser& chooser() {
    static BackupCommands::Chooser instance;
    return instance;
}

void setUpDialog(QFileDialog& dialog, const QString& title) {
    dialog.setWindowTitle(title);
    dialog.setNameFilters(BackupFile::nameFilters(BackupFile::filterText()));
    dialog.setDefaultSuffix(BackupFile::defaultSuffix());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    const QString desktop = DesktopFolder::resolve();
    // The desktop folder wins when one resolves; otherwise a dialog still at the filesystem root
    // moves to the current directory, and any other folder it already shows is kept.
    if (!desktop.isEmpty())
        dialog.setDirectory(desktop);
    else if (dialog.directory() == QDir::root()) // first use: the folder Adrelo started in
        dialog.setDirectory(QDir::currentPath());
}

} // namespace

void BackupCommands::setChooser(Chooser c) {
    chooser() = std::move(c);
}

std::optional<QString> BackupCommands::choose(QFileDialog& dialog) {
    // A set chooser replaces the modal dialog entirely; a cancelled dialog, or one with no
    // selected file, gives nothing.
    if (chooser()) return chooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool BackupCommands::backup(QFileDialog& dialog, Database& db, const QString& databasePath,
                            QWidget* parent, QString* done) {
    setUpDialog(dialog, QStringLiteral("Save Database"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog does not ask before an existing file is chosen as the target.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(BackupFile::proposedName(QDate::currentDate()));
    const auto target = choose(dialog);
    if (!target) return false;

    // The connection is closed before the copy and stays closed even when the copy fails, which is
    // why true is returned either way.
    db.close();
    QString why;
    if (!BackupFile::copy(databasePath, *target, &why))
        MessageBoxes::info(parent, QStringLiteral("Error saving database\n") + why);
    else if (done)
        *done = QStringLiteral("Backup saved as ") + QFileInfo(*target).fileName();
    return true;
}

bool BackupCommands::restore(QFileDialog& dialog, Database& db, const QString& databasePath,
                             QWidget* parent) {
    setUpDialog(dialog, QStringLiteral("Select a database backup"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto source = choose(dialog);
    // A cancelled dialog, or a path that no longer exists, returns before the connection is
    // touched.
    if (!source || !QFileInfo::exists(*source)) return false;

    // The connection closes only once the backup has been read and checked.
    const BackupFile::Outcome outcome =
        BackupFile::restore(*source, databasePath, QDateTime::currentDateTime(),
                            BackupFile::kBusyTimeoutMs, [&db] { db.close(); });
    switch (outcome.status) {
    case BackupFile::Outcome::Refused:
        MessageBoxes::warning(parent, outcome.message);
        // Refused is the only outcome reported as false, and the only one shown as a warning.
        return false;
    case BackupFile::Outcome::Failed:
        MessageBoxes::info(parent, outcome.message.isEmpty()
                                       ? QStringLiteral("Error !")
                                       : QStringLiteral("Error !\n") + outcome.message);
        break;
    case BackupFile::Outcome::Restored:
        MessageBoxes::info(parent, BackupFile::restoredMessage(*source, outcome.keptAs));
        break;
    }
    return true;
}

} // namespace adrelo
