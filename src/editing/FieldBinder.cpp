/*
 * Binds fields to controls through reader and writer callbacks. On store it writes back only the
 * fields whose control text changed since load, so load must run before store.
 */
#include "FieldBinder.h"

#include "contacts/ContactDraft.h"

namespace adrelo {

void FieldBinder::bind(Field field, Reader read, Writer write) {
    m_bindings.append({field, std::move(read), std::move(write), QString()});
}

QList<Field> FieldBinder::fields() const {
    QList<Field> out;
    for (const Binding& binding : m_bindings)
        out << binding.field;
    return out;
}

void FieldBinder::load(const ContactDraft& draft) {
    for (Binding& binding : m_bindings) {
        binding.write(draft.text(binding.field));
        // What the control really shows, which may differ from the field's text.
        binding.loaded = binding.read();
    }
}

void FieldBinder::store(ContactDraft& draft) const {
    for (const Binding& binding : m_bindings) {
        const QString text = binding.read();
        // The text is compared with what was read back after load, not with the draft's text.
        if (text != binding.loaded) draft.setText(binding.field, text);
    }
}

} // namespace adrelo
