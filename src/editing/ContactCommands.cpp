#include "ContactCommands.h"

#include "ContactEditor.h"
#include "EditingHost.h"
#include "EditingRules.h"
#include "contacts/ContactDraft.h"
#include "contacts/ContactList.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnedDialog.h"

#include <QTreeWidget>

namespace adrelo {

bool ContactCommands::hasCurrentContact(EditingHost& host) {
    const TableCursor& table = host.contactList().table();
    return table.isActive() && !table.isEmpty();
}

void ContactCommands::runEditor(EditingHost& host, ContactDraft draft) {
    ownedDialog<ContactEditor>(host.hostWindow())
        .edit(host.contactList(), std::move(draft), GroupTree::groupNames(host.groupTree()));
    host.contactList().commandDone();
}

void ContactCommands::newContact(EditingHost& host) {
    QTreeWidget& tree = host.groupTree();
    if (GroupTree::nodeCount(tree) < 2) {
        MessageBoxes::info(&host.hostWindow(), EditingRules::noGroupMessage());
        return;
    }
    if (GroupTree::node(tree, 0)->isSelected()) return;
    ContactList& list = host.contactList();
    if (list.activeGroup().isEmpty()) {
        // Selected by program: no filter is applied, the grid keeps its rows.
        QTreeWidgetItem* first = GroupTree::node(tree, 1);
        tree.setCurrentItem(first);
        list.adoptGroup(first->text(0));
    }
    if (!list.table().isActive()) list.table().open();
    runEditor(host, ContactDraft::newContact(list.activeGroup()));
}

// The editor shows the contact's own group, so the command leaves the tree
// and ActiveGroup alone: editing never moves a contact by itself.
void ContactCommands::editContact(EditingHost& host) {
    if (!hasCurrentContact(host)) return;
    runEditor(host, ContactDraft::of(host.contactList().table()));
}

void ContactCommands::deleteContact(EditingHost& host) {
    if (!hasCurrentContact(host)) return;
    TableCursor& table = host.contactList().table();
    const QString question =
        EditingRules::deleteContactQuestion(table.text(fieldName(Field::Firstname)));
    if (MessageBoxes::yesNo(&host.hostWindow(), question)) table.remove();
    host.contactList().commandDone();
}

} // namespace adrelo
