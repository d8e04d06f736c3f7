#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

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

    // Called by Database around each outermost transaction.
    void begun();
    void committing();
    void ended();

private:
    struct Loaded {
        std::int64_t id = 0;
        QString label;
        QByteArray changes; // as they are to be applied
    };
    Loaded load(Direction direction);
    void record(const QByteArray& changes);
    void prune();

    Database& m_db;
    int m_steps = 0; // Step guards alive
    QString m_label;
    std::int64_t m_stepId = 0; // the step the guards' writes went into so far
    sqlite3_session* m_session = nullptr;
    Recorded m_last;
};

} // namespace adrelo
