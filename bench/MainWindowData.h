#pragma once

#include "contacts/ContactList.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace adrelo::bench {

// The data side of the main window, without a window: the connection, the
// statement object and the two cursors, built by the steps of the program's
// start-up in their order (set-up, tree fill, contact cursor, grid columns),
// and the handlers that a group choice and a search keystroke run.
class MainWindowData : private ContactListView {
public:
    static constexpr int kScreenRows = 30;
    static QString allContacts() { return ContactList::allContactsText(); }

    explicit MainWindowData(const QString& dataFolder);

    // The tree handler for a node's text.
    void chooseNode(const QString& node);
    // The search box's change handler for its new text.
    void typeSearch(const QString& text);

    // The editor's Save on the current contact: one field changed, posted.
    void saveContact(const QString& field, const QString& value);
    // The same save recorded as an undo step, as the editor's Save records it.
    void saveContactAsStep(const QString& field, const QString& value);

    Database& database() { return m_db; }

    // What the grid paints: the first screenful of rows in every visible
    // column, read as text. Returns the characters read.
    qsizetype readFirstScreen() const;
    // The card of the current row, as the pane would show it. Returns its length.
    qsizetype composeCard() const;

    int recordCount() const { return m_table.recordCount(); }
    const QStringList& groups() const { return m_groups; }
    const QString& activeGroup() const { return m_list.activeGroup(); }

private:
    void fillTree();
    void openContacts();
    void loadGridColumns();

    // The window's side of the list: the box, the status bar and the card
    // are not measured here.
    void emptySearchBox() override {}
    void showStatus(const QString&) override {}
    void refreshCard() override {}

    Database m_db;
    Query m_query;
    TableCursor m_table;
    TableCursor m_table2;
    ContactList m_list{m_table, *this};
    QStringList m_groups;
    QList<bool> m_business;
    QList<int> m_columns; // field positions of the visible grid columns
};

} // namespace adrelo::bench
