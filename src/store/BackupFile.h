#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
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
    // Suffix of the copy kept of the database that a restore replaces.
    static QString safetySuffix() { return QStringLiteral(".before-restore"); }

    // Copies source over target; false when anything failed (target untouched).
    static bool copy(const QString& source, const QString& target);

    // Why the file cannot be restored, or nothing when it is a database this
    // program can open that holds _contacts and _categories.
    static std::optional<QString> refusal(const QString& path);

    // Keeps the database as database + safetySuffix(), then copies the backup
    // over it. False when a copy failed.
    static bool restore(const QString& backup, const QString& database);
};

} // namespace adrelo
