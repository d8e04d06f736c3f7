#include "BackupCommands.h"

#include "ContactTableModel.h"
#include "TFormMain.h"
#include "columns/AdjustGrid.h"
#include "store/BackupFile.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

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

QString databasePath(const TFormMain& form) {
    return form.dataFolder() + ContactSchema::databaseFileName();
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

void BackupCommands::backup(TFormMain& form) {
    QFileDialog& dialog = *form.SaveDialog1;
    setUpDialog(dialog, QStringLiteral("Save Database"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(BackupFile::proposedName(QDate::currentDate()));
    const auto target = choose(dialog);
    if (!target) return;

    form.db->close();
    const bool copied = BackupFile::copy(databasePath(form), *target);
    if (!copied) MessageBoxes::info(&form, QStringLiteral("Error saving database"));
    reopen(form);
}

void BackupCommands::restore(TFormMain& form) {
    QFileDialog& dialog = *form.OpenDialog1;
    setUpDialog(dialog, QStringLiteral("Select a database backup"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto source = choose(dialog);
    if (!source || !QFileInfo::exists(*source)) return;
    if (const auto why = BackupFile::refusal(*source)) {
        MessageBoxes::warning(&form, *why);
        return;
    }

    form.db->close();
    const bool copied = BackupFile::restore(*source, databasePath(form));
    if (!copied) MessageBoxes::info(&form, QStringLiteral("Error !"));
    form.Jumbo->clear();
    reopen(form);
    showRestoredData(form);
}

void BackupCommands::reopen(TFormMain& form) {
    form.db->open();
    form.Table->open();
    if (!form.Table2->tableName().isEmpty()) form.Table2->open();
    form.DataSource1->refresh();
}

// The restored groups, columns and contacts show at once. A current group
// that the restored file lacks gives way to "All Contacts".
void BackupCommands::showRestoredData(TFormMain& form) {
    if (!form.db->tableExists(QStringLiteral("_xConfig"))) form.CreateColumnConfig();

    QTreeWidgetItem* root = GroupTree::node(*form.Tree, 0);
    if (root) qDeleteAll(root->takeChildren());
    TableCursor groups(*form.db);
    GroupTree::fill(*form.Tree, GroupStore::read(groups, *form.Table2), form.ImageList2);

    QTreeWidgetItem* current = GroupTree::node(*form.Tree, 0);
    const QString group = form.activeGroup();
    bool found = group.isEmpty();
    for (int n = 1; !found && n < GroupTree::nodeCount(*form.Tree); ++n) {
        if (GroupTree::node(*form.Tree, n)->text(0) == group) {
            current = GroupTree::node(*form.Tree, n);
            found = true;
        }
    }
    if (!found) form.contactList().replaceGroup(QString());
    {
        const QSignalBlocker quiet(form.Tree);
        form.Tree->setCurrentItem(current);
    }
    form.Table->first();
    form.DataSource1->refresh();
    form.LoadGridColumns();
    AdjustColumnWidths(*form.DBGrid1);
    form.contactList().commandDone();
}

} // namespace adrelo
