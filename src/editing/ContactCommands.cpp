#include "ContactCommands.h"

#include "ContactEditor.h"
#include "EditingHost.h"
#include "EditingRules.h"
#include "contacts/ContactDraft.h"
#include "contacts/ContactList.h"
#include "contacts/ContactSteps.h"
#include "contacts/GroupList.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnedDialog.h"

namespace adrelo {

bool ContactCommands::hasCurrentContact(EditingHost& host) {
    const TableCursor& table = host.contactList().table();
    return table.isActive() && !table.isEmpty();
}

void ContactCommands::runEditor(EditingHost& host, ContactDraft draft) {
    ownedDialog<ContactEditor>(host.hostWindow())
        .edit(host.contactList(), std::move(draft), host.groupList().names());
    host.contactList().commandDone();
}

void ContactCommands::newContact(EditingHost& host) {
    const GroupList& groups = host.groupList();
    if (groups.count() == 0) {
        MessageBoxes::info(&host.hostWindow(), EditingRules::noGroupMessage());
        return;
    }
    if (host.selectedGroupNode() == 0) return;
    ContactList& list = host.contactList();
    if (list.activeGroup().isEmpty()) {
        // Selected by program: no filter is applied, the grid keeps its rows.
        host.setCurrentGroupNode(GroupTree::nodeOfGroup(0));
        list.adoptGroup(groups.at(0).name);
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
    // No is the default: Enter alone must not delete a contact.
    if (MessageBoxes::yesNo(&host.hostWindow(), question, MessageBoxes::DefaultNo))
        ContactSteps::remove(table);
    host.contactList().commandDone();
}

} // namespace adrelo
