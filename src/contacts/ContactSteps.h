#pragma once

#include <QString>

namespace adrelo {

class TableCursor;

// The contact commands that write one row, each as one undo step named after
// the contact, and the name steps give a contact.
class ContactSteps {
public:
    // "Ada O'Neil": first and last name, as the step names show a contact.
    static QString nameOf(const QString& first, const QString& last);
    static QString nameOf(const TableCursor& table);

    // Deletes the cursor's current contact.
    static void remove(TableCursor& table);
    // Moves the cursor's current contact to the group; a refused write
    // leaves no half-made edit behind.
    static void move(TableCursor& table, const QString& group);
};

} // namespace adrelo
