/*
 * Keeps undo steps as SQLite changesets. While a Step guard is alive, begun() opens a session on
 * the tables() list, committing() turns what it saw into a changeset, record() stores it in
 * _undoSteps, and ended() drops the session. Rows added through insertOne() bypass the session;
 * insertedChanges() encodes them by hand in the session's own format and they are written after
 * the session's bytes. next(), preview() and apply() pick the newest kept step (inverted for Undo)
 * or the oldest undone one, and apply it with a Conflicts object that counts what changed since
 * and decides per conflict whether to skip, overwrite or abort.
 */
#include "UndoJournal.h"

#include "ContactFields.h"
#include "Database.h"
#include "DbError.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

// Changes are recorded with SQLite's session extension, which Debian's
// libsqlite3 is built with; its header shows it only when asked.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

namespace adrelo {

namespace {

// Thrown to roll a trial back.
struct Trial {};

// Owns one prepared statement on `db` and finalizes it when it goes out of scope, also when a
// throw unwinds. A failed prepare throws DbError with the connection's message. Copying is deleted
// so no two owners finalize the same statement.
struct Statement {
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* handle, const char* sql) : db(handle) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Returns true while rows come, false once the statement is done, and throws DbError on any
    // other result code. Callers loop on it for queries, and a single write needs one call.
    bool step() {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    void bind(int at, const QByteArray& blob) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the QByteArray may go away
        // after the call.
        sqlite3_bind_blob(s, at, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    }
    void bind(int at, const QString& text) {
        const QByteArray u = text.toUtf8();
        // The UTF-8 copy `u` dies when bind returns; SQLITE_TRANSIENT has SQLite copy it first.
        sqlite3_bind_text(s, at, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void bind(int at, std::int64_t value) { sqlite3_bind_int64(s, at, value); }
    QByteArray blob(int col) const {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)),
                          sqlite3_column_bytes(s, col));
    }
    QString text(int col) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                 sqlite3_column_bytes(s, col));
    }
};

// Runs a statement to its end and drops any rows it returns; used for table creation and bulk
// deletes.
void run(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    while (s.step()) {
    }
}

// Looks in sqlite_master instead of querying _undoSteps, so merely reading a book that never
// recorded a step neither fails nor creates the table.
bool journalExists(sqlite3* db) {
    Statement s(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='_undoSteps'");
    return s.step();
}

// What applying a step met of the changes made since.
struct Conflicts {
    // In trial mode every conflict is counted and omitted, so one pass over the whole changeset
    // finds all of them. Otherwise the first conflict that is not overwritten aborts the apply.
    bool trial = true;
    // Read only outside trial: it lets a DATA conflict replace the current row with the step's
    // values.
    bool overwrite = false;
    // DATA conflicts: the row is there but no longer holds the values the step expects.
    int changed = 0;
    // Updates whose row is missing.
    int gone = 0;
    // All other conflict kinds, such as an insert whose primary key is already in use.
    int taken = 0;
    // Distinct, non-empty row names from DATA conflicts, in the order they were met.
    QStringList names;
    // The columns that name a row, by table.
    QHash<QString, QList<int>> nameColumns;

    // Builds a readable name from the row as it is now in the database, joining the table's name
    // columns with a space. A null column is skipped and trim removes the gap, so an empty first
    // name with last name Smith gives "Smith". A table without name columns gives an empty string.
    QString rowName(const QString& table, sqlite3_changeset_iter* it) const {
        QStringList parts;
        for (int col : nameColumns.value(table.toCaseFolded())) {
            sqlite3_value* v = nullptr;
            if (sqlite3changeset_conflict(it, col, &v) != SQLITE_OK || !v) continue;
            const auto* t = sqlite3_value_text(v);
            if (t) parts << QString::fromUtf8(reinterpret_cast<const char*>(t));
        }
        return parts.join(u' ').trimmed();
    }

    // Counts the conflict by kind and returns how sqlite3changeset_apply should go on with it.
    int onConflict(int kind, sqlite3_changeset_iter* it) {
        const char* table = nullptr;
        int columns = 0;
        int op = 0;
        int indirect = 0;
        sqlite3changeset_op(it, &table, &columns, &op, &indirect);
        switch (kind) {
        case SQLITE_CHANGESET_DATA: {
            ++changed;
            const QString name = rowName(QString::fromUtf8(table), it);
            if (!name.isEmpty() && !names.contains(name)) names << name;
            if (trial) return SQLITE_CHANGESET_OMIT;
            return overwrite ? SQLITE_CHANGESET_REPLACE : SQLITE_CHANGESET_ABORT;
        }
        case SQLITE_CHANGESET_NOTFOUND:
            // A row to be taken away that is gone already: nothing is lost.
            if (op == SQLITE_DELETE) return SQLITE_CHANGESET_OMIT;
            // Here the op is an update whose row is missing, so the step cannot be replayed
            // exactly.
            ++gone;
            return trial ? SQLITE_CHANGESET_OMIT : SQLITE_CHANGESET_ABORT;
        // SQLITE_CHANGESET_CONFLICT, CONSTRAINT and FOREIGN_KEY all land here.
        default:
            ++taken;
            return trial ? SQLITE_CHANGESET_OMIT : SQLITE_CHANGESET_ABORT;
        }
    }

    // Plain function for the C API; `self` is the Conflicts passed as context to
    // sqlite3changeset_apply.
    static int callback(void* self, int kind, sqlite3_changeset_iter* it) {
        return static_cast<Conflicts*>(self)->onConflict(kind, it);
    }

    // Refuse outranks Ask: one gone row alongside three changed ones still refuses, because
    // overwriting only resolves DATA conflicts.
    UndoJournal::Verdict verdict() const {
        if (gone > 0 || taken > 0) return UndoJournal::Verdict::Refuse;
        return changed > 0 ? UndoJournal::Verdict::Ask : UndoJournal::Verdict::Clear;
    }

    // Quotes at most three names and counts the rest. Five names A to E give 'A', 'B', 'C', 2
    // more.
    QString who() const {
        QStringList quoted;
        for (const QString& n : names.mid(0, 3))
            quoted << UndoJournal::quoted(n);
        if (names.size() > 3) quoted << QStringLiteral("%1 more").arg(names.size() - 3);
        return quoted.isEmpty() ? QStringLiteral("a row it touched") : quoted.join(u", ");
    }

    // Picks one message in the same order as verdict(): gone, then taken, then changed. A clear
    // result gives an empty string.
    QString text(const QString& label, UndoJournal::Direction direction) const {
        const bool undo = direction == UndoJournal::Direction::Undo;
        const QString verb = undo ? QStringLiteral("undone") : QStringLiteral("redone");
        if (gone > 0)
            return QStringLiteral("\"%1\" cannot be %2: a contact or group it changed was "
                                  "deleted since.")
                .arg(label, verb);
        if (taken > 0)
            return QStringLiteral("\"%1\" cannot be %2: a contact or group it would bring back "
                                  "was replaced since.")
                .arg(label, verb);
        if (changed > 0)
            return QStringLiteral("%1 changed after \"%2\". %3 it all the same? What changed "
                                  "since will be lost.")
                .arg(who(), label, undo ? QStringLiteral("Undo") : QStringLiteral("Redo"));
        return QString();
    }
};

} // namespace

// begun() attaches these tables, and recordedTable() matches names against them without regard to
// case. The spelling here is the one m_inserted keys use.
const QStringList& UndoJournal::tables() {
    // A contact's photo lives in a side table and goes back with it.
    static const QStringList kTables{QStringLiteral("_contacts"), QStringLiteral("_categories"),
                                     QStringLiteral("_photos")};
    return kTables;
}

QString UndoJournal::quoted(const QString& name) {
    return u'\'' + name + u'\'';
}

// Only the outermost guard sets the label and forgets any earlier step id. The first transaction
// under it therefore makes a new row in _undoSteps, and later ones join that row. A nested guard
// only raises the count.
UndoJournal::Step::Step(Database& db, const QString& label)
    : m_journal(db.undoJournal()), m_outer(m_journal.m_steps == 0) {
    if (m_outer) {
        m_journal.m_label = label;
        m_journal.m_stepId = 0;
    }
    ++m_journal.m_steps;
}

// The last guard to go clears label and step id, so the next transaction starts a fresh step.
UndoJournal::Step::~Step() {
    if (--m_journal.m_steps > 0) return;
    m_journal.m_label.clear();
    m_journal.m_stepId = 0;
}

UndoJournal::UndoJournal(Database& db) : m_db(db) {}

UndoJournal::~UndoJournal() {
    ended();
}

// Records only while a Step guard is alive; a session already open is kept. Each table in tables()
// is attached on the main schema, so the session tracks those tables alone.
void UndoJournal::begun() {
    if (m_steps == 0 || m_session) return;
    if (sqlite3session_create(m_db.handle(), "main", &m_session) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
    for (const QString& table : tables())
        sqlite3session_attach(m_session, table.toUtf8().constData());
}

// Must run inside the transaction, before it commits, because insertedChanges() reads the inserted
// rows back as they are now. The session is deleted once its changeset is taken, so the next
// transaction gets a fresh one from begun().
void UndoJournal::committing(const std::map<QString, std::vector<std::int64_t>>& touched) {
    if (!m_session) return;
    int size = 0;
    void* data = nullptr;
    const int rc = sqlite3session_changeset(m_session, &size, &data);
    sqlite3session_delete(m_session);
    m_session = nullptr;
    if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
    // From here sqlite3_free releases the changeset buffer however the method is left, by return
    // or by throw.
    const std::unique_ptr<void, void (*)(void*)> owned(data, sqlite3_free);
    // A changeset may hold a table's rows in more than one part.
    const std::vector<std::string> inserted = insertedChanges(touched);
    // Cleared only after insertedChanges() has read it.
    m_inserted.clear();
    std::vector<QByteArrayView> parts;
    // The session's bytes go first, then the hand-made parts, and record() writes them back to
    // back into one changeset. When both are empty, no step row is made for a transaction that
    // changed nothing.
    if (size > 0) parts.emplace_back(static_cast<const char*>(data), qsizetype(size));
    for (const std::string& block : inserted)
        parts.emplace_back(block.data(), qsizetype(block.size()));
    if (!parts.empty()) record(parts);
}

// Runs after a transaction ends either way. A session still open here never reached committing(),
// so its changes are thrown away together with the noted rowids.
void UndoJournal::ended() {
    m_inserted.clear();
    if (!m_session) return;
    sqlite3session_delete(m_session);
    m_session = nullptr;
}

namespace {

// The recorded table of that name, spelled as recorded; null when none is.
const QString* recordedTable(const QString& table) {
    // The pointer points into the static list from tables(), so it stays valid for the life of the
    // program.
    for (const QString& t : UndoJournal::tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

} // namespace

// True only inside a recorded transaction, meaning a session is open, and only for one of
// tables(), matched without regard to case.
bool UndoJournal::takesInserts(const QString& table) const {
    return m_session && recordedTable(table);
}

std::int64_t UndoJournal::insertOne(const QString& table,
                                    const std::function<std::int64_t()>& insert) {
    // The session is paused so it neither records the insert nor looks the row up at commit. It is
    // turned back on even when insert throws, and the exception then goes on.
    sqlite3session_enable(m_session, 0);
    std::int64_t rowid = 0;
    try {
        rowid = insert();
    } catch (...) {
        sqlite3session_enable(m_session, 1);
        throw;
    }
    sqlite3session_enable(m_session, 1);
    // Noted under the spelling from tables(), so each table collects its rowids in one list
    // whatever case the caller used.
    m_inserted[*recordedTable(table)].push_back(rowid);
    return rowid;
}

namespace {

// SQLite's variable-length integer, as a changeset writes lengths and counts.
void putVarint(std::string& out, std::uint32_t v) {
    char bytes[5];
    int n = 0;
    do {
        bytes[n++] = char((v & 0x7f) | 0x80);
        v >>= 7;
    } while (v != 0);
    // bytes[0] holds the lowest group, which is written last, so its continuation bit is cleared.
    bytes[0] = char(bytes[0] & 0x7f);
    while (n > 0)
        out += bytes[--n];
}

// Eight bytes, most significant first, as the changeset stores integers and doubles.
void putBigEndian(std::string& out, std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xff);
}

// One column of the row, as the session writes a value.
void putValue(std::string& out, sqlite3_stmt* s, int col) {
    // The type byte is SQLite's own type code, which the changeset format uses unchanged; a NULL
    // writes that byte alone.
    const int type = sqlite3_column_type(s, col);
    out += char(type);
    switch (type) {
    case SQLITE_INTEGER:
        putBigEndian(out, std::uint64_t(sqlite3_column_int64(s, col)));
        break;
    case SQLITE_FLOAT: {
        const double r = sqlite3_column_double(s, col);
        std::uint64_t bits = 0;
        // The double's bit pattern is written as it is, with no conversion.
        std::memcpy(&bits, &r, sizeof bits);
        putBigEndian(out, bits);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* data = type == SQLITE_TEXT
                               ? reinterpret_cast<const char*>(sqlite3_column_text(s, col))
                               : static_cast<const char*>(sqlite3_column_blob(s, col));
        const int bytes = sqlite3_column_bytes(s, col);
        putVarint(out, std::uint32_t(bytes));
        out.append(data, size_t(bytes));
        break;
    }
    default:
        break;
    }
}

} // namespace

// The rows inserted past the session, as the session would have written
// them: read back as they are now, one part per table.
std::vector<std::string>
UndoJournal::insertedChanges(const std::map<QString, std::vector<std::int64_t>>& touched) {
    // In blocks, so that the bytes are not copied over and over as they grow.
    constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::string> out;
    sqlite3* db = m_db.handle();
    // Walked by reference: each table's rowids are sorted in place for the binary search and the
    // merge below.
    for (auto& [table, rowids] : m_inserted) {
        if (rowids.empty()) continue;
        std::sort(rowids.begin(), rowids.end());
        // A later write to one of these rows would be recorded neither by
        // the session nor here.
        qsizetype writes = 0;
        // Counts the entries in `touched` that are among this table's inserted rowids; the count
        // must equal the number inserted. With 5, 6 and 7 inserted and row 6 updated after,
        // touched holds 5, 6, 6, 7, the count is 4 against 3, and the commit is refused.
        if (const auto it = touched.find(table.toCaseFolded()); it != touched.end())
            for (const std::int64_t id : it->second)
                writes += std::binary_search(rowids.begin(), rowids.end(), id);
        if (writes != qsizetype(rowids.size()))
            throw DbError(QStringLiteral("Rows just inserted into %1 were written again in the "
                                         "same change, which Undo cannot keep")
                              .arg(table));
        const QByteArray quoted = '"' + table.toUtf8() + '"';
        QByteArray keys; // per column its place in the primary key, 0 outside it
        {
            // Column 5 of table_info is the column's place in the primary key, 0 outside it. These
            // bytes become the changeset's key flags, one per column in table order.
            Statement info(db, QByteArray("PRAGMA table_info(" + quoted + ')').constData());
            while (info.step())
                keys += char(sqlite3_column_int(info.s, 5));
        }
        // A table without a primary key is one the session records nothing of.
        if (keys.count(char(0)) == keys.size()) continue;
        const int columns = int(keys.size());
        std::string part;
        part.reserve(kBlock + kBlock / 4);
        // The table header as the session writes it: 'T', the column count, the key flags, then
        // the table name with its zero byte.
        part += 'T';
        putVarint(part, std::uint32_t(columns));
        part.append(keys.constData(), size_t(keys.size()));
        const QByteArray name = table.toUtf8();
        part.append(name.constData(), size_t(name.size()) + 1); // with its terminating zero
        // One range scan from the smallest to the largest inserted rowid, in rowid order. Rows in
        // that range that were not inserted here are skipped by walking `next` along the sorted
        // list; with 3 and 7 inserted, any rows 4 to 6 are read and passed over.
        Statement rows(db, QByteArray("SELECT rowid, * FROM " + quoted +
                                      " WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                               .constData());
        rows.bind(1, rowids.front());
        rows.bind(2, rowids.back());
        bool any = false;
        auto next = rowids.begin();
        while (rows.step()) {
            const std::int64_t id = sqlite3_column_int64(rows.s, 0);
            while (next != rowids.end() && *next < id)
                ++next;
            if (next == rowids.end() || *next != id) continue;
            // Each record is the op code, the indirect flag, then the new value of every column.
            // Result column 0 is the rowid, hence the loop starts at 1.
            part += char(SQLITE_INSERT);
            part += char(0); // a direct change
            for (int c = 1; c <= columns; ++c)
                putValue(part, rows.s, c);
            any = true;
            // A full block is handed out and a new one is started at a row boundary. The new block
            // has no header, so the blocks form a changeset only when joined in order, as record()
            // does.
            if (part.size() >= kBlock) {
                out.push_back(std::move(part));
                part = std::string();
                part.reserve(kBlock + kBlock / 4);
            }
        }
        if (!any) continue; // no row left, and the table's header with them
        if (!part.empty()) out.push_back(std::move(part));
    }
    return out;
}

void UndoJournal::record(const std::vector<QByteArrayView>& parts) {
    sqlite3* db = m_db.handle();
    run(db, "CREATE TABLE IF NOT EXISTS _undoSteps (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "Label TEXT NOT NULL, Done INTEGER NOT NULL, Undone INTEGER NOT NULL DEFAULT 0, "
            "Changes BLOB NOT NULL)");
    qint64 total = 0;
    for (const QByteArrayView part : parts)
        total += part.size();
    // The blob API and sqlite3changeset_concat take int sizes, hence the limit on the sum of the
    // parts.
    if (total > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("The change is too large to be kept for Undo"));
    if (m_stepId != 0) {
        // A later transaction of the same step: one step, the rows before the first.
        Statement old(db, "SELECT Changes FROM _undoSteps WHERE id = ?");
        old.bind(1, m_stepId);
        // If that row is no longer there, the method falls through and records the step as a new
        // row.
        if (old.step()) {
            const QByteArray before = old.blob(0);
            QByteArray changes;
            changes.reserve(total);
            for (const QByteArrayView part : parts)
                changes += part;
            int size = 0;
            void* joined = nullptr;
            // concat keeps, for a row touched in both, the values from before the first change and
            // after the last, so the step takes both transactions back at once. The const_cast
            // only satisfies the C signature.
            const int rc =
                sqlite3changeset_concat(int(before.size()), const_cast<char*>(before.constData()),
                                        int(changes.size()), changes.data(), &size, &joined);
            if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
            Statement update(db, "UPDATE _undoSteps SET Changes = ? WHERE id = ?");
            update.bind(1, QByteArray(static_cast<const char*>(joined), size));
            sqlite3_free(joined);
            update.bind(2, m_stepId);
            update.step();
            return;
        }
    }
    // A new change ends what could be redone.
    run(db, "DELETE FROM _undoSteps WHERE Undone <> 0");
    // The row is made with room for the changes, which are then written into
    // it part by part: a large import's changes are not held whole once more.
    Statement insert(db,
                     "INSERT INTO _undoSteps (Label, Done, Changes) VALUES (?, ?, zeroblob(?))");
    insert.bind(1, m_label);
    insert.bind(2, std::int64_t(QDateTime::currentSecsSinceEpoch()));
    insert.bind(3, std::int64_t(total));
    insert.step();
    // This step's id: later transactions under the same Step are concatenated into this row.
    m_stepId = sqlite3_last_insert_rowid(db);
    sqlite3_blob* blob = nullptr;
    // Opened for writing (flag 1) on the row just made.
    if (sqlite3_blob_open(db, "main", "_undoSteps", "Changes", m_stepId, 1, &blob) != SQLITE_OK) {
        // Closing a null handle is a no-op in SQLite, so this also covers an open that failed
        // before a handle was made.
        sqlite3_blob_close(blob);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    int offset = 0;
    for (const QByteArrayView part : parts) {
        // Parts go back to back at growing offsets. Their sizes add up to exactly the zeroblob's
        // length, and a blob write cannot grow it.
        if (sqlite3_blob_write(blob, part.data(), int(part.size()), offset) != SQLITE_OK) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_blob_close(blob);
            throw DbError(error);
        }
        offset += int(part.size());
    }
    if (sqlite3_blob_close(blob) != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    // Set only when a new row is made, not when a later transaction joins an existing step.
    m_last = {m_stepId, m_label};
    prune();
}

// Drops steps older than kKeptDays and all but the newest kKeptSteps. With ids 1 to 150, the
// subquery skips 100 rows from the top and gives 50, so 1 to 50 go. With 100 rows or fewer it
// gives NULL, and that term deletes nothing.
void UndoJournal::prune() {
    Statement s(m_db.handle(),
                "DELETE FROM _undoSteps WHERE Done < ? OR id <= (SELECT id FROM _undoSteps "
                "ORDER BY id DESC LIMIT 1 OFFSET ?)");
    // kKeptDays in seconds: now minus 30 × 86400 = 2,592,000.
    s.bind(1, std::int64_t(QDateTime::currentSecsSinceEpoch()) - std::int64_t(kKeptDays) * 86400);
    s.bind(2, std::int64_t(kKeptSteps));
    s.step();
}

UndoJournal::Loaded UndoJournal::load(Direction direction) {
    sqlite3* db = m_db.handle();
    Loaded step;
    // No connection or no journal table gives id 0, which callers read as nothing to take.
    if (!db || !journalExists(db)) return step;
    // Undone steps follow the others: Undo takes the last kept, Redo the first undone.
    Statement s(db, direction == Direction::Undo
                        ? "SELECT id, Label, Changes FROM _undoSteps WHERE Undone = 0 "
                          "ORDER BY id DESC LIMIT 1"
                        : "SELECT id, Label, Changes FROM _undoSteps WHERE Undone <> 0 "
                          "ORDER BY id ASC LIMIT 1");
    if (!s.step()) return step;
    step.id = sqlite3_column_int64(s.s, 0);
    step.label = s.text(1);
    step.changes = s.blob(2);
    // Redo applies the changes as recorded. Undo needs them inverted, with inserts becoming
    // deletes and old and new values swapped.
    if (direction == Direction::Redo) return step;
    int size = 0;
    void* inverted = nullptr;
    const int rc =
        sqlite3changeset_invert(int(step.changes.size()), step.changes.data(), &size, &inverted);
    if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
    step.changes = QByteArray(static_cast<const char*>(inverted), size);
    sqlite3_free(inverted);
    return step;
}

// Same choice as load(), but reads only the label. Returns an empty string when no book is open or
// there is no journal table.
QString UndoJournal::next(Direction direction) {
    if (!m_db.isOpen()) return QString();
    sqlite3* db = m_db.handle();
    if (!journalExists(db)) return QString();
    Statement s(db, direction == Direction::Undo
                        ? "SELECT Label FROM _undoSteps WHERE Undone = 0 ORDER BY id DESC LIMIT 1"
                        : "SELECT Label FROM _undoSteps WHERE Undone <> 0 ORDER BY id ASC LIMIT 1");
    return s.step() ? s.text(0) : QString();
}

namespace {

// Maps each case-folded table name, as rowName() looks it up, to column indexes: first and last
// name for _contacts, Name for _categories. The indexes are positions in db.fieldNames(table), and
// a name not found there is left out. Tables with no entry give rows no name.
QHash<QString, QList<int>> nameColumnsOf(Database& db) {
    QHash<QString, QList<int>> columns;
    const auto add = [&](const QString& table, const QStringList& names) {
        const QStringList fields = db.fieldNames(table);
        QList<int>& list = columns[table.toCaseFolded()];
        for (const QString& n : names)
            if (const auto at = fields.indexOf(n); at >= 0) list << int(at);
    };
    add(QStringLiteral("_contacts"), {fieldName(Field::Firstname), fieldName(Field::Lastname)});
    add(QStringLiteral("_categories"), {QStringLiteral("Name")});
    return columns;
}

// SQLITE_ABORT is what the apply returns when the callback aborts; that case is left to the
// caller, which reads the counts in `conflicts`. Any other failure throws. With no filter, every
// table in the changeset is applied.
void applyChanges(sqlite3* db, QByteArray& changes, Conflicts& conflicts) {
    const int rc = sqlite3changeset_apply(db, int(changes.size()), changes.data(), nullptr,
                                          &Conflicts::callback, &conflicts);
    if (rc != SQLITE_OK && rc != SQLITE_ABORT) throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

UndoJournal::Preview UndoJournal::preview(Direction direction) {
    Preview preview;
    if (!m_db.isOpen()) return preview;
    Loaded step = load(direction);
    if (step.id == 0) return preview;
    preview.label = step.label;
    Conflicts conflicts;
    conflicts.nameColumns = nameColumnsOf(m_db);
    try {
        // Throwing Trial rolls the transaction back after one pass. Only Trial is caught, so real
        // database errors still reach the caller. The counts outlive the rollback because they
        // live in `conflicts`.
        m_db.transaction([&] {
            applyChanges(m_db.handle(), step.changes, conflicts);
            throw Trial{};
        });
    } catch (const Trial&) {
    }
    preview.verdict = conflicts.verdict();
    preview.text = conflicts.text(step.label, direction);
    return preview;
}

void UndoJournal::apply(Direction direction, bool overwrite) {
    Loaded step = load(direction);
    if (step.id == 0) return;
    Conflicts conflicts;
    conflicts.trial = false;
    conflicts.overwrite = overwrite;
    conflicts.nameColumns = nameColumnsOf(m_db);
    // No Step is opened here, and begun() records only while one is alive, so these writes become
    // a step of their own only if the caller holds a guard.
    m_db.transaction([&] {
        applyChanges(m_db.handle(), step.changes, conflicts);
        // Throwing here rolls back everything applyChanges wrote. With `overwrite` set, DATA
        // conflicts were replaced during the apply and do not stop it.
        if (conflicts.verdict() == Verdict::Refuse || (conflicts.changed > 0 && !overwrite))
            throw DbError(conflicts.text(step.label, direction));
        Statement mark(m_db.handle(), "UPDATE _undoSteps SET Undone = ? WHERE id = ?");
        // Undo marks the step undone (1) and Redo marks it kept again (0); this moves it between
        // the two lists that load() reads.
        mark.bind(1, std::int64_t(direction == Direction::Undo ? 1 : 0));
        mark.bind(2, step.id);
        mark.step();
    });
}

} // namespace adrelo
