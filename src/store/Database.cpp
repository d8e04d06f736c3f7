#include "Database.h"

#include "AddressBookFile.h"
#include "DbError.h"
#include "RowCache.h"
#include "SqlDialect.h"
#include "TableInfo.h"
#include "UndoJournal.h"

#include <QFileInfo>
#include <map>
#include <set>
#include <sqlite3.h>
#include <tuple>

namespace adrelo {

namespace {

// SQLite counts its memory under one process-wide lock on every allocation,
// which every thread that reads the book waits for; nothing here reads the
// count. Set before the first connection is opened.
const bool g_engineConfigured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
}();

// Catalog, cache and change maps all use this key, so "Contacts" and "CONTACTS" reach the same
// entry, as the NOCASE lookups in sqlite_master do.
QString key(const QString& table) {
    return table.toCaseFolded();
}

// The tests run in order on the upper-cased declared type, so "DATETIME" is DateTime before INT is
// tried, "VARCHAR(40)" is Text because CHAR comes before TEXT, "TEXT" is Memo, "BIGINT" is Integer
// and "BLOB" is Other.
FieldType typeOf(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(u"BOOL")) return FieldType::Boolean;
    if (t.contains(u"DATE") || t.contains(u"TIME")) return FieldType::DateTime;
    if (t.contains(u"INT")) return FieldType::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB")) return FieldType::Text;
    if (t.contains(u"TEXT") || t.contains(u"MEMO")) return FieldType::Memo;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB")) return FieldType::Float;
    return FieldType::Other;
}

// Owns one prepared statement.
struct Stmt {
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* handle, const QString& sql) : db(handle) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Stmt() { sqlite3_finalize(s); }
    // True while a row is ready and false once the statement is done; any other result code raises
    // DbError with the engine's message.
    bool step() {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Reads the text with its byte count, so embedded NUL bytes are kept; a NULL column gives an
    // empty string.
    QString text(int col) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                 sqlite3_column_bytes(s, col));
    }
};

// Invalid or null values become NULL, bool becomes 0 or 1, integer kinds become a 64-bit integer,
// floats become a double, and anything else becomes its toString() text in UTF-8. SQLITE_TRANSIENT
// makes the engine copy the bytes, because the local array dies on return.
void bindValue(sqlite3_stmt* s, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(s, i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(s, i, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        // Bytes stay bytes (photos), never text.
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

// Code points, as a field's width counts them.
qsizetype characters(QStringView text) {
    // Counts UTF-16 units that are not the second half of a pair; for example "a😀" is three units
    // but counts 2.
    qsizetype n = 0;
    for (const QChar c : text)
        n += !c.isLowSurrogate();
    return n;
}

// Text longer than the width; a text of no more UTF-16 units than that
// cannot hold more code points, and most are not counted.
bool tooLong(QStringView text, int width) {
    // With width 10, a text of 10 units returns false without counting, while a 12-unit text
    // holding two surrogate pairs has 10 code points and also passes. Width 0 means no limit.
    return width > 0 && text.size() > width && characters(text) > width;
}

DbError widthError(const FieldInfo& f) {
    return DbError(QStringLiteral("The value for %1 is longer than its %2 characters")
                       .arg(f.name)
                       .arg(f.width));
}

// Appends the text in UTF-8 as QString::toUtf8 writes it, '?' for a lone
// surrogate (QStringEncoder writes U+FFFD there); `out` has room for three
// bytes per UTF-16 unit.
char* appendUtf8(char* out, QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t u = *p++;
        // Units below 0x80, below 0x800 and elsewhere in the BMP take one to three bytes; for
        // example 'é' (U+00E9) becomes C3 A9. A valid pair takes four bytes in six bytes of room,
        // so U+1F600 becomes F0 9F 98 80.
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            *out++ = char(0xf0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3f));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

// Runs a write statement once and makes it ready for the next row; the
// engine's words when it fails.
void stepOnce(sqlite3* db, sqlite3_stmt* stmt, bool clearBindings) {
    // The message is taken before the reset, and the reset runs whether or not the step failed, so
    // a kept statement is ready for its next row even after an error.
    const int rc = sqlite3_step(stmt);
    const QString error =
        rc == SQLITE_DONE || rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    // Inserter passes false: it binds every place again for each row, from its own buffer.
    if (clearBindings) sqlite3_clear_bindings(stmt);
    if (!error.isEmpty()) throw DbError(error);
}

// The insert (rowid 0) or update of the fields of one row, with "?" for each value.
QString writeSql(const TableInfo& info, bool insert, const QList<int>& fields) {
    QStringList names;
    for (int f : fields)
        names << u'"' + info.fields[f].name + u'"';
    if (insert && fields.isEmpty())
        return QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(info.name);
    if (insert)
        return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(info.name, names.join(u','),
                 QStringList(names.size(), QStringLiteral("?")).join(u','));
    return QStringLiteral("UPDATE \"%1\" SET %2=? WHERE rowid=?")
        .arg(info.name, names.join(QStringLiteral("=?,")));
}

} // namespace

struct Database::Private {
    sqlite3* db = nullptr;
    QString path;
    std::map<QString, TableInfo> catalog;
    // Made on first use and kept until close or until a schema change to the table.
    std::map<QString, std::unique_ptr<RowCache>> caches;
    // Rows touched by the running transaction, by table.
    std::map<QString, std::vector<std::int64_t>> touched;
    // Tables a delete-all emptied in the running transaction; their caches reload whole instead of
    // refreshing touched rows.
    std::set<QString> reloads;
    // Tables whose layout a schema statement changed in the running transaction; their catalog
    // entries are dropped after the commit, and also after a rollback.
    std::set<QString> schemaTables;
    int depth = 0; // transactions running: writes inside join the outer one
    std::unique_ptr<UndoJournal> journal;
    // Prepared row writes by table, kind and fields: an import writes many rows with one.
    std::map<std::tuple<QString, bool, QList<int>>, sqlite3_stmt*> writes;

    // The statement that inserts or updates these fields; null for an update of no field.
    sqlite3_stmt* preparedWrite(const QString& table, bool insert, const QList<int>& fields,
                                const std::function<QString()>& sql) {
        // The lambda builds the SQL only on a miss, so a kept write costs no string work.
        // Statements are prepared as persistent because they serve many rows, and the map owns
        // them until dropWrites().
        auto key = std::make_tuple(table, insert, fields);
        auto it = writes.find(key);
        if (it != writes.end()) return it->second;
        // An update of no field would have an empty SET, so the caller writes nothing and keeps
        // its rowid; this null is never stored.
        if (!insert && fields.isEmpty()) return nullptr;
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql().toUtf8();
        if (sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        return writes.emplace(std::move(key), s).first->second;
    }

    // Called on close, on destruction and after any schema statement, so no kept statement
    // outlives the layout it was built on.
    void dropWrites() {
        for (auto& [sql, s] : writes)
            sqlite3_finalize(s);
        writes.clear();
    }

    // The update hook: SQLite calls it for each row that an insert, update or delete changes on
    // this connection, and the calls fill `touched`.
    static void onUpdate(void* ctx, int, const char*, const char* table, sqlite3_int64 rowid) {
        auto* p = static_cast<Private*>(ctx);
        p->touched[key(QString::fromUtf8(table))].push_back(rowid);
    }

    // sqlite3_exec accepts several statements in one text. The engine's message, or the
    // connection's when none came back, becomes the DbError after the buffer is freed.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw DbError(msg);
        }
    }

    // Clears only the per-transaction records; catalog and caches are left to the caller.
    void forget() {
        touched.clear();
        reloads.clear();
        schemaTables.clear();
    }
};

Database::Database(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
    // Made after `d` exists, since the journal gets this Database.
    d->journal = std::make_unique<UndoJournal>(*this);
}

UndoJournal& Database::undoJournal() {
    return *d->journal;
}

Database::~Database() {
    // The journal is destroyed and the kept writes are finalized while the connection is still
    // open; the handle is closed last.
    d->journal.reset();
    d->dropWrites();
    if (d->db) sqlite3_close_v2(d->db);
}

void Database::setDatabaseFileName(const QString& path) {
    d->path = path;
}
QString Database::databaseFileName() const {
    return d->path;
}
bool Database::isOpen() const {
    return d->db != nullptr;
}
sqlite3* Database::handle() const {
    return d->db;
}

// Any open file is closed first. An existing path is refused so a book is never overwritten.
// NOMUTEX leaves the connection unlocked by SQLite, so only one thread may use it at a time.
void Database::createDatabase() {
    if (isOpen()) close();
    if (QFileInfo::exists(d->path))
        throw DbError(
            QStringLiteral("Cannot create database \"%1\": the file already exists").arg(d->path));
    sqlite3* db = nullptr;
    const QByteArray p = d->path.toUtf8();
    const int rc =
        sqlite3_open_v2(p.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle holding the message; without one, only the
        // code's text is left.
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("Cannot create database \"%1\": %2").arg(d->path, msg));
    }
    d->db = db;
    // Waits up to two seconds on a lock held by another process before a statement fails as busy.
    sqlite3_busy_timeout(d->db, 2000);
    sqlite3_update_hook(d->db, &Private::onUpdate, d.get());
    // Marks the file as ours, so a later start can tell it from another program's.
    d->exec(QStringLiteral("PRAGMA application_id = %1")
                .arg(AddressBookFile::kApplicationId)
                .toUtf8()
                .constData());
    emit opened();
}

void Database::open() {
    // Every entry point calls open(), so an open connection is simply kept.
    if (isOpen()) return;
    if (!QFileInfo::exists(d->path))
        throw DbError(
            QStringLiteral("Cannot open database \"%1\": the file does not exist").arg(d->path));
    sqlite3* db = nullptr;
    const QByteArray p = d->path.toUtf8();
    int rc =
        sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Another process in the middle of a write is waited for, not failed on.
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 2000);
    // The file is not read until a statement runs, so this query is what turns a file that is not
    // a database into an error here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("Cannot open database \"%1\": %2").arg(d->path, msg));
    }
    d->db = db;
    sqlite3_update_hook(d->db, &Private::onUpdate, d.get());
    emit opened();
}

bool Database::isReadOnly() const {
    if (!isOpen()) return false;
    if (sqlite3_db_readonly(d->db, "main") == 1) return true;
    // For example, a writable file in a write-protected folder opens, yet this still reports
    // read-only.
    return !QFileInfo(QFileInfo(d->path).absolutePath()).isWritable();
}

void Database::close() {
    if (!isOpen()) return;
    // Sent while caches and the connection still exist; after it, the caches, catalog, records and
    // kept writes are dropped before the handle.
    emit aboutToClose();
    d->caches.clear();
    d->catalog.clear();
    d->forget();
    d->dropWrites();
    sqlite3_close_v2(d->db);
    d->db = nullptr;
}

bool Database::tableExists(const QString& table) {
    open();
    Stmt s(d->db, QStringLiteral(
                      "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(s.s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    return s.step();
}

const TableInfo& Database::tableInfo(const QString& table) {
    open();
    auto it = d->catalog.find(key(table));
    if (it != d->catalog.end()) return it->second;
    TableInfo info;
    info.name = table;
    {
        Stmt s(d->db,
               QStringLiteral(
                   "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(s.s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        if (s.step()) {
            info.exists = true;
            info.name = s.text(0);
        }
    }
    if (info.exists) {
        const QString quoted = u'"' + info.name + u'"';
        Stmt cols(d->db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted));
        while (cols.step()) {
            FieldInfo f;
            f.name = cols.text(1);
            f.declaredType = cols.text(2);
            f.type = typeOf(f.declaredType);
            // Only Text fields get a width, parsed from the declared type by SqlDialect.
            f.width = f.type == FieldType::Text ? SqlDialect::declaredWidth(f.declaredType) : 0;
            f.primaryKey = sqlite3_column_int(cols.s, 5) != 0;
            info.fields << f;
        }
        Stmt indexes(d->db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted));
        QStringList names;
        while (indexes.step())
            if (indexes.text(3) == u"c") names << indexes.text(1); // created by "create index"
        for (const QString& name : names) {
            IndexInfo index;
            index.name = name;
            Stmt xinfo(d->db, QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(name));
            while (xinfo.step()) {
                if (sqlite3_column_int(xinfo.s, 5) == 0) continue; // not a key column
                IndexColumn c;
                c.field = sqlite3_column_int(xinfo.s, 1);
                c.descending = sqlite3_column_int(xinfo.s, 3) != 0;
                c.nocase = xinfo.text(4).compare(u"NOCASE", Qt::CaseInsensitive) == 0;
                // cid is negative for the rowid or an expression; only real columns, which are
                // positions in `fields`, are kept.
                if (c.field >= 0) index.columns << c;
            }
            info.indexes << index;
        }
    }
    return d->catalog.emplace(key(table), std::move(info)).first->second;
}

QStringList Database::fieldNames(const QString& table) {
    QStringList names;
    for (const FieldInfo& f : tableInfo(table).fields)
        names << f.name;
    return names;
}

int Database::fieldWidth(const QString& table, const QString& field) {
    const TableInfo& info = tableInfo(table);
    const int i = info.fieldIndex(field);
    // An unknown field gives 0, the same as no limit.
    return i < 0 ? 0 : info.fields[i].width;
}

RowCache& Database::rowCache(const QString& table) {
    open();
    auto it = d->caches.find(key(table));
    if (it != d->caches.end()) return *it->second;
    const TableInfo& info = tableInfo(table);
    // A cache is made only for a table the file holds.
    if (!info.exists) throw DbError(QStringLiteral("Table '%1' does not exist").arg(table));
    auto cache = std::make_unique<RowCache>(d->db, info);
    return *d->caches.emplace(key(table), std::move(cache)).first->second;
}

// Each named slot scans the whole map with the prefix character dropped, so ":Nom" matches "nom"
// or "NOM". When several keys match, the last in map order wins, and no match binds NULL. Unnamed
// '?' slots are left alone.
void Database::bindParams(sqlite3_stmt* stmt, const QVariantMap& params) {
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (!name) continue;
        const QString wanted = QString::fromUtf8(name).mid(1); // without the ':'
        QVariant value;
        for (auto it = params.begin(); it != params.end(); ++it)
            if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) value = it.value();
        bindValue(stmt, i, value);
    }
}

void Database::executeWhole(const char* sql) {
    d->exec(sql);
}

void Database::execute(const QString& sql, const QVariantMap& params) {
    QList<TranslatedStatement> statements;
    // Every statement is split and translated before the transaction begins, so a translation
    // error leaves the file untouched.
    for (const QString& s : SqlDialect::split(sql))
        statements << SqlDialect::translate(s);
    transaction([&] {
        for (const TranslatedStatement& t : statements) {
            Stmt stmt(d->db, t.sql);
            bindParams(stmt.s, params);
            // Stepped to its end with any rows ignored.
            while (stmt.step()) {
            }
            // The table's catalog entry and cache are now stale, and a kept write may name its old
            // columns, so all kept writes are finalized at once.
            if (t.kind == StatementKind::Schema) {
                d->schemaTables.insert(key(t.table));
                d->dropWrites();
            }
            // A delete of every row may not reach the update hook row by row, so the cache reloads
            // whole.
            if (t.kind == StatementKind::DeleteAll) d->reloads.insert(key(t.table));
        }
    });
}

std::int64_t Database::writeRow(const QString& table, std::int64_t rowid, const QList<int>& fields,
                                const QVariantList& values) {
    const TableInfo& info = tableInfo(table);
    // Widths are checked before any transaction, so over-long text writes nothing; a field of
    // width 5 with "Müller" (6 characters) raises widthError.
    for (int i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = info.fields[fields[i]];
        if (f.width > 0 && values[i].isValid() && !values[i].isNull() &&
            tooLong(values[i].toString(), f.width))
            throw widthError(f);
    }
    std::int64_t written = rowid;
    transaction([&] {
        sqlite3_stmt* stmt = d->preparedWrite(info.name, rowid == 0, fields,
                                              [&] { return writeSql(info, rowid == 0, fields); });
        if (!stmt) return;
        for (int i = 0; i < values.size(); ++i)
            bindValue(stmt, i + 1, values[i]);
        // The rowid fills the '?' after the values: fields A and C give parameters 1 and 2, and
        // the rowid goes in 3.
        if (rowid != 0) sqlite3_bind_int64(stmt, int(values.size()) + 1, rowid);
        stepOnce(d->db, stmt, true);
        // Read inside the transaction right after the step, before any other insert can change it.
        if (rowid == 0) written = sqlite3_last_insert_rowid(d->db);
    });
    return written;
}

Database::Inserter::Inserter(Database& db, const QString& table, QList<int> fields)
    : m_db(db), m_table(table), m_fields(std::move(fields)), m_values(size_t(m_fields.size())) {}

Database::Inserter::~Inserter() {
    // The statement is kept for later rows; it must not point into our buffer.
    const auto it = m_db.d->writes.find(std::make_tuple(m_name, true, m_fields));
    if (it != m_db.d->writes.end()) sqlite3_clear_bindings(it->second);
}

namespace {

// A value's QVariant is touched only when it holds something: a row of
// texts then costs no QVariant work.
template <typename Value> void makeNull(Value& v) {
    v.text = QStringView();
    v.isText = false;
    if (v.other.isValid()) v.other.clear();
}

} // namespace

void Database::Inserter::setText(int at, QStringView text) {
    Value& v = m_values[size_t(at)];
    makeNull(v);
    // Only the view is kept, so the string behind it must outlive the next insert().
    v.text = text;
    v.isText = true;
}

void Database::Inserter::setNull(int at) {
    makeNull(m_values[size_t(at)]);
}

void Database::Inserter::setValue(int at, const QVariant& value) {
    // A QVariant holding text still goes through bindValue, not the buffer.
    m_values[size_t(at)] = {QStringView(), value, false};
}

std::int64_t Database::Inserter::insert() {
    // The values are null again, whether the row is written or refused.
    struct Clear {
        std::vector<Value>& values;
        // The destructor runs on return and on throw alike.
        ~Clear() {
            for (Value& v : values)
                makeNull(v);
        }
    } clear{m_values};
    const TableInfo& info = m_db.tableInfo(m_table);
    m_name = info.name;
    // Worst case of three UTF-8 bytes per UTF-16 unit: texts of 4 and 10 units reserve 42 bytes,
    // and appendUtf8 never writes more.
    size_t room = 0;
    for (size_t i = 0; i < m_values.size(); ++i) {
        const Value& v = m_values[i];
        const FieldInfo& f = info.fields[m_fields[qsizetype(i)]];
        if (v.isText) {
            if (tooLong(v.text, f.width)) throw widthError(f);
            room += size_t(v.text.size()) * 3;
        } else if (f.width > 0 && v.other.isValid() && !v.other.isNull() &&
                   tooLong(v.other.toString(), f.width)) {
            throw widthError(f);
        }
    }
    std::int64_t written = 0;
    m_db.transaction([&] {
        sqlite3_stmt* stmt = m_db.d->preparedWrite(info.name, true, m_fields,
                                                   [&] { return writeSql(info, true, m_fields); });
        // Every value is bound: none is left from the row before.
        m_utf8.resize(room);
        char* out = m_utf8.data();
        for (size_t i = 0; i < m_values.size(); ++i) {
            const Value& v = m_values[i];
            if (!v.isText) {
                bindValue(stmt, int(i) + 1, v.other);
                continue;
            }
            char* const from = out;
            out = appendUtf8(out, v.text);
            // Never a null pointer, so an empty text stays text, not null.
            sqlite3_bind_text(stmt, int(i) + 1, from, int(out - from), SQLITE_STATIC);
        }
        const auto step = [&] {
            stepOnce(m_db.d->db, stmt, false);
            return std::int64_t(sqlite3_last_insert_rowid(m_db.d->db));
        };
        UndoJournal& journal = m_db.undoJournal();
        // When the journal does not record inserts into this table, the row is simply stepped.
        if (!journal.takesInserts(info.name)) {
            written = step();
            return;
        }
        // Counts every rowid the update hook has recorded so far in this transaction, across all
        // tables.
        const auto writes = [&] {
            size_t n = 0;
            for (const auto& [t, rowids] : m_db.d->touched)
                n += rowids.size();
            return n;
        };
        const size_t before = writes();
        // The journal runs `step` itself, so it decides when the row is written.
        written = journal.insertOne(info.name, step);
        // The session saw nothing of the insert: rows that triggers wrote with
        // it would be lost to Undo.
        if (writes() != before + 1)
            throw DbError(QStringLiteral("Inserting into %1 wrote other rows, which Undo cannot "
                                         "keep")
                              .arg(info.name));
    });
    return written;
}

void Database::deleteRow(const QString& table, std::int64_t rowid) {
    const TableInfo& info = tableInfo(table);
    transaction([&] {
        Stmt stmt(d->db, QStringLiteral("DELETE FROM \"%1\" WHERE rowid=?").arg(info.name));
        sqlite3_bind_int64(stmt.s, 1, rowid);
        // A rowid that is not there is no error: the delete finds nothing.
        stmt.step();
    });
}

void Database::transaction(const std::function<void()>& work) {
    open();
    // Inside a running transaction the work joins it and the outer call commits.
    if (d->depth > 0) {
        work();
        return;
    }
    // Drops rowids the hook recorded from writes outside any transaction, such as executeWhole, so
    // they are not counted as this one's.
    d->forget();
    // IMMEDIATE takes the write lock at once, so a file another process holds fails here, after
    // the busy timeout and before any work.
    d->exec("BEGIN IMMEDIATE");
    d->depth = 1;
    try {
        d->journal->begun();
        work();
        // The journal sees the touched rowids before COMMIT, so a throw from it still rolls
        // everything back.
        d->journal->committing(d->touched);
        d->exec("COMMIT");
        d->depth = 0;
        d->journal->ended();
    } catch (...) {
        // depth is reset before anything else can throw, and the rollback's own result is ignored.
        // Catalog entries of schema tables are dropped, because a rolled-back change may have been
        // read into them.
        d->depth = 0;
        d->journal->ended();
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        const std::set<QString> schema = d->schemaTables;
        d->forget();
        for (const QString& t : schema)
            d->catalog.erase(t);
        throw;
    }
    // Runs only after a commit and outside the try, so a listener's throw cannot roll back kept
    // work.
    applyChanges();
}

// Schema tables lose their catalog entry and cache, so the next use reads the new layout. Other
// touched tables refresh only their rowids, sorted and deduplicated, so 7, 3, 7 becomes 3, 7.
// Signals carry the case-folded name and go out last, after forget().
void Database::applyChanges() {
    std::set<QString> changed;
    for (const QString& t : d->schemaTables) {
        d->catalog.erase(t);
        d->caches.erase(t);
        changed.insert(t);
    }
    for (const QString& t : d->reloads) {
        if (auto it = d->caches.find(t); it != d->caches.end()) it->second->reload();
        changed.insert(t);
    }
    for (auto& [t, rowids] : d->touched) {
        changed.insert(t);
        if (d->reloads.count(t)) continue;
        auto it = d->caches.find(t);
        if (it == d->caches.end()) continue;
        std::sort(rowids.begin(), rowids.end());
        rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
        it->second->refreshRows(rowids);
    }
    d->forget();
    for (const QString& t : changed)
        emit tableChanged(t);
}

} // namespace adrelo
