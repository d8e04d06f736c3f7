#include "ContactDraft.h"

#include "ContactSteps.h"

#include "store/DateValue.h"
#include "store/DbError.h"
#include "store/TableCursor.h"
#include "store/UndoJournal.h"

namespace adrelo {

ContactDraft ContactDraft::newContact(const QString& group) {
    ContactDraft draft;
    draft.setText(Field::CategorieName, group);
    return draft;
}

ContactDraft ContactDraft::of(const TableCursor& table) {
    ContactDraft draft;
    draft.m_new = false;
    draft.m_id = table.text(fieldName(Field::Id));
    for (int i = 0; i < kTextFieldCount; ++i) {
        const QString& name = fieldName(Field(i));
        if (table.fieldIndex(name) >= 0 && !table.isNull(name))
            draft.m_loaded[size_t(i)] = table.text(name);
    }
    draft.m_now = draft.m_loaded;
    const QString& birthday = fieldName(Field::Birthday);
    if (!table.isNull(birthday)) {
        draft.m_loadedBirthday = table.asDateTime(birthday);
        draft.m_birthday = DateValue::toDate(*draft.m_loadedBirthday);
    }
    return draft;
}

QString ContactDraft::text(Field f) const {
    return m_now[size_t(f)].value_or(QString());
}

void ContactDraft::setText(Field f, const QString& typed) {
    // Blanks around a value are dropped as import drops them, so that the
    // contact read back from an export is this one.
    const QString text = ContactFields::trimsOuterBlanks(f) ? typed.trimmed() : typed;
    // Text left empty in a field that was null stays null.
    if (text.isEmpty() && !m_loaded[size_t(f)])
        m_now[size_t(f)].reset();
    else
        m_now[size_t(f)] = text;
}

bool ContactDraft::wasNull(Field f) const {
    return !m_loaded[size_t(f)];
}

QString ContactDraft::missingNameMessage() {
    return QStringLiteral("Enter at least First name or Last Name");
}

std::optional<QString> ContactDraft::problem() const {
    if (text(Field::Firstname).isEmpty() && text(Field::Lastname).isEmpty())
        return missingNameMessage();
    return std::nullopt;
}

bool ContactDraft::changed(Field f) const {
    return m_now[size_t(f)] != m_loaded[size_t(f)];
}

QString ContactDraft::stepLabel() const {
    return (m_new ? QStringLiteral("Add %1") : QStringLiteral("Edit %1"))
        .arg(UndoJournal::quoted(
            ContactSteps::nameOf(text(Field::Firstname), text(Field::Lastname))));
}

void ContactDraft::write(TableCursor& table) const {
    const UndoJournal::Step step(table.database(), stepLabel());
    if (m_new) {
        table.insert();
    } else {
        // The editor is modal, so the cursor is still on the contact; should
        // it not be, nothing is written over another one.
        if (table.isEmpty() || table.text(fieldName(Field::Id)) != m_id)
            throw DbError(QStringLiteral("The contact being edited is no longer current."));
        table.edit();
    }
    try {
        for (int i = 0; i < kTextFieldCount; ++i) {
            if (!changed(Field(i))) continue;
            const QString& name = fieldName(Field(i));
            if (const auto& value = m_now[size_t(i)])
                table.setValue(name, *value);
            else
                table.clearField(name);
        }
        const QString& birthday = fieldName(Field::Birthday);
        const std::optional<QDate> loadedDay =
            m_loadedBirthday ? std::optional(DateValue::toDate(*m_loadedBirthday)) : std::nullopt;
        // The same day keeps what was stored, a time of day included.
        if (m_birthday != loadedDay) {
            if (m_birthday)
                table.setValue(birthday, *m_birthday);
            else
                table.clearField(birthday);
        }
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

} // namespace adrelo
