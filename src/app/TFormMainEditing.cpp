// Contact and group commands, and the move-to menus.
#include "TFormMain.h"

namespace adrelo {

void TFormMain::M_ContactsClick() {}

void TFormMain::PopupMenuGridPopup() {}

void TFormMain::M_NewContactClick() {}

void TFormMain::M_EditContactClick() {}

void TFormMain::M_DeleteContactClick() {}

void TFormMain::M_NewGroupClick() {}

void TFormMain::PopupRenameGroupClick() {}

void TFormMain::PopupDeleteGroupClick() {}

} // namespace adrelo
