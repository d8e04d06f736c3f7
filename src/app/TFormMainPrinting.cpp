// Envelopes and the address book print.
#include "TFormMain.h"

namespace adrelo {

void TFormMain::M_PrintPersonalEnvelopeClick() {}

void TFormMain::M_PrintBusinessEnvelopeClick() {}

void TFormMain::M_BookPrintPreviewClick() {}

} // namespace adrelo
