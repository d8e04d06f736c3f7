/*
 * Saves and restores address book files. copy streams a file into an AtomicFile. restore reads the
 * backup through SQLite's backup interface into "<database>.restoring" and checks that copy with
 * AddressBookFile::defect. It sets the copy's journal mode to match the current book, then calls
 * release. Next it keeps the current book and its side files as a timestamped safety copy, removes
 * the book's side files, renames the staged file over the book, and prunes older safety copies to
 * kSafetyCopiesKept. Refused means the backup was unfit; Failed covers later errors.
 */
#include "BackupFile.h"

#include "AddressBookFile.h"
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace adrelo {

namespace {

// Only the file name, since safetyCopies matches it inside the database's own folder.
QString safetyPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".before-restore-");
}

// Used so that a safety copy's "-journal", "-wal" or "-shm" file is not counted as a copy of its
// own.
bool isSideFile(const QString& name) {
    return name.endsWith(QStringLiteral("-journal")) || name.endsWith(QStringLiteral("-wal")) ||
           name.endsWith(QStringLiteral("-shm"));
}

void removeWithSideFiles(const QString& path) {
    QFile::remove(path);
    for (const QString& side : AddressBookFile::sideFiles(path))
        QFile::remove(side);
}

// Copies the source database page by page through SQLite's backup interface:
// it reads one consistent state, waiting for a writer to finish. Returns the
// engine's complaint, or nothing when the target holds the whole copy.
std::optional<QString> readThroughEngine(const QString& source, const QString& target,
                                         int busyTimeoutMs) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    // Passing a null handle to sqlite3_close_v2 is harmless, so this also serves when only one
    // open succeeded.
    auto closeBoth = [&] {
        sqlite3_close_v2(from);
        sqlite3_close_v2(to);
    };
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(from ? from : to));
        closeBoth();
        return why;
    }
    sqlite3_busy_timeout(from, busyTimeoutMs);
    sqlite3_busy_timeout(to, busyTimeoutMs);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(to));
        closeBoth();
        return why;
    }
    // Copies every page in one step, so the target holds a single consistent state of the source.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    std::optional<QString> why;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        why = QStringLiteral("another program is writing to it; try again when it has finished");
    else if (rc != SQLITE_DONE)
        why = QString::fromUtf8(sqlite3_errstr(rc));
    else if (sqlite3_errcode(to) != SQLITE_OK && sqlite3_errcode(to) != SQLITE_DONE)
        why = QString::fromUtf8(sqlite3_errmsg(to));
    closeBoth();
    return why;
}

// WAL mode is the one journal mode a file keeps: its header's read and write
// versions are 2.
bool isWalFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, or that is shorter than 20 bytes, counts as not WAL, so a book
    // that is missing yields DELETE mode.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

// The restored book keeps the journal mode of the book it replaces, not the
// backup's. Returns the engine's complaint, or nothing.
std::optional<QString> setJournalMode(const QString& path, bool wal) {
    sqlite3* db = nullptr;
    std::optional<QString> why;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        why = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        const char* sql = wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
        const char* want = wal ? "wal" : "delete";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK ||
            sqlite3_step(s) != SQLITE_ROW)
            why = QString::fromUtf8(sqlite3_errmsg(db));
        else if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), want) != 0)
            why = QStringLiteral("the journal mode could not be set");
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return why;
}

QString refusalText(const QString& path, const QString& why) {
    return QStringLiteral("The file \"%1\" cannot be restored: %2.\n"
                          "The current address book was left as it was.")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

// Reads the filter text as pairs of description and pattern: "Backups|*.db;*.bak|All files|*.*"
// gives "Backups (*.db *.bak)" and "All files (*)". A trailing unpaired part is ignored.
QStringList BackupFile::nameFilters(const QString& filterText) {
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        // "*.*" means every file where names need no dot; here they do not.
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), pattern.replace(u';', u' '));
    }
    return filters;
}

QString BackupFile::proposedName(const QDate& today) {
    // "Contacts_" followed by the four-digit year, month and day, each joined by underscores.
    return QStringLiteral("Contacts_") + today.toString(QStringLiteral("yyyy_MM_dd"));
}

bool BackupFile::copy(const QString& source, const QString& target, QString* why) {
    // The reason is stored only when the caller passed somewhere to put it; the result is always
    // false.
    auto fail = [why](const QString& path, const QString& reason) {
        if (why) *why = QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(source, in.errorString());
    // Written through AtomicFile, so a failed copy leaves any earlier file at the target as it
    // was.
    AtomicFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return fail(target, out.why());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancel();
            return fail(source, in.errorString());
        }
        if (n == 0) break;
        // A short write counts as failure, and cancel removes the temporary file.
        if (out.write(buffer, n) != n) {
            out.cancel();
            return fail(target, out.why());
        }
    }
    if (!out.commit()) return fail(target, out.why());
    return true;
}

std::optional<QString> BackupFile::refusal(const QString& path) {
    if (const auto why = AddressBookFile::defect(path)) return refusalText(path, *why);
    return std::nullopt;
}

QString BackupFile::stagingName(const QString& database) {
    return database + QStringLiteral(".restoring");
}

void BackupFile::removeStaging(const QString& database) {
    removeWithSideFiles(stagingName(database));
}

QString BackupFile::safetyCopyName(const QString& database, const QDateTime& now) {
    const QString base = database + QStringLiteral(".before-restore-") +
                         now.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    QString name = base;
    // When the timestamped name is taken, "-2", "-3" and so on are added until the name is free.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

QStringList BackupFile::safetyCopies(const QString& database) {
    const QFileInfo info(database);
    const QDir folder = info.absoluteDir();
    QStringList copies;
    // Sorted by name, so for distinct seconds the year-first timestamps put the oldest copy first,
    // which is the one pruned first.
    for (const QString& name :
         folder.entryList({safetyPrefix(database) + u'*'}, QDir::Files, QDir::Name))
        if (!isSideFile(name)) copies << folder.filePath(name);
    return copies;
}

QString BackupFile::restoredMessage(const QString& backup, const QString& keptAs) {
    QString text =
        QStringLiteral("The backup \"%1\" was restored.").arg(QDir::toNativeSeparators(backup));
    if (!keptAs.isEmpty())
        text += QStringLiteral("\nThe previous address book was kept as \"%1\".")
                    .arg(QDir::toNativeSeparators(keptAs));
    return text;
}

BackupFile::Outcome BackupFile::restore(const QString& backup, const QString& database,
                                        const QDateTime& now, int busyTimeoutMs,
                                        const std::function<void()>& release) {
    if (!QFileInfo(backup).isFile())
        return {Outcome::Refused, refusalText(backup, QStringLiteral("no such file")), {}};

    // Read and check first: nothing is replaced until the copy has passed.
    const QString staging = stagingName(database);
    // Any leftover staging file and its side files are removed before the engine writes a new one.
    removeWithSideFiles(staging);
    std::optional<QString> why = readThroughEngine(backup, staging, busyTimeoutMs);
    // The staged copy is checked only when reading it succeeded; the first reason found refuses
    // the backup.
    if (!why) why = AddressBookFile::defect(staging, busyTimeoutMs);
    if (why) {
        removeWithSideFiles(staging);
        return {Outcome::Refused, refusalText(backup, *why), {}};
    }
    // Matches the journal mode of the current book, read from its header; a book that is missing
    // gets DELETE.
    if (const auto why = setJournalMode(staging, isWalFile(database))) {
        removeWithSideFiles(staging);
        return {Outcome::Failed,
                QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(staging), *why),
                {}};
    }

    // Runs only once the staged copy has passed every check, just before the current book is
    // copied and replaced.
    if (release) release();
    QString keptAs;
    // With no current book nothing is kept; keptAs stays empty and restoredMessage leaves out its
    // second sentence.
    if (QFileInfo::exists(database)) {
        keptAs = safetyCopyName(database, now);
        QString why;
        bool kept = copy(database, keptAs, &why);
        // A journal left by a crash belongs with the file it can repair.
        for (const QString& side : AddressBookFile::sideFiles(database))
            if (kept && QFileInfo::exists(side))
                kept = copy(side, keptAs + side.mid(database.size()), &why);
        // A partly made safety copy is removed along with the staged file; the current book has
        // not been touched yet.
        if (!kept) {
            removeWithSideFiles(keptAs);
            removeWithSideFiles(staging);
            return {Outcome::Failed, why, {}};
        }
    }
    // The current book's old journal and log go first, so none of them is applied to the restored
    // file.
    for (const QString& side : AddressBookFile::sideFiles(database))
        QFile::remove(side);
    if (const auto why = AddressBookFile::moveIntoPlace(staging, database)) {
        removeWithSideFiles(staging);
        return {Outcome::Failed, *why, {}};
    }

    // Runs after the rename, so the count includes the safety copy just made.
    QStringList copies = safetyCopies(database);
    while (copies.size() > kSafetyCopiesKept)
        removeWithSideFiles(copies.takeFirst());
    return {Outcome::Restored, {}, keptAs};
}

} // namespace adrelo
