#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace adrelo {

// Backup copies of the database file and their restore. A copy goes to a
// temporary file beside its target and is renamed into place, so a failed copy
// never leaves a half-written file under the chosen name. Paths are used as
// given: names are case-sensitive here.
class BackupFile {
public:
    // The file dialogs' filter text and the same as Qt name filters.
    static QString filterText() {
        return QStringLiteral("Database Files ( *.abs )|*.abs|All files ( *.*)|*.*");
    }
    static QStringList nameFilters(const QString& filterText);
    static QString defaultSuffix() { return QStringLiteral("abs"); }
    // "Contacts_yyyy_mm_dd", without extension.
    static QString proposedName(const QDate& today);

    // Copies source over target; false when anything failed (target untouched).
    // On failure `why`, when given, gets the system's reason ("No space left
    // on device").
    static bool copy(const QString& source, const QString& target, QString* why = nullptr);

    // Why the file cannot be restored, naming it, or nothing when it is an
    // undamaged address book with every table and column the program reads.
    static std::optional<QString> refusal(const QString& path);

    struct Outcome {
        enum Status {
            Restored, // the backup is in place
            Refused,  // not a usable address book, or busy: nothing was changed
            Failed,   // a copy or rename failed: the database is as it was
        } status;
        QString message; // for Refused: why, naming the file
        QString keptAs;  // for Restored: the copy of the replaced database, if there was one
    };
    // Reads the backup through SQLite into a file beside the database, checks
    // it, gives it the database's journal mode, keeps the current database as
    // a new safety copy, then renames the checked file into place. A backup
    // that another process is writing is read whole or, after busyTimeoutMs,
    // refused.
    // `release` runs once the backup has passed, before anything is replaced:
    // the caller closes its connection there.
    static constexpr int kBusyTimeoutMs = 3000;
    static Outcome restore(const QString& backup, const QString& database,
                           const QDateTime& now = QDateTime::currentDateTime(),
                           int busyTimeoutMs = kBusyTimeoutMs,
                           const std::function<void()>& release = {});

    // "<database>.restoring": the checked copy of a backup before it is
    // renamed into place.
    static QString stagingName(const QString& database);
    // Removes the checked copy (and its journals) that a restore killed part
    // way left; the book itself was never touched by it.
    static void removeStaging(const QString& database);

    // Safety copies are never overwritten; the newest kSafetyCopiesKept stay.
    static constexpr int kSafetyCopiesKept = 5;
    // "<database>.before-restore-yyyy-MM-ddTHH-mm-ss", with "-2", "-3"... when taken.
    static QString safetyCopyName(const QString& database, const QDateTime& now);
    // The safety copies beside the database, oldest first.
    static QStringList safetyCopies(const QString& database);

    // The success message of a restore.
    static QString restoredMessage(const QString& backup, const QString& keptAs);
};

} // namespace adrelo
