// Envelopes and the address book print.
#include "MainWindow.h"

#include "printing/BookPrintWindow.h"
#include "printing/EnvelopeAddress.h"
#include "printing/EnvelopeWindow.h"
#include "printing/LabelWindow.h"
#include "store/TableCursor.h"

namespace adrelo {

namespace {

// The envelope of the current contact; nothing without one.
void openEnvelope(EnvelopeWindow* form, const TableCursor& table, EnvelopeKind kind) {
    if (!form || table.recordCount() == 0) return;
    form->openFor(composeEnvelopeAddress(kind, table.currentRecord()));
}

// The address blocks of every contact the grid lists, read without moving
// the cursor.
QList<LabelContact> listedContacts(const TableCursor& table) {
    QList<LabelContact> contacts;
    contacts.reserve(table.recordCount());
    for (int row = 0; row < table.recordCount(); ++row) {
        const FieldText field = [&table, row](const QString& name) {
            const int pos = table.fieldIndex(name);
            return pos < 0 ? QString() : table.rowText(row, pos);
        };
        contacts << LabelContact{labelAddressLines(EnvelopeKind::Personal, field),
                                 labelAddressLines(EnvelopeKind::Business, field)};
    }
    return contacts;
}

} // namespace

void MainWindow::M_PrintLabelsClick() {
    auto* form = findChild<LabelWindow*>();
    if (!form || Table->recordCount() <= 0) return;
    form->openFor(listedContacts(*Table));
}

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
