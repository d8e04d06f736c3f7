#include "BackupCommands.h"

#include "store/BackupFile.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "widgets/MessageBoxes.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

namespace adrelo {

namespace {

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
    if (!desktop.isEmpty()) dialog.setDirectory(desktop);
}

} // namespace

void BackupCommands::setChooser(Chooser c) {
    chooser() = std::move(c);
}

std::optional<QString> BackupCommands::choose(QFileDialog& dialog) {
    if (chooser()) return chooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool BackupCommands::backup(QFileDialog& dialog, Database& db, const QString& databasePath,
                            QWidget* parent) {
    setUpDialog(dialog, QStringLiteral("Save Database"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(BackupFile::proposedName(QDate::currentDate()));
    const auto target = choose(dialog);
    if (!target) return false;

    db.close();
    if (!BackupFile::copy(databasePath, *target))
        MessageBoxes::info(parent, QStringLiteral("Error saving database"));
    return true;
}

bool BackupCommands::restore(QFileDialog& dialog, Database& db, const QString& databasePath,
                             QWidget* parent) {
    setUpDialog(dialog, QStringLiteral("Select a database backup"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto source = choose(dialog);
    if (!source || !QFileInfo::exists(*source)) return false;
    if (const auto why = BackupFile::refusal(*source)) {
        MessageBoxes::warning(parent, *why);
        return false;
    }

    db.close();
    if (!BackupFile::restore(*source, databasePath))
        MessageBoxes::info(parent, QStringLiteral("Error !"));
    return true;
}

} // namespace adrelo
