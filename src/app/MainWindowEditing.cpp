// Contact and group commands, and the move-to menus.
#include "MainWindow.h"

#include "editing/ContactCommands.h"
#include "editing/GroupCommands.h"
#include "editing/MoveToMenus.h"

namespace adrelo {

void MainWindow::M_ContactsClick() {
    MoveToMenus::rebuild(*this);
}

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
