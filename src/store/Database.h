#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // Inserts many rows of the same fields into one table, as an import
    // does: one statement, text bound as it is without a QVariant per value.
    // Each insert() joins the running transaction and refuses text longer
    // than its field's width, as writeRow does. While an undo step records,
    // a row it inserted may not be written again in the same transaction:
    // the commit refuses that (UndoJournal reads the rows back whole).
    class Inserter {
    public:
        Inserter(Database& db, const QString& table, QList<int> fields);
        ~Inserter();
        Inserter(const Inserter&) = delete;
        Inserter& operator=(const Inserter&) = delete;

        // The next row's value at a place in `fields`; the text is read
        // when insert() runs. Places not set are null.
        void setText(int at, QStringView text);
        void setNull(int at);
        void setValue(int at, const QVariant& value);
        // Writes the row and returns its rowid; the values are null again.
        std::int64_t insert();

    private:
        struct Value {
            QStringView text;
            QVariant other; // when not text
            bool isText = false;
        };
        Database& m_db;
        QString m_table;
        QString m_name; // as the file spells it, which the statement is kept under
        QList<int> m_fields;
        std::vector<Value> m_values;
        std::string m_utf8; // the row's text, bound in place
    };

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
