// Which commands can run now, and the status bar's short notes.
#include "MainWindow.h"

#include "contacts/GroupList.h"
#include "store/Database.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

namespace adrelo {

namespace {
// In milliseconds; QStatusBar::showMessage clears the announcement by itself after this time.
constexpr int kAnnouncementMs = 6000;
} // namespace

// Enables each command from the book's state in tiers. Contact commands need an open book whose
// cursor is active and has at least one row. Editing commands also need a writable book. Rename
// and delete also need a group node. noteReadOnly calls this after each change of the read-only
// state.
void MainWindow::updateCommands() {
    const bool open = db->isOpen();
    const bool writable = open && !m_readOnly;
    const bool contact = open && Table->isActive() && Table->recordCount() > 0;
    // A node that maps to no group, such as the root, gives a negative index and leaves rename and
    // delete off.
    const bool group = GroupTree::groupOfNode(m_groupTree->selectedNode()) >= 0;
    const auto set = [this](CommandId id, bool on) {
        // One command can have several actions, for example in a menu and a pop-up, and all of
        // them are set alike.
        for (QAction* item : m_commands.items.values(id))
            item->setEnabled(on);
        if (QToolButton* button = m_commands.buttons.value(id)) button->setEnabled(on);
    };
    using enum CommandId;
    for (CommandId id : {Call, SendEmail, OpenWebPage, PrintPersonalEnvelope, PrintBusinessEnvelope,
                         PrintLabels, ShowInMap})
        set(id, contact);
    for (CommandId id : {EditContact, DeleteContact, MoveContactTo})
        set(id, writable && contact);
    for (CommandId id : {NewContact, NewGroup, Import, SetColumns, FindDuplicates})
        set(id, writable);
    for (CommandId id : {RenameGroup, DeleteGroup})
        set(id, writable && group);
    for (CommandId id : {Backup, Export, BookPrint, Anniversaries})
        set(id, open);

    // The count shows only while a search is on, for example "3 found". Otherwise the label is
    // emptied.
    m_foundLabel->setText(m_list->isSearching() && Table->isActive()
                              ? tr("%n found", nullptr, Table->recordCount())
                              : QString());
}

// Runs only enabled actions, so keyboard paths keep the same rules as the menus.
void MainWindow::runCommand(CommandId id) {
    QAction* action = m_commands.actions.value(id);
    if (action && action->isEnabled()) action->trigger();
}

void MainWindow::announce(const QString& text) {
    stats->showMessage(text, kAnnouncementMs);
}

QString MainWindow::announcement() const {
    return stats->currentMessage();
}

void MainWindow::noteReadOnly() {
    // Read again after every open, before the commands are updated from it.
    m_readOnly = db->isReadOnly();
    m_readOnlyLabel->setText(m_readOnly ? tr("opened read-only: changes cannot be saved")
                                        : QString());
    m_readOnlyLabel->setVisible(m_readOnly);
    updateCommands();
    updateUndoCommands();
}

} // namespace adrelo
