/*
 * Makes a single change to the cursor's current contact, deleting it or moving it to a group, each
 * inside an UndoJournal step named after the contact. nameOf builds that name.
 */
#include "ContactSteps.h"

#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "store/UndoJournal.h"

namespace adrelo {

QString ContactSteps::nameOf(const QString& first, const QString& last) {
    // Trimming drops the space when one part is blank: "Ada" and "" give "Ada".
    return (first + u' ' + last).trimmed();
}

QString ContactSteps::nameOf(const TableCursor& table) {
    return nameOf(table.text(fieldName(Field::Firstname)), table.text(fieldName(Field::Lastname)));
}

void ContactSteps::remove(TableCursor& table) {
    const UndoJournal::Step step(
        table.database(), QStringLiteral("Delete %1").arg(UndoJournal::quoted(nameOf(table))));
    table.remove();
}

void ContactSteps::move(TableCursor& table, const QString& group) {
    // The step's name is read from the record before the change.
    const UndoJournal::Step step(
        table.database(), QStringLiteral("Move %1 to %2")
                              .arg(UndoJournal::quoted(nameOf(table)), UndoJournal::quoted(group)));
    table.edit();
    try {
        table.setValue(fieldName(Field::CategorieName), group);
        table.post();
    } catch (...) {
        // Cancelling takes the cursor out of edit mode before the error passes on.
        table.cancel();
        throw;
    }
}

} // namespace adrelo
