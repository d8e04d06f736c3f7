#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace adrelo {

class TableCursor;

// Ties controls to fields of a cursor's current record by name, through a
// reader and a writer of the control's text, so it needs no widget code.
// load() fills the controls from the record; store() writes back only the
// controls whose text changed since, so a field nobody touched is never
// rewritten.
class FieldBinder {
public:
    using Reader = std::function<QString()>;
    using Writer = std::function<void(const QString&)>;

    void bind(const QString& field, Reader read, Writer write);
    QStringList fields() const;

    void load(const TableCursor& cursor);
    void store(TableCursor& cursor) const;

private:
    struct Binding {
        QString field;
        Reader read;
        Writer write;
        QString loaded;
    };
    QList<Binding> m_bindings;
};

} // namespace adrelo
