#pragma once

#include "store/ContactFields.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace adrelo {

class TableCursor;

// A contact as the editor works on it: its fields as they were loaded and as
// they are now. Nothing reaches the table until write(), which inserts or
// edits the record, sets only the fields that changed, and posts, in one
// step; dropping the draft leaves the table as it was.
class ContactDraft {
public:
    // A new contact, in `group`.
    static ContactDraft newContact(const QString& group);
    // The cursor's current contact.
    static ContactDraft of(const TableCursor& table);

    bool isNew() const { return m_new; }

    QString text(Field f) const;
    void setText(Field f, const QString& text);
    // Whether the field was stored null when the draft was loaded.
    bool wasNull(Field f) const;

    std::optional<QDate> birthday() const { return m_birthday; }
    void setBirthday(std::optional<QDate> date) { m_birthday = date; }

    // The one rule a contact must meet: a first or a last name. The message
    // that says so when it does not; none when it does.
    std::optional<QString> problem() const;
    static QString missingNameMessage();

    // Inserts the contact, or edits the cursor's current record when it is
    // still the one loaded, with the fields that changed, and posts. On any
    // failure the cursor's edit is cancelled and the error passes on.
    void write(TableCursor& table) const;
    // The name Undo gives the write: "Add 'Ada O'Neil'" or "Edit …".
    QString stepLabel() const;

private:
    bool changed(Field f) const;

    bool m_new = true;
    QString m_id;
    std::array<std::optional<QString>, kTextFieldCount> m_loaded{};
    std::array<std::optional<QString>, kTextFieldCount> m_now{};
    std::optional<double> m_loadedBirthday;
    std::optional<QDate> m_birthday;
};

} // namespace adrelo
