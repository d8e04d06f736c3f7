#include "GroupCommands.h"

#include "EditingRules.h"
#include "TFormNewGroup.h"
#include "app/TFormMain.h"
#include "contacts/ContactList.h"
#include "store/GroupStore.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace adrelo {

TFormNewGroup& GroupCommands::dialog(TFormMain& form) {
    auto* found = form.findChild<TFormNewGroup*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new TFormNewGroup(&form);
}

void GroupCommands::newGroup(TFormMain& form) {
    dialog(form).exec();
}

void GroupCommands::addGroup(TFormMain& form, const QString& name, bool business) {
    GroupStore(*form.Query).add(name, business);
    QTreeWidgetItem* root = GroupTree::node(*form.Tree, 0);
    auto* node = new QTreeWidgetItem(root, QStringList(name));
    form.Tree->setCurrentItem(node);
    form.contactList().chooseNode(node->text(0));
    GroupTree::setIcon(*node, form.ImageList2,
                       business ? GroupTree::BusinessIcon : GroupTree::PersonalIcon);
}

// The selected group node; none when nothing or only "All Contacts" is selected.
QTreeWidgetItem* GroupCommands::selectedGroupNode(TFormMain& form) {
    QTreeWidget& tree = *form.Tree;
    if (GroupTree::nodeCount(tree) < 2) return nullptr;
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (selected.isEmpty() || selected.first() == GroupTree::node(tree, 0)) return nullptr;
    return selected.first();
}

void GroupCommands::renameGroup(TFormMain& form) {
    QTreeWidgetItem* node = selectedGroupNode(form);
    if (!node) return;
    const QString oldName = node->text(0);
    const std::optional<QString> answer =
        MessageBoxes::input(&form, EditingRules::renameCaption(), EditingRules::renamePrompt());
    if (!answer || answer->isEmpty()) return;
    const QString newName = *answer;
    // The group and its contacts are renamed together or not at all.
    GroupStore(*form.Query).rename(oldName, newName);
    node->setText(0, newName);

    // The current group follows its new name at once.
    form.contactList().renameGroup(oldName, newName);
}

void GroupCommands::deleteGroup(TFormMain& form) {
    QTreeWidgetItem* node = selectedGroupNode(form);
    if (!node) return;
    const QString name = node->text(0);
    // Deleting a group deletes its contacts: never without asking.
    GroupStore groups(*form.Query);
    if (!MessageBoxes::yesNo(&form,
                             EditingRules::deleteGroupQuestion(name, groups.contactCount(name))))
        return;
    groups.remove(name);

    delete node;
    // The first remaining group takes the deleted one's place.
    QString next;
    QTreeWidget& tree = *form.Tree;
    if (GroupTree::nodeCount(tree) > 1) {
        QTreeWidgetItem* first = GroupTree::node(tree, 1);
        tree.setCurrentItem(first);
        next = first->text(0);
    }
    TableCursor& table = form.contactList().table();
    if (!table.isActive() && GroupTree::nodeCount(tree) > 1) table.open();
    form.contactList().replaceGroup(next);
}

} // namespace adrelo
