#include "GroupCommands.h"

#include "EditingHost.h"
#include "EditingRules.h"
#include "GroupDialog.h"
#include "contacts/ContactList.h"
#include "store/GroupStore.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnedDialog.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace adrelo {

void GroupCommands::newGroup(EditingHost& host) {
    GroupDialog& dialog = ownedDialog<GroupDialog>(host.hostWindow());
    dialog.EditGroupName->setMaxLength(GroupStore(host.statement()).nameWidth());
    dialog.ask(
        [&host](const QString& name, bool business) { return addGroup(host, name, business); });
}

bool GroupCommands::addGroup(EditingHost& host, const QString& name, bool business) {
    GroupStore groups(host.statement());
    if (groups.isTaken(name)) {
        MessageBoxes::warning(&host.hostWindow(), EditingRules::groupNameTakenMessage(name));
        return false;
    }
    groups.add(name, business);
    QTreeWidget& tree = host.groupTree();
    auto* node = new QTreeWidgetItem(GroupTree::node(tree, 0), QStringList(name));
    tree.setCurrentItem(node);
    host.contactList().chooseNode(node->text(0));
    GroupTree::setIcon(*node, host.groupIcons(),
                       business ? GroupTree::BusinessIcon : GroupTree::PersonalIcon);
    return true;
}

// The selected group node; none when nothing or only "All Contacts" is selected.
QTreeWidgetItem* GroupCommands::selectedGroupNode(EditingHost& host) {
    QTreeWidget& tree = host.groupTree();
    if (GroupTree::nodeCount(tree) < 2) return nullptr;
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (selected.isEmpty() || selected.first() == GroupTree::node(tree, 0)) return nullptr;
    return selected.first();
}

void GroupCommands::renameGroup(EditingHost& host) {
    QTreeWidgetItem* node = selectedGroupNode(host);
    if (!node) return;
    const QString oldName = node->text(0);
    GroupStore groups(host.statement());
    const std::optional<QString> answer =
        MessageBoxes::input(&host.hostWindow(), EditingRules::renameCaption(),
                            EditingRules::renamePrompt(), QString(), groups.nameWidth());
    if (!answer || answer->isEmpty()) return;
    const QString newName = *answer;
    if (groups.isTaken(newName, oldName)) {
        MessageBoxes::warning(&host.hostWindow(), EditingRules::groupNameTakenMessage(newName));
        return;
    }
    // The group and its contacts are renamed together or not at all.
    groups.rename(oldName, newName);
    node->setText(0, newName);

    // The current group follows its new name at once.
    host.contactList().renameGroup(oldName, newName);
}

void GroupCommands::deleteGroup(EditingHost& host) {
    QTreeWidgetItem* node = selectedGroupNode(host);
    if (!node) return;
    const QString name = node->text(0);
    // Deleting a group deletes its contacts: never without asking.
    GroupStore groups(host.statement());
    // "No" is the default: Enter alone must not delete a group and its contacts.
    if (!MessageBoxes::yesNo(&host.hostWindow(),
                             EditingRules::deleteGroupQuestion(name, groups.contactCount(name)),
                             MessageBoxes::DefaultNo))
        return;
    groups.remove(name);

    delete node;
    // The first remaining group takes the deleted one's place.
    QString next;
    QTreeWidget& tree = host.groupTree();
    if (GroupTree::nodeCount(tree) > 1) {
        QTreeWidgetItem* first = GroupTree::node(tree, 1);
        tree.setCurrentItem(first);
        next = first->text(0);
    }
    TableCursor& table = host.contactList().table();
    if (!table.isActive() && GroupTree::nodeCount(tree) > 1) table.open();
    host.contactList().replaceGroup(next);
}

} // namespace adrelo
