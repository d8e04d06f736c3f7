// Contact and group commands, and the move-to menus.
#include "MainWindow.h"

#include "editing/ContactCommands.h"
#include "editing/DuplicatesWindow.h"
#include "editing/GroupCommands.h"
#include "editing/MoveToMenus.h"
#include "widgets/OwnedDialog.h"

namespace adrelo {

// Rebuilt each time the Contacts menu opens, so the move-to menus list the groups as they stand.
void MainWindow::M_ContactsClick() {
    MoveToMenus::rebuild(*this);
}

// The grid's pop-up builds the same move-to menus.
void MainWindow::PopupMenuGridPopup() {
    M_ContactsClick();
}

void MainWindow::M_NewContactClick() {
    ContactCommands::newContact(*this);
}

void MainWindow::M_EditContactClick() {
    ContactCommands::editContact(*this);
}

void MainWindow::M_DeleteContactClick() {
    ContactCommands::deleteContact(*this);
}

void MainWindow::M_FindDuplicatesClick() {
    // The list is refreshed only when findIn returns true.
    if (ownedDialog<DuplicatesWindow>(*this).findIn(*db)) m_list->commandDone();
}

void MainWindow::M_NewGroupClick() {
    GroupCommands::newGroup(*this);
}

void MainWindow::PopupRenameGroupClick() {
    GroupCommands::renameGroup(*this);
}

void MainWindow::PopupDeleteGroupClick() {
    GroupCommands::deleteGroup(*this);
}

} // namespace adrelo
