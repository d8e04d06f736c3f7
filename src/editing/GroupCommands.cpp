#include "GroupCommands.h"

#include "EditingHost.h"
#include "EditingRules.h"
#include "GroupDialog.h"
#include "contacts/ContactList.h"
#include "contacts/GroupList.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnedDialog.h"

#include <QLineEdit>

namespace adrelo {

void GroupCommands::newGroup(EditingHost& host) {
    GroupDialog& dialog = ownedDialog<GroupDialog>(host.hostWindow());
    dialog.EditGroupName->setMaxLength(host.groupList().nameWidth());
    dialog.ask(
        [&host](const QString& name, bool business) { return addGroup(host, name, business); });
}

// Blanks alone are no name: the dialog stays open without a word, as for none.
bool GroupCommands::addGroup(EditingHost& host, const QString& name, bool business) {
    GroupList& groups = host.groupList();
    switch (groups.add(name, business)) {
    case GroupList::Outcome::NameEmpty:
        return false;
    case GroupList::Outcome::NameTaken:
        MessageBoxes::warning(&host.hostWindow(), EditingRules::groupNameTakenMessage(name));
        return false;
    case GroupList::Outcome::Done:
        break;
    }
    const int added = groups.count() - 1;
    host.setCurrentGroupNode(GroupTree::nodeOfGroup(added));
    host.contactList().chooseNode(groups.at(added).name);
    return true;
}

int GroupCommands::selectedGroup(EditingHost& host) {
    return GroupTree::groupOfNode(host.selectedGroupNode());
}

void GroupCommands::renameGroup(EditingHost& host) {
    const int group = selectedGroup(host);
    if (group < 0) return;
    GroupList& groups = host.groupList();
    const std::optional<QString> answer = MessageBoxes::input(
        &host.hostWindow(), EditingRules::renameCaption(), EditingRules::renamePrompt(),
        groups.at(group).name, groups.nameWidth());
    if (!answer || answer->isEmpty()) return;
    // The group and its contacts are renamed together or not at all.
    if (groups.rename(group, *answer) == GroupList::Outcome::NameTaken)
        MessageBoxes::warning(&host.hostWindow(), EditingRules::groupNameTakenMessage(*answer));
}

void GroupCommands::deleteGroup(EditingHost& host) {
    const int group = selectedGroup(host);
    if (group < 0) return;
    GroupList& groups = host.groupList();
    // Deleting a group deletes its contacts: never without asking.
    // "No" is the default: Enter alone must not delete a group and its contacts.
    if (!MessageBoxes::yesNo(
            &host.hostWindow(),
            EditingRules::deleteGroupQuestion(groups.at(group).name, groups.contactCount(group)),
            MessageBoxes::DefaultNo))
        return;
    groups.remove(group);
}

} // namespace adrelo
