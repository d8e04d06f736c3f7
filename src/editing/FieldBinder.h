#pragma once

#include "store/ContactFields.h"

#include <QList>
#include <QString>
#include <functional>

namespace adrelo {

class ContactDraft;

// Ties controls to fields of a contact draft, through a reader and a writer of
// the control's text, so it needs no widget code. load() fills the controls
// from the draft; store() writes back only the controls whose text changed
// since, so a field nobody touched is never rewritten (not even where the
// control shows it otherwise, as line breaks in notes).
class FieldBinder {
public:
    using Reader = std::function<QString()>;
    using Writer = std::function<void(const QString&)>;

    void bind(Field field, Reader read, Writer write);
    QList<Field> fields() const;

    void load(const ContactDraft& draft);
    void store(ContactDraft& draft) const;

private:
    struct Binding {
        Field field;
        Reader read;
        Writer write;
        QString loaded;
    };
    QList<Binding> m_bindings;
};

} // namespace adrelo
