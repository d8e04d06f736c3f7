// Envelopes and the address book print.
#include "MainWindow.h"

#include "printing/BookPrintWindow.h"
#include "printing/EnvelopeAddress.h"
#include "printing/EnvelopeWindow.h"
#include "store/TableCursor.h"

namespace adrelo {

namespace {

// The envelope of the current contact; nothing without one.
void openEnvelope(EnvelopeWindow* form, const TableCursor& table, EnvelopeKind kind) {
    if (!form || table.recordCount() == 0) return;
    form->openFor(composeEnvelopeAddress(kind, table.currentRecord()));
}

} // namespace

void MainWindow::M_PrintPersonalEnvelopeClick() {
    openEnvelope(findChild<EnvelopeWindow*>(), *Table, EnvelopeKind::Personal);
}

void MainWindow::M_PrintBusinessEnvelopeClick() {
    openEnvelope(findChild<EnvelopeWindow*>(), *Table, EnvelopeKind::Business);
}

void MainWindow::M_BookPrintPreviewClick() {
    if (Table->recordCount() <= 0) return;
    auto* form = findChild<BookPrintWindow*>();
    if (!form) return;
    form->openFor(*Table);
    // Making the pages left the list on its first contact.
    DetailContact();
}

} // namespace adrelo
