#pragma once

#include "FieldText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace adrelo {

class Database;

enum class CursorState { Inactive, Browse, Edit, Insert };

// A table cursor (`Table`, `Table2`, `Mars`): a table seen through an index
// and an optional filter. It keeps the ordered keys of the rows that pass the
// filter; views read rows through it lazily and are told when the rows or the
// current row change. Table name, index and filter survive close and open.
class TableCursor : public QObject {
    Q_OBJECT
public:
    explicit TableCursor(Database& db, QObject* parent = nullptr);
    ~TableCursor() override;

    Database& database() const;

    void setTableName(const QString& table);
    QString tableName() const;
    // Row order: an index of the table; empty means insertion order.
    void setIndexName(const QString& index);
    QString indexName() const;

    // Filter text: field='text', field Like 'pat%', And, or, parentheses.
    // A text that cannot be parsed raises DbError; the cursor stays as it was.
    void setFilter(const QString& filter);
    QString filter() const;
    void setFiltered(bool on);
    bool filtered() const;
    void setCaseInsensitive(bool on);
    bool caseInsensitive() const;
    // With the case-insensitive option, Like comparisons also ignore
    // accents: "nunez" finds "Nuñez", "ss" finds "ß". Off by default.
    void setIgnoreAccents(bool on);
    bool ignoreAccents() const;

    void open();
    void close();
    bool isActive() const;

    int recordCount() const;
    // 1-based number of the current row; 0 when there is none.
    int recNo() const;
    // 0-based current row; -1 when there is none.
    int currentRow() const;
    void moveTo(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;

    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when the table has no such field
    int fieldWidth(const QString& name) const; // 0: no limit

    // Fields of the current record (the edit buffer while editing or inserting).
    QVariant value(int pos) const;
    QVariant value(const QString& name) const;
    QString text(int pos) const;
    QString text(const QString& name) const;
    bool isNull(const QString& name) const;
    double asDateTime(const QString& name) const;
    bool asBoolean(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);
    void clearField(const QString& name);
    // The current record as a FieldText, for the composers.
    FieldText currentRecord() const;

    // Moves to the first row, in current order, whose field begins with
    // (partialKey) or equals the value, letter case counting.
    bool locate(const QString& field, const QString& value, bool partialKey);

    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    CursorState state() const;

    // Reads a field of any listed row without moving the cursor (for views).
    QVariant rowValue(int row, int pos) const;
    QString rowText(int row, int pos) const;

signals:
    void rowsReset();      // the listed rows changed
    void currentChanged(); // the current row moved
    void stateChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace adrelo
