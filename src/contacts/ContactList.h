#pragma once

#include <QString>

namespace adrelo {

class TableCursor;

// What the contact list tells the window that shows it.
class ContactListView {
public:
    virtual ~ContactListView() = default;
    // The search box shows no text, without running a search for it.
    virtual void emptySearchBox() = 0;
    virtual void showStatus(const QString& text) = 0;
    // Rebuilds the card of the current contact.
    virtual void refreshCard() = 0;
};

// The contact list as the main window shows it, and the one owner of its
// state: the current group (`ActiveGroup`) and the search text go in; the
// contact cursor's filter, the status text and the card's refresh come out.
// The filter is always none, the group, the search, or the group And the
// search, set ignoring case in ParNom order; nothing else filters the cursor.
class ContactList {
public:
    ContactList(TableCursor& table, ContactListView& view);

    // `Table`: the contact cursor the grid shows.
    TableCursor& table() const { return m_table; }
    // A typed search narrows the list.
    bool isSearching() const { return m_searching && !m_searchText.isEmpty(); }
    // Empty: no group is current and every contact is listed.
    const QString& activeGroup() const { return m_activeGroup; }
    // The tree's root node, which lists every contact.
    static QString allContactsText() { return QStringLiteral("All Contacts"); }
    // "Group: <group>", the status text a command leaves.
    static QString groupStatus(const QString& group);

    // A tree node was chosen: its group, or every contact for the root; the
    // search is emptied and the status gives the node and the count.
    void chooseNode(const QString& nodeText);
    // The search box's text: the current group's contacts that contain it.
    // Also an empty text filters, leaving out contacts with no searched field.
    void search(const QString& text);
    // The search ends: the current group, or every contact, again.
    void clearSearch();
    // The group becomes current without re-filtering: the list keeps its rows.
    void adoptGroup(const QString& group);
    // A group was renamed: a current group follows at once, keeping the search.
    void renameGroup(const QString& from, const QString& to);
    // The current group is gone: `group` takes its place (empty: every
    // contact) with the search emptied; the status names it when there is one.
    void replaceGroup(const QString& group);
    // Whether searches ignore accents as well as case ("nunez" finds
    // "Nuñez", "ss" finds "ß"); a search under way is run again at once.
    void setIgnoreAccents(bool on);
    bool ignoresAccents() const { return m_ignoreAccents; }
    // The end of a contact or group command: the status names the current
    // group and the card is rebuilt.
    void commandDone();

private:
    // The filter text the state stands for; empty: none.
    QString filterText() const;
    void apply();
    void emptySearch();

    TableCursor& m_table;
    ContactListView& m_view;
    QString m_activeGroup;
    QString m_searchText;
    bool m_searching = false;
    bool m_ignoreAccents = false;
};

} // namespace adrelo
