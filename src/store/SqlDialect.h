#pragma once

#include <QString>
#include <QStringList>

namespace adrelo {

// Kinds of statement, as far as the engine needs to know after running one.
enum class StatementKind { Select, Insert, Update, Delete, DeleteAll, Schema, Other };

struct TranslatedStatement {
    QString sql;        // SQLite text
    StatementKind kind; // what it changes
    QString table;      // the table it writes or defines, when known
};

// Translates the program's SQL dialect into SQLite: column types, "asc nocase"
// indexes, "drop table" of a missing table, "DELETE from T *", booleans given
// as 'true'/'false'.
class SqlDialect {
public:
    // Splits a text into statements at ";" outside quotes; empty ones dropped.
    static QStringList split(const QString& text);
    // One statement; a create table may become several SQLite statements.
    static QList<TranslatedStatement> translate(const QString& statement);
    // Width of a declared type such as "VARCHAR(100)"; 0 when it has none.
    static int declaredWidth(const QString& declaredType);
};

} // namespace adrelo
