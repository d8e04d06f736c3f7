#pragma once

#include <QList>
#include <QString>

namespace adrelo {

enum class FieldType { Integer, Float, Text, Memo, DateTime, Boolean, Other };

struct FieldInfo {
    QString name;
    QString declaredType;
    FieldType type = FieldType::Other;
    int width = 0; // most characters of a text field; 0: no limit
    bool primaryKey = false;
};

struct IndexColumn {
    int field = -1;
    bool nocase = false;
    bool descending = false;
};

struct IndexInfo {
    QString name;
    QList<IndexColumn> columns;
};

// What the engine knows of one table: fields in table order and indexes.
struct TableInfo {
    QString name;
    bool exists = false;
    QList<FieldInfo> fields;
    QList<IndexInfo> indexes;

    // Field names match without regard to letter case.
    int fieldIndex(const QString& field) const {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    int indexNumber(const QString& index) const {
        for (int i = 0; i < indexes.size(); ++i)
            if (indexes[i].name.compare(index, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

} // namespace adrelo
