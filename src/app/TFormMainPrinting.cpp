// Envelopes and the address book print.
#include "TFormMain.h"

#include "printing/EnvelopeAddress.h"
#include "printing/TFormBook.h"
#include "printing/TFormPreview.h"
#include "store/TableCursor.h"

namespace adrelo {

namespace {

// The envelope of the current contact; nothing without one.
void openEnvelope(TFormPreview* form, const TableCursor& table, EnvelopeKind kind) {
    if (!form || table.recordCount() == 0) return;
    form->openFor(composeEnvelopeAddress(kind, table.currentRecord()));
}

} // namespace

void TFormMain::M_PrintPersonalEnvelopeClick() {
    openEnvelope(findChild<TFormPreview*>(), *Table, EnvelopeKind::Personal);
}

void TFormMain::M_PrintBusinessEnvelopeClick() {
    openEnvelope(findChild<TFormPreview*>(), *Table, EnvelopeKind::Business);
}

void TFormMain::M_BookPrintPreviewClick() {
    if (Table->recordCount() <= 0) return;
    auto* form = findChild<TFormBook*>();
    if (!form) return;
    form->openFor(*Table);
    // Making the pages left the list on its first contact.
    DetailContact();
}

} // namespace adrelo
