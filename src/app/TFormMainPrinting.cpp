// Envelopes and the address book print.
#include "TFormMain.h"

#include "printing/TFormBook.h"
#include "store/TableCursor.h"

namespace adrelo {

void TFormMain::M_PrintPersonalEnvelopeClick() {}

void TFormMain::M_PrintBusinessEnvelopeClick() {}

void TFormMain::M_BookPrintPreviewClick() {
    if (Table->recordCount() <= 0) return;
    auto* form = findChild<TFormBook*>();
    if (!form) return;
    form->openFor(*Table);
    // Making the pages left the list on its first contact.
    DetailContact();
}

} // namespace adrelo
