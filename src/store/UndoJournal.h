#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3_session;

namespace adrelo {

class Database;

// The undo journal. Each change the user makes is kept, in the transaction
// that makes it, as the rows it touched before and after (an SQLite
// changeset) in `_undoSteps`, a table made on the first change recorded, so
// a book that never had one opens unchanged. Undo writes the rows back as
// they were; what changed since (sync, another program) is never overwritten
// without asking.
class UndoJournal {
public:
    enum class Direction { Undo, Redo };
    // What taking a step back or again would do to what changed since.
    enum class Verdict {
        Clear,
        // Values changed since would be written over.
        Ask,
        // A row deleted since would have to come back, or a row's place was
        // taken since: the step cannot be taken exactly.
        Refuse,
    };
    struct Preview {
        QString label; // empty: nothing to undo or redo
        Verdict verdict = Verdict::Clear;
        QString text; // the question or the refusal
    };

    static constexpr int kKeptSteps = 100;
    static constexpr int kKeptDays = 30;
    static QString tableName() { return QStringLiteral("_undoSteps"); }

    // The tables whose rows a step keeps. A side table whose rows go with
    // their contact joins by being named here; it needs a primary key.
    static const QStringList& tables();

    // Names what is written on `db` while it lives: every transaction in that
    // time goes into one step. Inside another, the outer one names the step.
    class Step {
    public:
        Step(Database& db, const QString& label);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        UndoJournal& m_journal;
        bool m_outer;
    };

    explicit UndoJournal(Database& db);
    ~UndoJournal();
    UndoJournal(const UndoJournal&) = delete;
    UndoJournal& operator=(const UndoJournal&) = delete;

    // The name of the step Undo or Redo would take; empty when there is none.
    QString next(Direction direction);
    // What taking it would do, tried inside a transaction that is rolled back.
    Preview preview(Direction direction);
    // Takes it in one transaction. Values changed since are written over only
    // with `overwrite`; otherwise, and whenever the verdict is Refuse, the
    // engine raises DbError and nothing changes.
    void apply(Direction direction, bool overwrite);

    // The step this connection recorded last (id 0: none yet), so a window
    // can tell a new step from an undo.
    struct Recorded {
        std::int64_t id = 0;
        QString label;
    };
    Recorded lastRecorded() const { return m_last; }

    // "'Ada O'Neil'": a name as step names quote it.
    static QString quoted(const QString& name);

    // Called by Database around each outermost transaction; `touched` has
    // the rowids each write touched, by case-folded table name.
    void begun();
    void committing(const std::map<QString, std::vector<std::int64_t>>& touched);
    void ended();

    // Rows that Database::Inserter adds to a recorded table are kept out of
    // the session, which would look each one up again at the commit, and are
    // read back together instead. True when the table's inserts are recorded
    // so: insertOne() then runs each insert and notes its rowid.
    bool takesInserts(const QString& table) const;
    std::int64_t insertOne(const QString& table, const std::function<std::int64_t()>& insert);

private:
    struct Loaded {
        std::int64_t id = 0;
        QString label;
        QByteArray changes; // as they are to be applied
    };
    Loaded load(Direction direction);
    std::vector<std::string>
    insertedChanges(const std::map<QString, std::vector<std::int64_t>>& touched);
    void record(const std::vector<QByteArrayView>& parts);
    void prune();

    Database& m_db;
    int m_steps = 0; // Step guards alive
    QString m_label;
    std::int64_t m_stepId = 0; // the step the guards' writes went into so far
    sqlite3_session* m_session = nullptr;
    // Rowids inserted past the session in this transaction, by table as recorded.
    std::map<QString, std::vector<std::int64_t>> m_inserted;
    Recorded m_last;
};

} // namespace adrelo
