/*
 * Reads and writes contacts' photos in a `_photos` table that the first stored photo creates, with
 * a trigger that removes a photo when its contact row is deleted from `_contacts`. Each read first
 * checks that the table exists through `any()`, so a book with no table yields empty results
 * rather than SQL errors. Reads go through the local `BlobRead` wrapper over a raw SQLite
 * statement, and writes go through `Database::execute` with named parameters.
 */
#include "PhotoStore.h"

#include "Database.h"
#include "DbError.h"

#include <sqlite3.h>

namespace adrelo {

namespace {

// One select of blob columns by contact id; Query reads text only.
class BlobRead {
public:
    // The SQL must have exactly one `?` placeholder, because `bind` always binds index 1. When
    // prepare fails, SQLite leaves `m_stmt` null and the constructor throws, so no statement is
    // leaked.
    BlobRead(Database& db, const char* sql) {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    }
    ~BlobRead() { sqlite3_finalize(m_stmt); }
    // Copying is disabled because two copies would finalize the same statement twice.
    BlobRead(const BlobRead&) = delete;
    BlobRead& operator=(const BlobRead&) = delete;

    void bind(qint64 id) { sqlite3_bind_int64(m_stmt, 1, id); }
    bool step() { return sqlite3_step(m_stmt) == SQLITE_ROW; }
    qint64 id(int column) const { return sqlite3_column_int64(m_stmt, column); }
    // SQLite returns a null pointer for a NULL blob and also for a zero-length blob, so both come
    // back as an empty QByteArray.
    QByteArray bytes(int column) const {
        const void* data = sqlite3_column_blob(m_stmt, column);
        return data ? QByteArray(static_cast<const char*>(data),
                                 sqlite3_column_bytes(m_stmt, column))
                    : QByteArray();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

PhotoStore::PhotoStore(Database& db) : m_db(db) {}

bool PhotoStore::any() {
    return m_db.isOpen() && m_db.tableExists(tableName());
}

ContactPhoto PhotoStore::photo(qint64 contact) {
    if (!any()) return {};
    // `Id` is the primary key, so at most one row can match.
    BlobRead read(m_db, "select Photo, Type, Thumbnail from _photos where Id = ?");
    read.bind(contact);
    if (!read.step()) return {};
    return {read.bytes(0), read.bytes(1), read.bytes(2)};
}

QByteArray PhotoStore::thumbnail(qint64 contact) {
    if (!any()) return {};
    BlobRead read(m_db, "select Thumbnail from _photos where Id = ?");
    read.bind(contact);
    return read.step() ? read.bytes(0) : QByteArray();
}

// Each `Id` is unique in the table, so no insert overwrites an earlier entry in the hash.
QHash<qint64, ContactPhoto> PhotoStore::all() {
    QHash<qint64, ContactPhoto> out;
    if (!any()) return out;
    BlobRead read(m_db, "select Id, Photo, Type, Thumbnail from _photos");
    while (read.step())
        out.insert(read.id(0), {read.bytes(1), read.bytes(2), read.bytes(3)});
    return out;
}

void PhotoStore::ensureTable() {
    if (any()) return;
    m_db.execute(QStringLiteral(
        "create table if not exists _photos (Id integer primary key, Photo blob not null, "
        "Type text not null, Thumbnail blob not null)"));
    // The trigger deletes the photo whenever its contact row is deleted.
    m_db.executeWhole("create trigger if not exists _photos_follow after delete on _contacts "
                      "begin delete from _photos where Id = old.Id; end");
}

void PhotoStore::put(qint64 contact, const ContactPhoto& photo) {
    if (photo.isNull()) {
        remove(contact);
        return;
    }
    // The table has to exist before the insert, so `ensureTable` runs first, inside the same
    // transaction. `insert or replace` overwrites a contact's earlier photo.
    m_db.transaction([&] {
        ensureTable();
        m_db.execute(QStringLiteral("insert or replace into _photos (Id, Photo, Type, Thumbnail) "
                                    "values (:Id, :Photo, :Type, :Thumbnail)"),
                     {{QStringLiteral("Id"), contact},
                      {QStringLiteral("Photo"), photo.bytes},
                      {QStringLiteral("Type"), QString::fromLatin1(photo.type)},
                      {QStringLiteral("Thumbnail"), photo.thumbnail}});
    });
}

void PhotoStore::remove(qint64 contact) {
    if (!any()) return;
    m_db.execute(QStringLiteral("delete from _photos where Id = :Id"),
                 {{QStringLiteral("Id"), contact}});
}

} // namespace adrelo
