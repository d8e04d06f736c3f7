#include "AddressBookFile.h"

#include "ContactFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace adrelo {

namespace {

// A connection that only reads: it changes no byte of the file nor of what
// lies beside it, and never creates it. A journal or write-ahead log beside
// the file holds part of what it says, and opening the file in place would
// roll the one back or checkpoint the other: a copy of them is read instead.
class ReaderDb {
public:
    explicit ReaderDb(const QString& path, int busyTimeoutMs) {
        if (hasContentBeside(path)) {
            m_rc = openCopy(path);
        } else {
            const QByteArray uri =
                QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                "?immutable=1";
            m_rc = sqlite3_open_v2(uri.constData(), &m_db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
        }
        if (m_rc == SQLITE_OK) sqlite3_busy_timeout(m_db, busyTimeoutMs);
    }
    ~ReaderDb() { sqlite3_close_v2(m_db); }
    ReaderDb(const ReaderDb&) = delete;
    ReaderDb& operator=(const ReaderDb&) = delete;

    QString error() const {
        if (!m_copyError.isEmpty()) return m_copyError;
        return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_rc));
    }

    // The first column of every row; nothing when the statement fails.
    std::optional<QStringList> column(const char* sql) {
        if (m_rc != SQLITE_OK) return std::nullopt;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return std::nullopt;
        return out;
    }

private:
    static bool hasContentBeside(const QString& path) {
        for (const QString& side :
             {path + QStringLiteral("-journal"), path + QStringLiteral("-wal")})
            if (QFileInfo(side).size() > 0) return true;
        return false;
    }

    // The file with its journal and log, copied into a folder of its own and
    // opened there, where SQLite may recover what it likes.
    int openCopy(const QString& path) {
        m_copy = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                 QStringLiteral("/adrelo-check-XXXXXX"));
        if (!m_copy->isValid()) {
            m_copyError =
                QStringLiteral("it could not be copied to be read: %1").arg(m_copy->errorString());
            return SQLITE_CANTOPEN;
        }
        const QString copy = m_copy->filePath(QStringLiteral("check.db"));
        for (const QString& suffix :
             {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")}) {
            if (!suffix.isEmpty() && !QFileInfo::exists(path + suffix)) continue;
            QFile from(path + suffix);
            if (!from.copy(copy + suffix)) {
                m_copyError =
                    QStringLiteral("it could not be copied to be read: %1").arg(from.errorString());
                return SQLITE_CANTOPEN;
            }
        }
        return sqlite3_open_v2(QFile::encodeName(copy).constData(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    }

    std::unique_ptr<QTemporaryDir> m_copy;
    QString m_copyError;
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

QSet<QString> folded(const QStringList& names) {
    QSet<QString> out;
    for (const QString& n : names)
        out.insert(n.toCaseFolded());
    return out;
}

// Why the tables the program reads are missing or lack a column it reads, or
// nothing. The column layout table may be missing; it is added on opening.
std::optional<QString> missingPart(ReaderDb& db, const QStringList& tables) {
    struct Need {
        QString table;
        QStringList columns;
        bool optional;
    };
    const Need needs[] = {{QStringLiteral("_contacts"), AddressBookFile::contactColumns(), false},
                          {QStringLiteral("_categories"), AddressBookFile::groupColumns(), false},
                          {QStringLiteral("_xConfig"), AddressBookFile::layoutColumns(), true}};
    for (const Need& need : needs) {
        if (!tables.contains(need.table.toLower())) {
            if (need.optional) continue;
            return QStringLiteral("it has no table %1").arg(need.table);
        }
        const QByteArray sql =
            QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(need.table).toUtf8();
        const auto columns = db.column(sql.constData());
        if (!columns) return db.error();
        const QSet<QString> have = folded(*columns);
        for (const QString& c : need.columns)
            if (!have.contains(c.toCaseFolded()))
                return QStringLiteral("its table %1 has no column %2").arg(need.table, c);
    }
    return std::nullopt;
}

} // namespace

QStringList AddressBookFile::contactColumns() {
    QStringList columns;
    for (const FieldSpec& f : ContactFields::all())
        if (f.kind != FieldKind::Key && f.kind != FieldKind::Number)
            columns << ContactFields::name(f.field);
    return columns;
}

QStringList AddressBookFile::groupColumns() {
    return {QStringLiteral("Name"), QStringLiteral("Business")};
}

QStringList AddressBookFile::layoutColumns() {
    return {QStringLiteral("Paramname"), QStringLiteral("Showname"),
            QStringLiteral("CategoryAvailable")};
}

QStringList AddressBookFile::sideFiles(const QString& path) {
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
            path + QStringLiteral("-shm")};
}

std::optional<QString> AddressBookFile::moveIntoPlace(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const QByteArray folder = QFile::encodeName(QFileInfo(to).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return std::nullopt;
}

AddressBookFile::Verdict AddressBookFile::classify(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {Kind::Missing, {}};
    if (!info.isFile()) return {Kind::Foreign, QStringLiteral("it is not a file")};
    if (info.size() == 0) return {Kind::Missing, {}};

    ReaderDb db(path, 2000);
    const auto id = db.column("PRAGMA application_id");
    const auto tables = db.column("SELECT lower(name) FROM sqlite_master WHERE type='table'");
    const auto entries = db.column("SELECT count(*) FROM sqlite_master");
    if (!id || !tables || !entries || id->isEmpty() || entries->isEmpty())
        return {Kind::Foreign, db.error()};

    const int appId = id->first().toInt();
    const bool ours = appId == kApplicationId;
    if (entries->first() == u"0" && (ours || appId == 0)) return {Kind::Missing, {}};
    if (ours) return {Kind::Ours, {}};
    if (!tables->contains(QStringLiteral("_contacts")) ||
        !tables->contains(QStringLiteral("_categories")))
        return {Kind::Foreign, QStringLiteral("it holds no contacts and groups tables")};
    // Tables of our names are not enough: another program may use them.
    if (const auto why = missingPart(db, *tables)) return {Kind::Foreign, *why};
    return {Kind::Ours, {}};
}

std::optional<QString> AddressBookFile::defect(const QString& path, int busyTimeoutMs) {
    if (!QFileInfo(path).isFile()) return QStringLiteral("no such file");
    if (QFileInfo(path).size() == 0) return QStringLiteral("the file is empty");
    ReaderDb db(path, busyTimeoutMs);
    // Not quick_check: only the full check compares every index with its
    // table, which is what a file put together from two copies gets wrong.
    const auto check = db.column("PRAGMA integrity_check");
    if (!check) return db.error();
    if (check->isEmpty() || check->first() != u"ok")
        return QStringLiteral("the file is damaged: %1")
            .arg(check->isEmpty() ? QString() : check->first());
    const auto orphans = db.column("PRAGMA foreign_key_check");
    if (!orphans) return db.error();
    if (!orphans->isEmpty())
        return QStringLiteral("the file is damaged: a row of %1 refers to a row that is not there")
            .arg(orphans->first());

    const auto tables = db.column("SELECT lower(name) FROM sqlite_master WHERE type='table'");
    if (!tables) return db.error();
    return missingPart(db, *tables);
}

} // namespace adrelo
