/*
 * Sets up a test book and a fixed list of named changes that tests can replay. UndoEngine opens
 * the book in program order: schema setup, then the connection, then a name-ordered contact
 * cursor, then the group list. Every change then goes through that engine's objects. fillUndoBook
 * must run first, because each change looks up contacts and groups it seeds by name: Ada, A.,
 * Friends and Work. stepKinds builds its list once and hands out the same instances on every call.
 * stepKind picks one entry by name and throws on an unknown one.
 */
#pragma once

// The changes a user makes to the book, one of each kind of undo step, made
// through the same core calls the windows make. The undo tests and the child
// process that is killed after a change share them.
#include "contacts/ContactDraft.h"
#include "contacts/ContactMerge.h"
#include "contacts/ContactSteps.h"
#include "contacts/GroupList.h"
#include "interchange/ContactImport.h"
#include "store/ContactFields.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace adrelo::test {

// The book open as the program opens it: connection, statement, contact
// cursor in name order, group list.
struct UndoEngine {
    // The group list reads through query, which is bound to db, so it is reloaded only after the
    // connection and the cursor are open.
    explicit UndoEngine(const QString& folder) {
        ContactSchema::startupSetup(db, query, table, folder);
        db.open();
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        groups.reload();
    }
    // Puts the cursor on the contact of that first name.
    TableCursor& on(const QString& firstname) {
        // Only first names are matched, so this relies on the seeded names (Ada, A., Bob) being
        // distinct; a missing one throws rather than leaving the cursor wherever it was.
        if (!table.locate(fieldName(Field::Firstname), firstname, false))
            throw std::runtime_error("no contact " + firstname.toStdString());
        return table;
    }
    // Moves the shared cursor as a side effect, so a later use of table starts from this contact's
    // row.
    qint64 idOf(const QString& firstname) {
        return on(firstname).value(fieldName(Field::Id)).toLongLong();
    }

    // Members are built in declaration order: query, table and groups each take an earlier member,
    // so reordering these lines would hand them an unbuilt object.
    Database db;
    Query query{db};
    TableCursor table{db};
    GroupList groups{query};
};

// name is the key stepKind matches after Latin-1 conversion; change runs against an engine already
// filled by fillUndoBook.
struct StepKind {
    const char* name;
    QString label; // as Undo names it
    std::function<void(UndoEngine&)> change;
};

// The book every kind starts from: Ada has every field filled.
inline void fillUndoBook(UndoEngine& e) {
    // Two groups, so that move, rename and delete group steps each have a target.
    e.groups.add(QStringLiteral("Friends"), false);
    e.groups.add(QStringLiteral("Work"), true);
    ContactDraft ada = ContactDraft::newContact(QStringLiteral("Friends"));
    // Each text field but the group gets "<column> of Ada", cut to the field's width when that
    // width is above zero; a width of 0 leaves the text whole.
    for (int i = 0; i < kTextFieldCount; ++i) {
        const Field f = Field(i);
        // Skipped so the group newContact set, Friends, is not overwritten with text.
        if (f == Field::CategorieName) continue;
        const int width = ContactFields::info(f).width;
        QString value =
            QStringLiteral("%1 of Ada").arg(QString::fromLatin1(ContactFields::info(f).column));
        if (width > 0) value.truncate(width);
        ada.setText(f, value);
    }
    // Set after the loop so the lookups by "Ada" find her; the apostrophe makes every label and
    // query quote a name.
    ada.setText(Field::Firstname, QStringLiteral("Ada"));
    ada.setText(Field::Lastname, QStringLiteral("O'Neil"));
    ada.setText(Field::PersonalEmail1, QStringLiteral("ada@example.org"));
    ada.setBirthday(QDate(1990, 12, 10));
    ada.write(e.table);
    // Same last name and an email differing only in case, so the Merge kind has a second contact
    // to merge Ada with.
    ContactDraft twin = ContactDraft::newContact(QStringLiteral("Work"));
    twin.setText(Field::Firstname, QStringLiteral("A."));
    twin.setText(Field::Lastname, QStringLiteral("O'Neil"));
    twin.setText(Field::PersonalEmail1, QStringLiteral("ADA@example.org"));
    twin.setText(Field::BusinessCompany, QStringLiteral("Analytical Engines"));
    twin.write(e.table);
    // No kind names Bob, so he stays as a contact untouched by any lookup.
    ContactDraft bob = ContactDraft::newContact(QStringLiteral("Work"));
    bob.setText(Field::Firstname, QStringLiteral("Bob"));
    bob.setText(Field::Lastname, QStringLiteral("Brown"));
    bob.write(e.table);
}

inline const QList<StepKind>& stepKinds() {
    // Built on first call only; the lambdas capture nothing, so one shared list serves every
    // engine.
    static const QList<StepKind> kinds{
        {"AddContact", QStringLiteral("Add 'Cy Dee'"),
         [](UndoEngine& e) {
             ContactDraft cy = ContactDraft::newContact(QStringLiteral("Work"));
             cy.setText(Field::Firstname, QStringLiteral("Cy"));
             cy.setText(Field::Lastname, QStringLiteral("Dee"));
             cy.write(e.table);
         }},
        {"EditContact", QStringLiteral("Edit 'Ada O'Neil'"),
         [](UndoEngine& e) {
             // Changes one value, empties a text and removes the birthday, so a single step covers
             // all three kinds of edit.
             ContactDraft ada = ContactDraft::of(e.on(QStringLiteral("Ada")));
             ada.setText(Field::PersonalEmail1, QStringLiteral("ada@new.example"));
             ada.setText(Field::Notes, QString());
             ada.setBirthday(std::nullopt);
             ada.write(e.table);
         }},
        {"DeleteContact", QStringLiteral("Delete 'Ada O'Neil'"),
         [](UndoEngine& e) { ContactSteps::remove(e.on(QStringLiteral("Ada"))); }},
        {"MoveContact", QStringLiteral("Move 'Ada O'Neil' to 'Work'"),
         [](UndoEngine& e) {
             ContactSteps::move(e.on(QStringLiteral("Ada")), QStringLiteral("Work"));
         }},
        {"NewGroup", QStringLiteral("New Group 'Family'"),
         [](UndoEngine& e) { e.groups.add(QStringLiteral("Family"), false); }},
        {"RenameGroup", QStringLiteral("Rename Group 'Friends' to 'Mates'"),
         [](UndoEngine& e) {
             e.groups.rename(e.groups.indexOf(QStringLiteral("Friends")), QStringLiteral("Mates"));
         }},
        {"DeleteGroup", QStringLiteral("Delete Group 'Work'"),
         [](UndoEngine& e) { e.groups.remove(e.groups.indexOf(QStringLiteral("Work"))); }},
        {"Import", QStringLiteral("Import 2 Contacts"),
         [](UndoEngine& e) {
             ImportPlan plan;
             // One new group, which each record names in CategorieName, for the two records added
             // below.
             plan.groups << ImportPlan::Group{QStringLiteral("Imported"), false, true, 2};
             for (const char* first : {"Dan", "Eve"}) {
                 ContactRecord r;
                 r[Field::Firstname] = QString::fromLatin1(first);
                 r[Field::CategorieName] = QStringLiteral("Imported");
                 plan.contacts << r;
             }
             // Written through the connection rather than the cursor, as the import path writes.
             ContactImport::write(e.db, plan);
         }},
        {"Merge", QStringLiteral("Merge 'Ada O'Neil'"),
         [](UndoEngine& e) {
             // Ada's id comes first. Both records are read, the default choices are applied, and
             // the merged result is written over the pair.
             const QList<qint64> ids{e.idOf(QStringLiteral("Ada")), e.idOf(QStringLiteral("A."))};
             const QList<MergeContact> set = ContactMerge::read(e.db, ids);
             ContactMerge::write(e.db, ids, ContactMerge::merged(set, ContactMerge::choices(set)));
         }},
    };
    return kinds;
}

// Linear search. An unknown name throws rather than running no change.
inline const StepKind& stepKind(const QString& name) {
    for (const StepKind& kind : stepKinds())
        if (QString::fromLatin1(kind.name) == name) return kind;
    throw std::runtime_error("no step kind " + name.toStdString());
}

} // namespace adrelo::test
