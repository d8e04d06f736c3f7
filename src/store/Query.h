#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace adrelo {

class Database;

// The statement object (`Query`): SQL text built line by line, named
// parameters (":Name", matched ignoring case), execute, or open a select and
// walk its rows.
class Query {
public:
    explicit Query(Database& db);
    ~Query();

    Database& database() const;

    void close();
    void clear();
    void add(const QString& line);
    void setText(const QString& text);
    QString text() const;
    void setParam(const QString& name, const QVariant& value);

    void execute();
    void open();
    bool isActive() const;

    int recordCount() const;
    void first();
    void next();
    bool eof() const;

    QVariant value(const QString& field) const;
    QString fieldText(const QString& field) const;
    bool isNull(const QString& field) const;
    double asDateTime(const QString& field) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace adrelo
