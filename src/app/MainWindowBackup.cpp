// Backup and restore: the copy is BackupCommands'; here the window's data is
// opened again and, after a restore, shown afresh.
#include "MainWindow.h"

#include "BackupCommands.h"
#include "ContactTableModel.h"
#include "columns/AdjustGrid.h"
#include "contacts/GroupList.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"

#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>

namespace adrelo {

QString MainWindow::databasePath() const {
    return m_dataFolder + ContactSchema::databaseFileName();
}

void MainWindow::M_BackupDatasClick() {
    QString done;
    if (!BackupCommands::backup(*SaveDialog1, *db, databasePath(), this, &done)) return;
    reopenData();
    // The table stands on its first row again; the card follows it.
    DetailContact();
    if (!done.isEmpty()) announce(done);
}

void MainWindow::M_RestoreDatasClick() {
    if (!BackupCommands::restore(*OpenDialog1, *db, databasePath(), this)) return;
    m_card->clear();
    reopenData();
    showRestoredData();
}

void MainWindow::reopenData() {
    // A start that failed may not have got as far as naming the book: set it
    // up now as a start does.
    if (db->databaseFileName() != databasePath())
        ContactSchema::startupSetup(*db, *Query, *Table, m_dataFolder);
    db->open();
    // A restored book may lack the layout, which Table2 reads.
    if (!db->tableExists(QStringLiteral("_xConfig"))) CreateColumnConfig();
    // After a start that failed the contact cursor was never set up.
    if (Table->tableName() != QStringLiteral("_contacts")) openContactCursor();
    Table->open();
    if (!Table2->tableName().isEmpty()) Table2->open();
    noteReadOnly();
    DataSource1->refresh();
}

// The restored groups, columns and contacts show at once. The list's reload
// finds the current group again, or gives way to "All Contacts", whose node
// is then the chosen one.
void MainWindow::showRestoredData() {
    m_groups->reload();
    if (m_list->activeGroup().isEmpty()) {
        const QSignalBlocker quiet(Tree);
        m_groupTree->setCurrentNode(0);
    }
    Table->first();
    DataSource1->refresh();
    LoadGridColumns();
    AdjustColumnWidths(*DBGrid1);
    m_list->commandDone();
}

} // namespace adrelo
