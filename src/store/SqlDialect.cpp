/*
 * Rewrites table and index definitions into SQLite's form and sorts other statements by kind and
 * target table. split() cuts a script into statements. translate() matches a statement against
 * patterns in a fixed order. A CREATE TABLE becomes one CREATE TABLE, with mapped column types and
 * length checks, followed by two triggers for each boolean column. DELETE without a WHERE clause
 * and DROP TABLE are rewritten; other statements keep their text and are only tagged.
 * declaredWidth() reads the width back from a declared text type.
 */
#include "SqlDialect.h"

#include <QRegularExpression>

namespace adrelo {

namespace {

using RX = QRegularExpression;
// Every pattern matches without case and lets the dot span line breaks, so definitions written
// over several lines still match.
constexpr auto kOpts = RX::CaseInsensitiveOption | RX::DotMatchesEverythingOption;

// Splits at a separator that stands outside quotes and parentheses.
QStringList splitTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    QString current;
    QChar quote;
    int depth = 0;
    // Inside quotes only the same closing quote matters, so separators and parentheses within
    // strings are ignored. For example, splitting a,'b,c',f(d,e) at commas gives a, 'b,c' and
    // f(d,e).
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == separator && depth == 0) {
            // The separator itself is left out of both parts.
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString quoted(const QString& name) {
    // Double quotes inside the name are doubled, so a"b becomes "a""b".
    return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString unquoted(QString name) {
    name = name.trimmed();
    // The first and last characters are dropped when the name starts with a double quote or a
    // bracket: [Name] and "Name" both give Name.
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'['))
        name = name.mid(1, name.size() - 2);
    return name;
}

QString translateColumn(const QString& def, QStringList& booleans) {
    QString trimmed = def.trimmed();
    // The name is a double-quoted or bracketed identifier, or else the first run of non-blank
    // characters. The rest holds the type and any constraints, which each branch below appends
    // unchanged.
    static const RX nameRx(QStringLiteral(R"(^("[^"]+"|\[[^\]]+\]|\S+)\s*(.*)$)"), kOpts);
    const auto m = nameRx.match(trimmed);
    if (!m.hasMatch()) return trimmed;
    const QString name = unquoted(m.captured(1));
    const QString rest = m.captured(2);

    static const RX autoincRx(QStringLiteral(R"(^autoinc\b(.*)$)"), kOpts);
    static const RX textRx(QStringLiteral(R"(^(?:varchar|string|char)\s*\(\s*(\d+)\s*\)(.*)$)"),
                           kOpts);
    static const RX memoRx(QStringLiteral(R"(^memo\b(.*)$)"), kOpts);
    static const RX booleanRx(QStringLiteral(R"(^boolean\b(.*)$)"), kOpts);
    static const RX simpleRx(QStringLiteral(R"(^(datetime|integer|date|time|float|double)\b(.*)$)"),
                             kOpts);

    const QString col = quoted(name);
    if (auto a = autoincRx.match(rest); a.hasMatch())
        return col + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT") + a.captured(1);
    if (auto t = textRx.match(rest); t.hasMatch()) {
        const QString n = t.captured(1);
        // For example, Name varchar(30) NOT NULL becomes "Name" VARCHAR(30)
        // CHECK(length("Name")<=30) NOT NULL.
        return col + QStringLiteral(" VARCHAR(%1) CHECK(length(%2)<=%1)").arg(n, col) +
               t.captured(2);
    }
    if (auto mm = memoRx.match(rest); mm.hasMatch())
        return col + QStringLiteral(" TEXT") + mm.captured(1);
    if (auto b = booleanRx.match(rest); b.hasMatch()) {
        // The unquoted name is collected so that booleanTriggers can make its triggers.
        booleans << name;
        return col + QStringLiteral(" BOOLEAN") + b.captured(1);
    }
    if (auto s = simpleRx.match(rest); s.hasMatch())
        return col + u' ' + s.captured(1).toUpper() + s.captured(2);
    return col + u' ' + rest;
}

// 'true' and 'false' written into a boolean column are stored as 1 and 0.
QStringList booleanTriggers(const QString& table, const QStringList& booleans) {
    QStringList sql;
    for (const QString& b : booleans) {
        // Each boolean column gets an insert trigger and an update trigger, named table_column_ins
        // and table_column_upd. They fire only when the stored value is text, and replace it with
        // the result of the IN test. For example, ' Yes ' becomes 1 and 'no' becomes 0.
        const QString set =
            QStringLiteral("UPDATE %1 SET %2=(lower(trim(NEW.%2)) IN ('true','1','t','yes')) "
                           "WHERE rowid=NEW.rowid; END")
                .arg(quoted(table), quoted(b));
        const QString when = QStringLiteral(" WHEN typeof(NEW.%1)='text' BEGIN ").arg(quoted(b));
        sql << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2")
                       .arg(quoted(table + u'_' + b + QStringLiteral("_ins")), quoted(table)) +
                   when + set;
        sql << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                       .arg(quoted(table + u'_' + b + QStringLiteral("_upd")), quoted(b),
                            quoted(table)) +
                   when + set;
    }
    return sql;
}

QString translateIndexColumn(const QString& def) {
    // The first word is the column name. Of the rest, only nocase, asc and desc are kept, and the
    // last direction given wins: Name nocase desc gives "Name" COLLATE NOCASE DESC.
    const QStringList words = def.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return def;
    QString out = quoted(unquoted(words.first()));
    bool nocase = false;
    QString direction;
    for (const QString& w : words.mid(1)) {
        if (w.compare(u"nocase", Qt::CaseInsensitive) == 0)
            nocase = true;
        else if (w.compare(u"asc", Qt::CaseInsensitive) == 0)
            direction = QStringLiteral(" ASC");
        else if (w.compare(u"desc", Qt::CaseInsensitive) == 0)
            direction = QStringLiteral(" DESC");
    }
    if (nocase) out += QStringLiteral(" COLLATE NOCASE");
    return out + direction;
}

} // namespace

QStringList SqlDialect::split(const QString& text) {
    QStringList out;
    for (const QString& s : splitTopLevel(text, u';')) {
        // Blank pieces, such as the one after a trailing semicolon, are dropped, and each kept
        // piece is trimmed.
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    }
    return out;
}

QList<TranslatedStatement> SqlDialect::translate(const QString& statement) {
    const QString s = statement.trimmed();
    static const RX createTableRx(QStringLiteral(R"(^create\s+table\s+(\S+?)\s*\((.*)\)\s*$)"),
                                  kOpts);
    static const RX createIndexRx(
        QStringLiteral(R"(^create\s+index\s+(\S+)\s+on\s+(\S+?)\s*\((.*)\)\s*$)"), kOpts);
    static const RX dropTableRx(QStringLiteral(R"(^drop\s+table\s+(\S+)\s*$)"), kOpts);
    // This pattern is tried before deleteRx, so only a DELETE with no WHERE clause becomes
    // DeleteAll. An optional trailing asterisk is allowed, and both "t *" and "t*" give t.
    static const RX deleteAllRx(QStringLiteral(R"(^delete\s+from\s+(\S+?)\s*\*?\s*$)"), kOpts);
    static const RX deleteRx(QStringLiteral(R"(^delete\s+from\s+(\S+)\s+where\b)"), kOpts);
    // The table name ends at a blank or an opening parenthesis, so insert into t(a) values gives
    // t.
    static const RX insertRx(QStringLiteral(R"(^insert\s+into\s+([^\s(]+))"), kOpts);
    static const RX updateRx(QStringLiteral(R"(^update\s+(\S+))"), kOpts);
    static const RX selectRx(QStringLiteral(R"(^select\b)"), kOpts);

    if (auto m = createTableRx.match(s); m.hasMatch()) {
        const QString table = unquoted(m.captured(1));
        QStringList booleans;
        QStringList cols;
        // Columns are split only at top-level commas, so a comma inside a type's parentheses stays
        // within its column.
        for (const QString& def : splitTopLevel(m.captured(2), u','))
            cols << translateColumn(def, booleans);
        // The CREATE TABLE comes first, then the triggers that depend on it; each is tagged Schema
        // with the unquoted table name.
        QList<TranslatedStatement> out{{QStringLiteral("CREATE TABLE %1 (%2)")
                                            .arg(quoted(table), cols.join(QStringLiteral(", "))),
                                        StatementKind::Schema, table}};
        for (const QString& t : booleanTriggers(table, booleans))
            out << TranslatedStatement{t, StatementKind::Schema, table};
        return out;
    }
    if (auto m = createIndexRx.match(s); m.hasMatch()) {
        QStringList cols;
        for (const QString& def : splitTopLevel(m.captured(3), u','))
            cols << translateIndexColumn(def);
        const QString table = unquoted(m.captured(2));
        return {{QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                     .arg(quoted(unquoted(m.captured(1))), quoted(table),
                          cols.join(QStringLiteral(", "))),
                 StatementKind::Schema, table}};
    }
    if (auto m = dropTableRx.match(s); m.hasMatch()) {
        const QString table = unquoted(m.captured(1));
        return {{QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(table)),
                 StatementKind::Schema, table}};
    }
    if (auto m = deleteAllRx.match(s); m.hasMatch()) {
        const QString table = unquoted(m.captured(1));
        return {
            {QStringLiteral("DELETE FROM %1").arg(quoted(table)), StatementKind::DeleteAll, table}};
    }
    // DELETE with a WHERE clause, INSERT and UPDATE keep their text as written; only their kind
    // and table are recorded.
    if (auto m = deleteRx.match(s); m.hasMatch())
        return {{s, StatementKind::Delete, unquoted(m.captured(1))}};
    if (auto m = insertRx.match(s); m.hasMatch())
        return {{s, StatementKind::Insert, unquoted(m.captured(1))}};
    if (auto m = updateRx.match(s); m.hasMatch())
        return {{s, StatementKind::Update, unquoted(m.captured(1))}};
    // A SELECT is tagged with no table; anything unmatched is tagged Other.
    if (selectRx.match(s).hasMatch()) return {{s, StatementKind::Select, QString()}};
    return {{s, StatementKind::Other, QString()}};
}

int SqlDialect::declaredWidth(const QString& declaredType) {
    // For example, VARCHAR(40) gives 40, while INTEGER gives 0 because it does not match.
    static const RX widthRx(
        QStringLiteral(R"(^\s*(?:varchar|string|char|nvarchar)\s*\(\s*(\d+)\s*\))"), kOpts);
    const auto m = widthRx.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace adrelo
