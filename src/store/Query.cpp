/*
 * Holds the SQL text and named parameters of one statement in `Private`, and either hands them to
 * `Database::execute` or opens a single select on its own SQLite statement. `open` has to come
 * before `first`, `next` and `value`. `value` throws while nothing is open. When the database
 * signals `aboutToClose`, the open statement is finalized, and the query then reads as inactive
 * and at end.
 */
#include "Query.h"

#include "Database.h"
#include "DateValue.h"
#include "DbError.h"
#include "SqlDialect.h"

#include <QHash>
#include <QObject>
#include <sqlite3.h>

namespace adrelo {

struct Query::Private {
    explicit Private(Database& database) : db(database) {}
    Database& db;
    QStringList lines;
    QVariantMap params;
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    bool eof = true;
    // Each name asked for, found once per statement: callers reading many
    // rows ask for the same few names again and again.
    mutable QHash<QString, int> columns;
    // This object is the receiver of the `aboutToClose` connection, so the connection is dropped
    // when `Private` is destroyed. The lambda therefore never runs against a destroyed Query.
    QObject context; // ties the close-on-disconnect slot to this object's life

    // Cached column indexes belong to the finalized statement, so they are cleared with it.
    // Passing null to `sqlite3_finalize` does nothing, so calling this twice is harmless.
    void finalize() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
        columns.clear();
        count = 0;
        eof = true;
    }

    // The first column whose name matches ignoring case wins. The cache is keyed by the exact
    // string asked for, so "name" and "Name" are each searched once.
    int column(const QString& field) const {
        if (!stmt) throw DbError(QStringLiteral("Query is not open"));
        if (const auto it = columns.constFind(field); it != columns.constEnd()) return *it;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            if (QString::fromUtf8(sqlite3_column_name(stmt, i))
                    .compare(field, Qt::CaseInsensitive) == 0) {
                columns.insert(field, i);
                return i;
            }
        throw DbError(QStringLiteral("Field '%1' not found").arg(field));
    }

    // Every statement prepared here gets the same parameters, including the row-count wrapper in
    // `open`.
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3* h = db.handle();
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
        Database::bindParams(s, params);
        return s;
    }

    // On an error the statement is dropped before throwing, so `isActive` turns false and `eof`
    // stays true.
    void step() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            eof = false;
            return;
        }
        eof = true;
        if (rc != SQLITE_DONE) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(db.handle()));
            finalize();
            throw DbError(msg);
        }
    }
};

Query::Query(Database& db) : d(std::make_unique<Private>(db)) {
    QObject::connect(&db, &Database::aboutToClose, &d->context, [this] { d->finalize(); });
}

Query::~Query() {
    d->finalize();
}

Database& Query::database() const {
    return d->db;
}

void Query::close() {
    d->finalize();
}

// An open statement stays open; only the text and the parameters are cleared.
void Query::clear() {
    d->lines.clear();
    d->params.clear();
}

void Query::add(const QString& line) {
    d->lines << line;
}

// Unlike `add`, this also drops the parameters.
void Query::setText(const QString& text) {
    d->lines = QStringList{text};
    d->params.clear();
}

QString Query::text() const {
    return d->lines.join(u'\n');
}

// An existing key's spelling is reused. For example, with "Name" already stored,
// `setParam(":NAME", v)` strips the colon, matches "Name" ignoring case, and overwrites that same
// entry.
void Query::setParam(const QString& name, const QVariant& value) {
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    for (auto it = d->params.begin(); it != d->params.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) key = it.key();
    d->params[key] = value;
}

void Query::execute() {
    d->finalize();
    d->db.execute(text(), d->params);
}

// For the text "select * from t", the counter runs "SELECT count(*) FROM (select * from t)". It is
// finalized before any throw. The main statement is then prepared and stepped to its first row, so
// `eof` is true at once for an empty result.
void Query::open() {
    d->finalize();
    d->db.open();
    const QStringList statements = SqlDialect::split(text());
    if (statements.size() != 1)
        throw DbError(QStringLiteral("Query to open must be one select statement"));
    const QString sql = SqlDialect::translate(statements.first()).first().sql;
    sqlite3_stmt* counter = d->prepare(QStringLiteral("SELECT count(*) FROM (%1)").arg(sql));
    const int rc = sqlite3_step(counter);
    d->count = rc == SQLITE_ROW ? sqlite3_column_int(counter, 0) : 0;
    sqlite3_finalize(counter);
    if (rc != SQLITE_ROW) throw DbError(QString::fromUtf8(sqlite3_errmsg(d->db.handle())));
    d->stmt = d->prepare(sql);
    d->step();
}

bool Query::isActive() const {
    return d->stmt != nullptr;
}
int Query::recordCount() const {
    return d->count;
}

// `sqlite3_reset` keeps the bindings, so rewinding reruns the same select with the same
// parameters.
void Query::first() {
    if (!d->stmt) return;
    sqlite3_reset(d->stmt);
    d->step();
}

void Query::next() {
    if (d->stmt && !d->eof) d->step();
}

bool Query::eof() const {
    return d->eof;
}

// The column is looked up before the end-of-rows check, so an unknown field throws even at end.
// Text and blob values both come back as UTF-8 strings.
QVariant Query::value(const QString& field) const {
    const int c = d->column(field);
    if (d->eof) return QVariant();
    switch (sqlite3_column_type(d->stmt, c)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(d->stmt, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(d->stmt, c);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d->stmt, c)),
                                 sqlite3_column_bytes(d->stmt, c));
    }
}

QString Query::fieldText(const QString& field) const {
    return value(field).toString();
}

bool Query::isNull(const QString& field) const {
    return value(field).isNull();
}

double Query::asDateTime(const QString& field) const {
    return DateValue::fromStored(value(field));
}

} // namespace adrelo
