// Contact and group commands, and the move-to menus.
#include "TFormMain.h"

#include "editing/ContactCommands.h"
#include "editing/GroupCommands.h"
#include "editing/MoveToMenus.h"

namespace adrelo {

void TFormMain::M_ContactsClick() {
    MoveToMenus::rebuild(*this);
}

void TFormMain::PopupMenuGridPopup() {
    M_ContactsClick();
}

void TFormMain::M_NewContactClick() {
    ContactCommands::newContact(*this);
}

void TFormMain::M_EditContactClick() {
    ContactCommands::editContact(*this);
}

void TFormMain::M_DeleteContactClick() {
    ContactCommands::deleteContact(*this);
}

void TFormMain::M_NewGroupClick() {
    GroupCommands::newGroup(*this);
}

void TFormMain::PopupRenameGroupClick() {
    GroupCommands::renameGroup(*this);
}

void TFormMain::PopupDeleteGroupClick() {
    GroupCommands::deleteGroup(*this);
}

} // namespace adrelo
