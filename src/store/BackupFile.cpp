#include "BackupFile.h"

#include "Database.h"
#include "DbError.h"

#include <exception>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace adrelo {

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
    return QStringLiteral("Contacts_") + today.toString(QStringLiteral("yyyy_MM_dd"));
}

bool BackupFile::copy(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    // Never fall back to writing the target in place.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

std::optional<QString> BackupFile::refusal(const QString& path) {
    const QString notOurs =
        QStringLiteral("The file \"%1\" is not an Adrelo database backup (%2).\n"
                       "The current database was left as it was.");
    if (!QFileInfo(path).isFile()) return notOurs.arg(path, QStringLiteral("no such file"));
    try {
        Database db;
        db.setDatabaseFileName(path);
        db.open();
        for (const QString& table : {QStringLiteral("_contacts"), QStringLiteral("_categories")})
            if (!db.tableExists(table))
                return notOurs.arg(path, QStringLiteral("it has no table %1").arg(table));
        // Reading each table proves the engine can work with them.
        db.fieldNames(QStringLiteral("_contacts"));
        db.fieldNames(QStringLiteral("_categories"));
    } catch (const std::exception&) {
        return notOurs.arg(path, QStringLiteral("it cannot be opened as a database"));
    }
    return std::nullopt;
}

bool BackupFile::restore(const QString& backup, const QString& database) {
    if (QFileInfo::exists(database) && !copy(database, database + safetySuffix())) return false;
    return copy(backup, database);
}

} // namespace adrelo
