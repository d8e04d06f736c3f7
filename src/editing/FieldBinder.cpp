#include "FieldBinder.h"

#include "store/TableCursor.h"

namespace adrelo {

void FieldBinder::bind(const QString& field, Reader read, Writer write) {
    m_bindings.append({field, std::move(read), std::move(write), QString()});
}

QStringList FieldBinder::fields() const {
    QStringList names;
    for (const Binding& binding : m_bindings)
        names << binding.field;
    return names;
}

void FieldBinder::load(const TableCursor& cursor) {
    for (Binding& binding : m_bindings) {
        const QString text =
            cursor.fieldIndex(binding.field) < 0 ? QString() : cursor.text(binding.field);
        binding.write(text);
        // What the control really shows, which may differ from the field's text.
        binding.loaded = binding.read();
    }
}

void FieldBinder::store(TableCursor& cursor) const {
    for (const Binding& binding : m_bindings) {
        const QString text = binding.read();
        if (text != binding.loaded) cursor.setValue(binding.field, text);
    }
}

} // namespace adrelo
