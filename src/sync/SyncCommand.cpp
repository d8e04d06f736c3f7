/*
 * Runs a sync of the book in a data folder with no window and writes the result lines to a stream,
 * mapping the outcome to an exit status. It opens the database through the same startup setup the
 * window uses, gathers the jobs, and runs them all on this thread. Any exception becomes a single
 * output line with Failed. The other two functions only supply the messages for the two sides of
 * the lock.
 */
#include "SyncCommand.h"

#include "SyncAll.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace adrelo {

SyncCommand::Status SyncCommand::run(const QString& dataFolder, PasswordStore& passwords,
                                     QTextStream& out) {
    // No book yet: nothing to sync, and no empty book made behind the user's back.
    const QString file = dataFolder + ContactSchema::databaseFileName();
    if (!QFile::exists(file)) {
        out << QStringLiteral("No address book in %1 yet.").arg(QDir::toNativeSeparators(file))
            << Qt::endl;
        return Failed;
    }
    try {
        Database db;
        Query query(db);
        TableCursor table(db);
        ContactSchema::startupSetup(db, query, table, dataFolder);
        // Opened here in case startupSetup left the connection closed.
        if (!db.isOpen()) db.open();
        const QList<SyncJob> jobs = SyncAll::jobs(db, passwords);
        if (jobs.isEmpty()) {
            out << SyncAll::noAccount() << Qt::endl;
            return Failed;
        }
        // No progress callback and no cancel flag; `named` is true, so each line starts with the
        // account's address.
        const SyncReport report = SyncAll::run(db, jobs, {}, true);
        for (const QString& line : report.lines)
            out << line << Qt::endl;
        // Refused is not returned here; any failed account makes the whole run Failed.
        return report.ok ? Synchronised : Failed;
    } catch (const std::exception& e) {
        out << QString::fromUtf8(e.what()) << Qt::endl;
        return Failed;
    }
}

QString SyncCommand::runningCopy() {
    return QStringLiteral("Adrelo is open and synchronises the book itself; "
                          "adrelo --sync did nothing. Close the window to sync from here.");
}

QString SyncCommand::windowLockedOut() {
    return QStringLiteral("Adrelo is synchronising the address book from the command line "
                          "(adrelo --sync); try again when it is done.");
}

} // namespace adrelo
