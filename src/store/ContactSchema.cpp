/*
 * Prepares the address book file at start-up. It removes what a killed restore left, classifies
 * the file, refuses a foreign file, builds a missing one, then points the database at the file and
 * makes sure the layout table exists. The contacts script is derived from ContactFields, so the
 * table's columns and their types follow the field table's rows in order. A new book is built
 * under a ".creating" name and moved into place.
 */
#include "ContactSchema.h"

#include "AddressBookFile.h"
#include "BackupFile.h"
#include "ColumnLayout.h"
#include "ContactFields.h"
#include "Database.h"
#include "DbError.h"
#include "Query.h"
#include "TableCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace adrelo {

// The script drops and recreates both _contacts and _categories, so running it on a book discards
// that book's data; here it runs only on the freshly created building file. The ParNom index sorts
// by last name, then first name, both ignoring case.
QString ContactSchema::contactsScript() {
    QStringList columns;
    for (const FieldSpec& f : ContactFields::all())
        columns << QStringLiteral("  %1 %2").arg(QLatin1String(f.column), QLatin1String(f.sqlType));
    return QStringLiteral("drop table _contacts;\n"
                          "create table _contacts (\n%1\n);\n"
                          "create index ParNom on _contacts (%2 asc nocase, %3 asc nocase);\n"
                          "drop table _categories;\n"
                          "create table _categories (id Autoinc, Name varchar(100), Business "
                          "integer);\n")
        .arg(columns.join(QStringLiteral(",\n")), fieldName(Field::Lastname),
             fieldName(Field::Firstname));
}

void ContactSchema::startupSetup(Database& db, Query& query, TableCursor& table,
                                 const QString& dataFolder) {
    const QString file = dataFolder + databaseFileName();
    // Runs before classify(), so a checked copy left by a killed restore is removed whatever the
    // file turns out to be.
    BackupFile::removeStaging(file);
    const AddressBookFile::Verdict found = AddressBookFile::classify(file);
    // A foreign file throws before anything is written, so it stays as it is. The message gives
    // the path in native separators and the classifier's reason.
    if (found.kind == AddressBookFile::Kind::Foreign)
        throw DbError(QStringLiteral("The file \"%1\" is not an Adrelo address book (%2).\n"
                                     "It was left as it is.")
                          .arg(QDir::toNativeSeparators(file), found.reason));
    if (found.kind == AddressBookFile::Kind::Missing) {
        // The database is closed first because createInPlace switches it to the building file.
        // Both paths then point the database at the real file below.
        db.close();
        createInPlace(db, query, file);
        table.setTableName(QStringLiteral("_contacts"));
    }
    db.setDatabaseFileName(file);
    table.close();
    // The layout table is created when it is missing, so a book without _xConfig gets the default
    // layout. A book built by createInPlace already holds the table, so nothing is created then.
    if (!db.tableExists(QStringLiteral("_xConfig"))) ColumnLayout::create(query);
}

// The new book is built complete under a temporary name in the same folder
// and renamed over the place in one step, so a start that is killed or runs
// out of disk leaves either no book or a whole one.
void ContactSchema::createInPlace(Database& db, Query& query, const QString& file) {
    const QString building = file + QStringLiteral(".creating");
    // The leftovers of an earlier attempt, the building file and its side files, are removed so
    // that createDatabase starts from nothing.
    for (const QString& leftover : QStringList{building} + AddressBookFile::sideFiles(building))
        QFile::remove(leftover);
    try {
        db.setDatabaseFileName(building);
        db.createDatabase();
        for (const QString& script : {contactsScript(), ColumnLayout::createScript()}) {
            query.close();
            query.clear();
            query.setText(script);
            query.execute();
            query.clear();
        }
        // The database is closed before the move, so the building file is no longer open when it
        // is renamed over the target.
        db.close();
        // Journals of a file that held no table have nothing to give back.
        for (const QString& stale : AddressBookFile::sideFiles(file))
            QFile::remove(stale);
        // moveIntoPlace returns a reason only on failure. The DbError thrown here is caught below
        // like any other failure.
        if (const auto why = AddressBookFile::moveIntoPlace(building, file))
            throw DbError(QStringLiteral("Cannot create database \"%1\": %2")
                              .arg(QDir::toNativeSeparators(file), *why));
    } catch (...) {
        // Any exception, from a script or from the move, closes the database and removes the
        // building file, then is rethrown unchanged.
        db.close();
        QFile::remove(building);
        throw;
    }
}

} // namespace adrelo
