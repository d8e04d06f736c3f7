/*
 * Implements the cursor over a Database's row cache, with all state in a Private struct: the
 * table, index and filter settings, the ordered rowids that pass the filter, the current position
 * and an edit buffer. Any change of index, filter or filter option rebuilds the list through
 * relist, repositions, then emits rowsReset and currentChanged. Field values are read lazily from
 * the RowCache by rowid. Edits go to the buffer, and post sends only the assigned non-key fields
 * to Database::writeRow. The cursor closes itself on the database's aboutToClose and relists on
 * tableChanged, keeping its record where it can.
 */
#include "TableCursor.h"

#include "Database.h"
#include "DateValue.h"
#include "DbError.h"
#include "FilterExpression.h"
#include "RowCache.h"
#include "TableInfo.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace adrelo {

namespace {

// Null or invalid values give an empty text; booleans show as "True"/"False"; other types not
// handled below use QVariant's own text.
QString displayText(const QVariant& v, FieldType type) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (type) {
    case FieldType::DateTime: {
        const double d = v.toDouble();
        const QLocale locale;
        // A date alone, as birthdays are, needs no trip through the time zone.
        if (d == std::floor(d)) return DateValue::shortText(DateValue::toDate(d), locale);
        const QDateTime dt = DateValue::toDateTime(d);
        // A value with a fraction whose converted time is midnight is also shown as a date alone.
        if (dt.time() == QTime(0, 0)) return DateValue::shortText(dt.date(), locale);
        return DateValue::shortText(dt, locale);
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

// The row list holds rowids, not row data, so every read goes through the cache and sees its
// current content.
struct TableCursor::Private {
    explicit Private(Database& database) : db(database) {}
    Database& db;
    QString table;
    QString index;
    QString filterText;
    // Parsed against the current table's fields; it is dropped when the table changes or the
    // cursor closes, and relist or open parses it again.
    std::shared_ptr<const FilterExpression> expr;
    bool filtered = false;
    bool caseInsensitive = false;
    bool ignoreAccents = false;
    bool active = false;
    std::vector<std::int64_t> rows;
    // Index into rows; -1 when there is no current row.
    int cur = -1;
    bool eof = true;
    bool bof = true;
    CursorState state = CursorState::Inactive;
    // One entry per field while in Edit or Insert; assigned marks the fields setValue touched, and
    // only those are posted.
    QVariantList buffer;
    std::vector<bool> assigned;
    // The rowid of the record under edit; 0 while inserting.
    std::int64_t editRowid = 0;

    const TableInfo& info() const { return db.tableInfo(table); }
    RowCache& cache() const { return db.rowCache(table); }

    int fieldOrThrow(const QString& name) const {
        const int i = info().fieldIndex(name);
        if (i < 0) throw DbError(QStringLiteral("Field '%1' not found in %2").arg(name, table));
        return i;
    }

    // An index name that is not found throws before rows is touched, so the old list stays. No
    // index gives number -1, which the cache reads as insertion order; a filter is applied only
    // when filtering is on and the expression is not empty.
    void relist() {
        RowCache& c = cache();
        int indexNo = -1;
        if (!index.isEmpty()) {
            indexNo = c.info().indexNumber(index);
            if (indexNo < 0)
                throw DbError(QStringLiteral("Index '%1' not found in %2").arg(index, table));
        }
        if (filtered && !expr) expr = FilterExpression::parse(filterText, c.info());
        if (filtered && !expr->isEmpty())
            rows = c.rowidsInOrder(expr->marks(c, caseInsensitive, ignoreAccents), indexNo);
        else
            rows = c.rowidsInOrder(indexNo);
    }

    // Linear search: its cost grows with the number of listed rows.
    int rowOf(std::int64_t rowid) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == rowid) return int(i);
        return -1;
    }

    // bof is set even when rows exist, while eof is set only for an empty list.
    void toFirst() {
        cur = rows.empty() ? -1 : 0;
        eof = rows.empty();
        bof = true;
    }

    // Keeps the current record when it is still listed, else the row at the
    // same place (the next one), else the last.
    void keepPosition(std::int64_t rowid, int oldRow) {
        // Rowid 0 means no record, so nothing is searched. Example: rows [5,9,12] with rowid 9
        // current at row 1; after 9 is deleted the list is [5,12] and oldRow 1 selects 12, the
        // next one. Deleting 12 at row 2 clamps to row 1.
        const int at = rowid ? rowOf(rowid) : -1;
        if (at >= 0)
            cur = at;
        else if (rows.empty())
            cur = -1;
        else
            cur = std::clamp(oldRow, 0, int(rows.size()) - 1);
        eof = rows.empty();
        bof = rows.empty();
    }

    std::int64_t currentRowid() const {
        return cur >= 0 && cur < int(rows.size()) ? rows[size_t(cur)] : 0;
    }

    // Gives an invalid QVariant when the cursor is closed, the row is out of range, or the rowid
    // has no slot in the cache.
    QVariant storedValue(int row, int field) const {
        if (!active || row < 0 || row >= int(rows.size())) return QVariant();
        RowCache& c = cache();
        const int slot = c.slotOf(rows[size_t(row)]);
        return slot < 0 ? QVariant() : c.value(slot, field);
    }
};

TableCursor::TableCursor(Database& db, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(db)) {
    connect(&db, &Database::aboutToClose, this, [this] { close(); });
    connect(&db, &Database::tableChanged, this, [this](const QString& table) {
        // The signal's table name is compared with the case-folded name of this cursor's table.
        if (!d->active || table != d->table.toCaseFolded()) return;
        // In Edit state the record being edited is kept, even if the position moved; otherwise the
        // current row's record.
        const std::int64_t rowid = d->state == CursorState::Edit ? d->editRowid : d->currentRowid();
        const int oldRow = d->cur;
        try {
            d->relist();
        } catch (const DbError&) {
            d->rows.clear();
        }
        d->keepPosition(rowid, oldRow);
        emit rowsReset();
        emit currentChanged();
    });
}

TableCursor::~TableCursor() = default;

Database& TableCursor::database() const {
    return d->db;
}

// Index name and filter text are kept; only the parsed filter is dropped, because it was built
// from the old table's fields.
void TableCursor::setTableName(const QString& table) {
    if (table == d->table) return;
    if (d->active) close();
    d->table = table;
    d->expr.reset();
}

QString TableCursor::tableName() const {
    return d->table;
}

void TableCursor::setIndexName(const QString& index) {
    // A name that differs only in letter case selects the same index, so only the spelling is
    // stored and nothing is relisted.
    if (index.compare(d->index, Qt::CaseInsensitive) == 0) {
        d->index = index;
        return;
    }
    if (!d->active) {
        d->index = index;
        return;
    }
    const QString old = d->index;
    const std::int64_t rowid = d->currentRowid();
    d->index = index;
    // On failure the old index name is restored and the error passed on; rows still matches that
    // old index.
    try {
        d->relist();
    } catch (...) {
        d->index = old;
        throw;
    }
    // The old position is the fallback when the current record is no longer listed.
    d->keepPosition(rowid, d->cur);
    emit rowsReset();
    emit currentChanged();
}
QString TableCursor::indexName() const {
    return d->index;
}

// While the cursor is closed nothing is parsed: expr stays empty, and open parses the text.
void TableCursor::setFilter(const QString& filter) {
    std::shared_ptr<const FilterExpression> expr;
    if (d->active)
        expr = FilterExpression::parse(filter, d->info()); // may throw: nothing changed yet
    d->filterText = filter;
    d->expr = expr;
    // With filtering off, only the text is stored; the list does not depend on it.
    if (d->active && d->filtered) {
        d->relist();
        d->toFirst();
        emit rowsReset();
        emit currentChanged();
    }
}
QString TableCursor::filter() const {
    return d->filterText;
}

// The flag is set first because relist reads it, and it is restored if relist throws.
void TableCursor::setFiltered(bool on) {
    if (on == d->filtered) return;
    d->filtered = on;
    if (!d->active) return;
    try {
        d->relist();
    } catch (...) {
        d->filtered = !on;
        throw;
    }
    d->toFirst();
    emit rowsReset();
    emit currentChanged();
}
bool TableCursor::filtered() const {
    return d->filtered;
}

// The option only matters to a filtered list, so otherwise nothing is relisted.
void TableCursor::setCaseInsensitive(bool on) {
    if (on == d->caseInsensitive) return;
    d->caseInsensitive = on;
    if (!d->active || !d->filtered) return;
    d->relist();
    d->toFirst();
    emit rowsReset();
    emit currentChanged();
}
bool TableCursor::caseInsensitive() const {
    return d->caseInsensitive;
}

// As with case, only a filtered list is rebuilt.
void TableCursor::setIgnoreAccents(bool on) {
    if (on == d->ignoreAccents) return;
    d->ignoreAccents = on;
    if (!d->active || !d->filtered) return;
    d->relist();
    d->toFirst();
    emit rowsReset();
    emit currentChanged();
}
bool TableCursor::ignoreAccents() const {
    return d->ignoreAccents;
}

// relist runs before active is set, so if it throws the cursor stays inactive and emits nothing.
void TableCursor::open() {
    if (d->active) return;
    d->db.open();
    if (!d->info().exists) throw DbError(QStringLiteral("Table '%1' does not exist").arg(d->table));
    if (!d->expr) d->expr = FilterExpression::parse(d->filterText, d->info());
    d->relist();
    d->active = true;
    d->state = CursorState::Browse;
    d->toFirst();
    emit rowsReset();
    emit stateChanged();
    emit currentChanged();
}

// Any pending edit or insert is discarded, not posted.
void TableCursor::close() {
    if (!d->active) return;
    d->active = false;
    d->rows.clear();
    d->cur = -1;
    d->eof = d->bof = true;
    d->state = CursorState::Inactive;
    d->buffer.clear();
    d->expr.reset(); // parsed again on open: the table may have changed
    emit rowsReset();
    emit stateChanged();
    emit currentChanged();
}

bool TableCursor::isActive() const {
    return d->active;
}
int TableCursor::recordCount() const {
    return d->active ? int(d->rows.size()) : 0;
}
// Gives 0 when cur is -1.
int TableCursor::recNo() const {
    return d->cur + 1;
}
int TableCursor::currentRow() const {
    return d->cur;
}
bool TableCursor::eof() const {
    return d->eof;
}
bool TableCursor::bof() const {
    return d->bof;
}
bool TableCursor::isEmpty() const {
    return recordCount() == 0;
}

// A pending edit is posted first, even when the list is empty. The target is clamped: row 10 with
// 3 rows goes to row 2. eof and bof are cleared even when the row does not change.
void TableCursor::moveTo(int row) {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    if (d->rows.empty()) return;
    const int target = std::clamp(row, 0, int(d->rows.size()) - 1);
    d->eof = d->bof = false;
    if (target == d->cur) return;
    d->cur = target;
    emit currentChanged();
}

void TableCursor::first() {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    const int old = d->cur;
    d->toFirst();
    if (old != d->cur) emit currentChanged();
}

// At the last row the position stays, eof is set and no signal is emitted.
void TableCursor::next() {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    if (d->cur + 1 < int(d->rows.size())) {
        ++d->cur;
        d->eof = false;
        d->bof = false;
        emit currentChanged();
    } else {
        d->eof = true;
    }
}

// At the first row the position stays and only bof is set.
void TableCursor::prior() {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    if (d->cur > 0) {
        --d->cur;
        d->bof = false;
        d->eof = false;
        emit currentChanged();
    } else {
        d->bof = true;
    }
}

// Unlike first, eof is set at once. On an empty list cur becomes -1 and bof is also set.
void TableCursor::last() {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    const int old = d->cur;
    d->cur = int(d->rows.size()) - 1;
    d->eof = true;
    d->bof = d->rows.empty();
    if (old != d->cur) emit currentChanged();
}

int TableCursor::fieldCount() const {
    return int(d->info().fields.size());
}
QStringList TableCursor::fieldNames() const {
    return d->db.fieldNames(d->table);
}
int TableCursor::fieldIndex(const QString& name) const {
    return d->info().fieldIndex(name);
}
int TableCursor::fieldWidth(const QString& name) const {
    return d->db.fieldWidth(d->table, name);
}

// A position outside the field list throws in every state. In Edit or Insert the buffer answers;
// otherwise the stored value of the current row.
QVariant TableCursor::value(int pos) const {
    if (pos < 0 || pos >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 out of range").arg(pos));
    if (d->state == CursorState::Edit || d->state == CursorState::Insert)
        return d->buffer.value(pos);
    return d->storedValue(d->cur, pos);
}

QVariant TableCursor::value(const QString& name) const {
    return value(d->fieldOrThrow(name));
}

// Converts by the field's type at this position, after value has checked the range.
QString TableCursor::text(int pos) const {
    return displayText(value(pos), d->info().fields[pos].type);
}
QString TableCursor::text(const QString& name) const {
    return text(d->fieldOrThrow(name));
}

bool TableCursor::isNull(const QString& name) const {
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

double TableCursor::asDateTime(const QString& name) const {
    return DateValue::fromStored(value(name));
}
bool TableCursor::asBoolean(const QString& name) const {
    return value(name).toBool();
}

// The value is converted to the field's type; an invalid or null value is stored as null. Integers
// come from trimmed text, so " 42 " gives 42 and "4.2" fails. Booleans accept true, false, 1 or 0
// in any case. Dates may be QDateTime, QDate or a number.
void TableCursor::setValue(const QString& name, const QVariant& value) {
    if (d->state != CursorState::Edit && d->state != CursorState::Insert)
        throw DbError(QStringLiteral("Cannot modify a field: %1 is not in edit or insert mode")
                          .arg(d->table));
    const int pos = d->fieldOrThrow(name);
    const FieldInfo& f = d->info().fields[pos];
    QVariant v;
    if (value.isValid() && !value.isNull()) {
        bool ok = true;
        switch (f.type) {
        case FieldType::Integer:
            v = value.toString().trimmed().toLongLong(&ok);
            break;
        case FieldType::Float:
            v = value.toDouble(&ok);
            break;
        case FieldType::DateTime:
            if (value.typeId() == QMetaType::QDateTime)
                v = DateValue::fromDateTime(value.toDateTime());
            else if (value.typeId() == QMetaType::QDate)
                v = DateValue::fromDate(value.toDate());
            else
                v = value.toDouble(&ok);
            // Only a successful number conversion is turned into the stored date form.
            if (ok) v = DateValue::toStored(v.toDouble());
            break;
        case FieldType::Boolean: {
            const QString t = value.toString().trimmed().toLower();
            ok = t == u"true" || t == u"false" || t == u"1" || t == u"0";
            v = t == u"true" || t == u"1";
            break;
        }
        default: {
            const QString t = value.toString();
            if (!t.isEmpty()) v = t; // an empty text is stored as null
        }
        }
        if (!ok)
            throw DbError(QStringLiteral("'%1' is not a valid value for field %2")
                              .arg(value.toString(), f.name));
        // The limit counts code points, so a character outside the Basic Multilingual Plane counts
        // once. It applies to the converted value's text, whatever the field's type.
        if (f.width > 0 && v.isValid() && v.toString().toUcs4().size() > f.width)
            throw DbError(QStringLiteral("The value for %1 is longer than its %2 characters")
                              .arg(f.name)
                              .arg(f.width));
    }
    // insert and edit size the buffer and assigned to fieldCount.
    d->buffer[pos] = v;
    d->assigned[size_t(pos)] = true;
}

void TableCursor::clearField(const QString& name) {
    setValue(name, QVariant());
}

// The function holds this cursor and reads the record when called, not when made, so it must not
// outlive the cursor. An unknown field gives an empty text instead of throwing.
FieldText TableCursor::currentRecord() const {
    return [this](const QString& name) {
        const int pos = fieldIndex(name);
        return pos < 0 ? QString() : text(pos);
    };
}

// The scan compares each value's text in list order and skips nulls. moveTo posts any pending edit
// before moving.
bool TableCursor::locate(const QString& field, const QString& value, bool partialKey) {
    if (!d->active) open();
    const int pos = d->fieldOrThrow(field);
    for (int row = 0; row < int(d->rows.size()); ++row) {
        const QVariant v = d->storedValue(row, pos);
        if (!v.isValid() || v.isNull()) continue;
        const QString t = v.toString();
        if (partialKey ? t.startsWith(value) : t == value) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// A pending edit is posted first, and the position does not change until the new row is posted.
void TableCursor::insert() {
    if (!d->active) open();
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) post();
    const int n = fieldCount();
    d->buffer = QVariantList(n);
    d->assigned.assign(size_t(n), false);
    d->editRowid = 0;
    d->state = CursorState::Insert;
    emit stateChanged();
    emit currentChanged();
}

// Calling it while already editing or inserting does nothing.
void TableCursor::edit() {
    if (d->state == CursorState::Edit || d->state == CursorState::Insert) return;
    if (!d->active || d->cur < 0)
        throw DbError(QStringLiteral("Cannot edit: %1 has no current record").arg(d->table));
    const int n = fieldCount();
    d->buffer.clear();
    for (int i = 0; i < n; ++i)
        d->buffer << d->storedValue(d->cur, i);
    d->assigned.assign(size_t(n), false);
    d->editRowid = d->currentRowid();
    d->state = CursorState::Edit;
    emit stateChanged();
}

// Primary key fields are never written, even when assigned. A new record is sent with rowid 0.
void TableCursor::post() {
    if (d->state != CursorState::Edit && d->state != CursorState::Insert) return;
    QList<int> fields;
    QVariantList values;
    const TableInfo& info = d->info();
    for (int i = 0; i < int(d->assigned.size()); ++i) {
        if (!d->assigned[size_t(i)] || info.fields[i].primaryKey) continue;
        fields << i;
        values << d->buffer[i];
    }
    const bool inserting = d->state == CursorState::Insert;
    const std::int64_t rowid =
        d->db.writeRow(d->table, inserting ? 0 : d->editRowid, fields, values);
    // Reached only when writeRow returns, so a write that throws leaves the state and buffer as
    // they were.
    d->state = CursorState::Browse;
    d->buffer.clear();
    if (inserting) {
        // The new rowid is found only if the list already includes it; otherwise the position
        // stays.
        const int at = d->rowOf(rowid);
        if (at >= 0) d->cur = at;
    }
    emit stateChanged();
    emit currentChanged();
}

void TableCursor::cancel() {
    if (d->state != CursorState::Edit && d->state != CursorState::Insert) return;
    d->state = CursorState::Browse;
    d->buffer.clear();
    emit stateChanged();
    emit currentChanged();
}

// While inserting, the unposted record is only discarded. The row list is not changed here.
void TableCursor::remove() {
    if (d->state == CursorState::Insert) {
        cancel();
        return;
    }
    if (d->state == CursorState::Edit) cancel();
    if (!d->active || d->cur < 0)
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    d->db.deleteRow(d->table, d->currentRowid());
}

CursorState TableCursor::state() const {
    return d->state;
}

// Returns an invalid QVariant for an out-of-range row, the same as storedValue.
QVariant TableCursor::rowValue(int row, int pos) const {
    return d->storedValue(row, pos);
}

// An out-of-range field gives an empty text here, where text throws.
QString TableCursor::rowText(int row, int pos) const {
    if (pos < 0 || pos >= fieldCount()) return QString();
    return displayText(d->storedValue(row, pos), d->info().fields[pos].type);
}

} // namespace adrelo
