#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace adrelo {

class RowCache;
struct TableInfo;
class UndoJournal;

// The database connection (`db`): one SQLite file. Every write runs in one
// transaction; an error rolls it back and raises DbError with a readable text.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    void setDatabaseFileName(const QString& path);
    QString databaseFileName() const;

    // Creates a new, empty database file at the path; refuses an existing file.
    void createDatabase();
    // Opens an existing file (never creates one); a file that is not a
    // database raises DbError.
    void open();
    // Closes the connection and every cursor and statement on it; cursors keep
    // their table name, index and filter for the next open.
    void close();
    bool isOpen() const;
    // Open, but writes cannot be kept: the file or its folder (where the
    // journal goes) is write-protected.
    bool isReadOnly() const;

    bool tableExists(const QString& table);
    // Field names of a table in table order.
    QStringList fieldNames(const QString& table);
    // Most characters a text field holds; 0 for fields without a limit.
    int fieldWidth(const QString& table, const QString& field);

    // Runs a statement text (several statements separated by ";") with named
    // parameters, all in one transaction.
    void execute(const QString& sql, const QVariantMap& params = {});
    // Runs one statement exactly as written, not split at its ';' (a
    // trigger's body); no parameters, no transaction of its own.
    void executeWhole(const char* sql);

    // Engine internals shared with Query and TableCursor.
    sqlite3* handle() const;
    // Binds named parameters (":Name", matched ignoring case); missing ones are null.
    static void bindParams(sqlite3_stmt* stmt, const QVariantMap& params);
    const TableInfo& tableInfo(const QString& table);
    RowCache& rowCache(const QString& table);
    // Inserts (rowid 0) or updates one row; returns its rowid. Text longer
    // than its field's width is refused.
    std::int64_t writeRow(const QString& table, std::int64_t rowid, const QList<int>& fields,
                          const QVariantList& values);
    void deleteRow(const QString& table, std::int64_t rowid);

    // Runs several writes as one transaction: all of them are kept, or, when
    // the work raises, none. Writes inside join it; views hear of the changes
    // after the commit.
    void transaction(const std::function<void()>& work);

    // The steps Undo and Redo take; each UndoJournal::Step's writes are
    // recorded in the transaction that makes them.
    UndoJournal& undoJournal();

signals:
    // A write to the table has been committed.
    void tableChanged(const QString& table);
    void aboutToClose();
    void opened();

private:
    void applyChanges();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace adrelo
