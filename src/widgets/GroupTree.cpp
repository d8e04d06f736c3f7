#include "GroupTree.h"

#include "contacts/ContactList.h"

#include <QTreeWidget>

namespace adrelo {

QTreeWidgetItem* GroupTree::addRoot(QTreeWidget& tree, const QList<QIcon>& icons) {
    auto* root = new QTreeWidgetItem(&tree, QStringList(ContactList::allContactsText()));
    setIcon(*root, icons, AllContactsIcon);
    return root;
}

void GroupTree::setIcon(QTreeWidgetItem& item, const QList<QIcon>& icons, int index) {
    item.setIcon(0, icons.value(index));
    item.setData(0, Qt::UserRole, index);
}

int GroupTree::imageIndex(const QTreeWidgetItem& item) {
    return item.data(0, Qt::UserRole).toInt();
}

QTreeWidgetItem* GroupTree::node(QTreeWidget& tree, int number) {
    QTreeWidgetItem* root = tree.topLevelItem(0);
    if (!root || number < 0) return nullptr;
    return number == 0 ? root : root->child(number - 1);
}

int GroupTree::nodeCount(QTreeWidget& tree) {
    QTreeWidgetItem* root = tree.topLevelItem(0);
    return root ? 1 + root->childCount() : 0;
}

QStringList GroupTree::groupNames(QTreeWidget& tree) {
    QStringList names;
    for (int n = 1; n < nodeCount(tree); ++n)
        names << node(tree, n)->text(0);
    return names;
}

void GroupTree::fill(QTreeWidget& tree, const QList<GroupRow>& groups, const QList<QIcon>& icons) {
    QTreeWidgetItem* root = node(tree, 0);
    if (!root) root = addRoot(tree, icons);
    for (const GroupRow& group : groups) {
        auto* item = new QTreeWidgetItem(root, QStringList(group.name));
        setIcon(*item, icons, group.business ? BusinessIcon : PersonalIcon);
    }
    tree.expandAll();
}

} // namespace adrelo
