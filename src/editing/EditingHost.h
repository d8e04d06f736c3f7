#pragma once

class QString;
class QWidget;

namespace adrelo {

class ContactList;
class GroupList;

// What the contact and group commands need of the window they serve.
class EditingHost {
public:
    virtual ~EditingHost() = default;

    // `Table` and `ActiveGroup`; the status text and the card follow it.
    virtual ContactList& contactList() = 0;
    // The groups; the tree and the rest of the window follow their changes.
    virtual GroupList& groupList() = 0;
    // The tree's selected node, numbered as GroupTree numbers them (0: "All
    // Contacts", k + 1: group k); -1 when none is selected.
    virtual int selectedGroupNode() const = 0;
    // Makes a tree node current without choosing its group.
    virtual void setCurrentGroupNode(int node) = 0;
    // Parent of the boxes and owner of the dialogs.
    virtual QWidget& hostWindow() = 0;
    // Says for a few seconds that a command has done what leaves no other sign.
    virtual void announce(const QString& text) = 0;
};

} // namespace adrelo
