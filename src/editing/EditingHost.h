#pragma once

#include <QIcon>
#include <QList>

class QTreeWidget;
class QWidget;

namespace adrelo {

class ContactList;
class Query;

// What the contact and group commands need of the window they serve.
class EditingHost {
public:
    virtual ~EditingHost() = default;

    // `Table` and `ActiveGroup`; the status text and the card follow it.
    virtual ContactList& contactList() = 0;
    // `Query`: the statement object the group statements go through.
    virtual Query& statement() = 0;
    // `Tree`: "All Contacts" and a node per group, kept in step by hand.
    virtual QTreeWidget& groupTree() = 0;
    // `ImageList2`, the tree's icons, and `ImageList1`, the menus'.
    virtual const QList<QIcon>& groupIcons() const = 0;
    virtual const QList<QIcon>& menuIcons() const = 0;
    // Parent of the boxes and owner of the dialogs.
    virtual QWidget& hostWindow() = 0;
};

} // namespace adrelo
