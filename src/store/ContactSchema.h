#pragma once

#include <QString>

namespace adrelo {

class Database;
class Query;
class TableCursor;

// The contacts script and the start-up set-up that runs it and the column
// layout's script (ColumnLayout).
class ContactSchema {
public:
    static QString databaseFileName() { return QStringLiteral("contacts.abs"); }
    // `mSQL`: drops and creates _contacts, its index ParNom and _categories.
    static QString contactsScript();

    // First steps of the main window's creation: creates the file and its
    // tables on the first run (no file, or one without a single table), adds
    // _xConfig when it is missing. Never drops anything in an existing file,
    // and refuses, untouched, a file that is not an address book. Clears the
    // copy a killed restore left beside the book.
    static void startupSetup(Database& db, Query& query, TableCursor& table,
                             const QString& dataFolder);

private:
    static void createInPlace(Database& db, Query& query, const QString& file);
};

} // namespace adrelo
