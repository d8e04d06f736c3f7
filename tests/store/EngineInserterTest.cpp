#include "EngineFixture.h"

#include "store/DbError.h"
#include "store/RowCache.h"
#include "store/TableInfo.h"
#include "store/UndoJournal.h"

#include <optional>
#include <sqlite3.h>

using namespace adrelo;

namespace {

// A value for Lastname (50 characters at most); nullopt stands for null.
struct InsertCase {
    const char* name;
    std::optional<QString> lastname;
};

QString repeated(const QString& piece, int times) {
    QString s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

const InsertCase kInsertCases[] = {
    {"Ascii", QStringLiteral("Andersen")},
    {"Empty", QString()},
    {"Null", std::nullopt},
    {"Accents", QStringLiteral("Émond-Zoë")},
    {"OutsideTheBasicPlane", QStringLiteral("Smile ") + kEmoji},
    {"LoneHighSurrogateAtTheEnd", QStringLiteral("a") + QChar(0xd83d)},
    {"LoneHighSurrogateBeforeALetter", QString(QChar(0xd83d)) + QStringLiteral("b")},
    {"LoneLowSurrogate", QStringLiteral("c") + QChar(0xde00)},
    {"FullWidth", repeated(QStringLiteral("é"), 50)},
    {"OneCharacterTooMany", repeated(QStringLiteral("é"), 51)},
    // Fifty characters in a hundred UTF-16 units fit; fifty-one do not.
    {"FullWidthOutsideTheBasicPlane", repeated(kEmoji, 50)},
    {"TooManyOutsideTheBasicPlane", repeated(kEmoji, 51)},
    // A lone low surrogate is no character of its own, as the width counts.
    {"FullWidthAndALoneLowSurrogate", repeated(QStringLiteral("a"), 50) + QChar(0xdc00)},
};

class InserterCase : public EngineFixture, public ::testing::WithParamInterface<InsertCase> {
protected:
    // The stored type and bytes of the row's Lastname, or the write's error.
    QString stored(std::int64_t rowid) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "SELECT typeof(Lastname), hex(Lastname) FROM _contacts WHERE rowid=?",
                           -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, rowid);
        QString out = QStringLiteral("absent");
        if (sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) +
                  u' ' +
                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        sqlite3_finalize(s);
        return out;
    }
};

// The bulk insert stores each value exactly as a single row write does,
// refuses the same values with the same words, and the mirror sees the rows.
TEST_P(InserterCase, StoresAndRefusesAsARowWriteDoes) {
    const InsertCase& c = GetParam();
    const TableInfo& info = db.tableInfo(QStringLiteral("_contacts"));
    const QList<int> fields{info.fieldIndex(QStringLiteral("Firstname")),
                            info.fieldIndex(QStringLiteral("Lastname"))};
    RowCache& cache = db.rowCache(QStringLiteral("_contacts"));

    QString rowError;
    QString rowStored;
    try {
        const std::int64_t id = db.writeRow(
            QStringLiteral("_contacts"), 0, fields,
            {QStringLiteral("single"), c.lastname ? QVariant(*c.lastname) : QVariant()});
        rowStored = stored(id);
    } catch (const DbError& e) {
        rowError = e.message();
    }

    QString bulkError;
    QString bulkStored;
    std::int64_t bulkId = 0;
    try {
        db.transaction([&] {
            Database::Inserter rows(db, QStringLiteral("_contacts"), fields);
            rows.setText(0, u"bulk");
            if (c.lastname) rows.setText(1, *c.lastname);
            bulkId = rows.insert();
            // The values were let go: the next row is all null.
            rows.insert();
        });
        bulkStored = stored(bulkId);
    } catch (const DbError& e) {
        bulkError = e.message();
    }

    EXPECT_EQ(bulkError, rowError);
    EXPECT_EQ(bulkStored, rowStored);
    if (!c.lastname) {
        EXPECT_EQ(bulkStored, QStringLiteral("null "));
    } else if (c.lastname->isEmpty()) {
        EXPECT_EQ(bulkStored, QStringLiteral("text "));
    }
    if (bulkError.isEmpty()) {
        const int slot = cache.slotOf(bulkId);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(cache.isNull(slot, fields[1]), !c.lastname);
        EXPECT_EQ(cache.isNull(slot + 1, fields[0]), true);
        EXPECT_EQ(cache.text(slot, fields[1]).toUtf8(), c.lastname.value_or(QString()).toUtf8());
    } else {
        // A refused row takes nothing with it, not even the rows before it.
        EXPECT_EQ(cache.size(), rowError.isEmpty() ? 1 : 0);
    }

    // The statement the inserter used still serves single writes.
    const std::int64_t after =
        db.writeRow(QStringLiteral("_contacts"), 0, fields, {QStringLiteral("after"), QVariant()});
    EXPECT_EQ(stored(after), QStringLiteral("null "));
}

INSTANTIATE_TEST_SUITE_P(Values, InserterCase, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every row of the contacts as stored: type and value of each column.
QStringList contactRows(Database& db) {
    QStringList rows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT rowid, * FROM _contacts ORDER BY rowid", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString row;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row += QString::number(sqlite3_column_type(s, c)) + u':' +
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))) +
                   u'|';
        rows << row;
    }
    sqlite3_finalize(s);
    return rows;
}

// What else the transaction that inserts the rows writes to the same table.
enum class Beside {
    Nothing,
    UpdateOlder,
    DeleteOlder,
    SingleInsert,
    UpdateInserted,
    DeleteInserted,
    TriggerWrites,
};

struct UndoCase {
    const char* name;
    Beside beside;
    bool refused; // Undo could not put the book back exactly: nothing is written
};

const UndoCase kUndoCases[] = {
    {"InsertsAlone", Beside::Nothing, false},
    {"AndAnOlderRowUpdated", Beside::UpdateOlder, false},
    {"AndAnOlderRowDeleted", Beside::DeleteOlder, false},
    {"AndASingleInsert", Beside::SingleInsert, false},
    {"AndAnInsertedRowWrittenAgain", Beside::UpdateInserted, true},
    {"AndAnInsertedRowDeleted", Beside::DeleteInserted, true},
    {"WhileATriggerWritesAGroup", Beside::TriggerWrites, true},
};

class InserterUndo : public EngineFixture, public ::testing::WithParamInterface<UndoCase> {};

// The rows inserted in bulk go back with Undo and come again with Redo,
// with whatever else the same step wrote, value for value.
TEST_P(InserterUndo, UndoAndRedoPutBackEveryValue) {
    const UndoCase& c = GetParam();
    const QString contacts = QStringLiteral("_contacts");
    const TableInfo& info = db.tableInfo(contacts);
    const QList<int> fields{info.fieldIndex(QStringLiteral("Firstname")),
                            info.fieldIndex(QStringLiteral("Notes")),
                            info.fieldIndex(QStringLiteral("Birthday"))};
    const QList<int> first{fields[0]};
    const std::int64_t older = db.writeRow(contacts, 0, first, {QStringLiteral("Older")});
    db.writeRow(contacts, 0, first, {QStringLiteral("Oldest")});
    if (c.beside == Beside::TriggerWrites) {
        query.setText(
            QStringLiteral("insert into _categories (Name, Business) values ('Work', 0)"));
        query.execute();
        db.executeWhole("CREATE TRIGGER renames AFTER INSERT ON _contacts BEGIN "
                        "UPDATE _categories SET Name = NEW.Firstname; END");
    }
    const QStringList before = contactRows(db);

    const auto change = [&] {
        const UndoJournal::Step step(db, QStringLiteral("Bulk"));
        db.transaction([&] {
            if (c.beside == Beside::SingleInsert)
                db.writeRow(contacts, 0, first, {QStringLiteral("Single")});
            Database::Inserter rows(db, contacts, fields);
            // Notes long enough for a length of three bytes; a whole
            // birthday is stored as an integer, another as a real, a
            // month and day as text.
            const QString notes(20000, u'n');
            rows.setText(0, u"Ann");
            rows.setText(1, notes);
            rows.setValue(2, 45000.0);
            const std::int64_t ann = rows.insert();
            rows.setText(0, u"Bo");
            rows.setValue(2, 45000.25);
            rows.insert();
            rows.setText(0, u"Cy");
            rows.setText(1, u"");
            rows.setValue(2, QStringLiteral("--12-24"));
            rows.insert();
            if (c.beside == Beside::UpdateOlder)
                db.writeRow(contacts, older, first, {QStringLiteral("Renamed")});
            if (c.beside == Beside::DeleteOlder) db.deleteRow(contacts, older);
            if (c.beside == Beside::UpdateInserted)
                db.writeRow(contacts, ann, first, {QStringLiteral("Anne")});
            if (c.beside == Beside::DeleteInserted) db.deleteRow(contacts, ann);
        });
    };
    if (c.refused) {
        EXPECT_THROW(change(), DbError);
        EXPECT_EQ(contactRows(db), before);
        EXPECT_EQ(db.undoJournal().next(UndoJournal::Direction::Undo), QString());
        return;
    }
    change();
    const QStringList after = contactRows(db);
    ASSERT_NE(after, before);
    EXPECT_EQ(db.undoJournal().next(UndoJournal::Direction::Undo), QStringLiteral("Bulk"));
    db.undoJournal().apply(UndoJournal::Direction::Undo, false);
    EXPECT_EQ(contactRows(db), before);
    db.undoJournal().apply(UndoJournal::Direction::Redo, false);
    EXPECT_EQ(contactRows(db), after);
    // The cache read the rows back as the file has them.
    RowCache& cache = db.rowCache(contacts);
    EXPECT_EQ(cache.size(), after.size());
}

INSTANTIATE_TEST_SUITE_P(Writes, InserterUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
