// Links and calls for the selected contact.
#include "TFormMain.h"

namespace adrelo {

void TFormMain::M_CallClick() {}

void TFormMain::M_SendEmailClick() {}

void TFormMain::M_OpenWebPageClick() {}

void TFormMain::M_ShowInGoogleMapsClick() {}

void TFormMain::M_OnlineHelpClick() {}

} // namespace adrelo
