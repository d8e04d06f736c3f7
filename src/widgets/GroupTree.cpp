/*
 * Mirrors a GroupList in a QTreeWidget: one root item, then one child per group at the group's
 * index, so group k is node k + 1. The constructor builds the root and fills it. After that the
 * list's signals insert, rename, remove or rebuild children at the index they announce. Each item
 * keeps its icon enum in Qt::UserRole so that picture() can read it back.
 */
#include "GroupTree.h"

#include "contacts/ContactList.h"
#include "contacts/GroupList.h"

#include <QTreeWidget>

namespace adrelo {

GroupTree::GroupTree(QTreeWidget& tree, const GroupList& groups, QObject* parent)
    : QObject(parent), m_tree(tree), m_groups(groups) {
    // The root must exist first, because refill and insertNode reach it through node(tree, 0).
    auto* root = new QTreeWidgetItem(&m_tree, QStringList(ContactList::allContactsText()));
    setIcon(*root, AllContactsIcon);
    refill();
    connect(&groups, &GroupList::groupAdded, this, &GroupTree::insertNode);
    connect(&groups, &GroupList::groupRenamed, this, &GroupTree::renameNode);
    connect(&groups, &GroupList::groupRemoved, this, &GroupTree::removeNode);
    connect(&groups, &GroupList::reset, this, &GroupTree::refill);
}

void GroupTree::setIcon(QTreeWidgetItem& item, IconLibrary::Icon picture) {
    item.setIcon(0, IconLibrary::largeIcon(picture));
    item.setData(0, Qt::UserRole, QVariant::fromValue(picture));
}

IconLibrary::Icon GroupTree::picture(const QTreeWidgetItem& item) {
    return item.data(0, Qt::UserRole).value<IconLibrary::Icon>();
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

int GroupTree::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = m_tree.selectedItems();
    if (selected.isEmpty()) return -1;
    QTreeWidgetItem* root = node(m_tree, 0);
    // Items are either the root or its children. The child at index 2 is group 2, which is node 3.
    return selected.first() == root ? 0 : nodeOfGroup(root->indexOfChild(selected.first()));
}

void GroupTree::setCurrentNode(int number) {
    if (QTreeWidgetItem* item = node(m_tree, number)) m_tree.setCurrentItem(item);
}

void GroupTree::insertNode(int index) {
    const GroupRow& group = m_groups.at(index);
    auto* item = new QTreeWidgetItem(QStringList(group.name));
    setIcon(*item, iconOf(group.business));
    // Inserted at the list index itself, so the children keep the list's order.
    node(m_tree, 0)->insertChild(index, item);
}

void GroupTree::renameNode(int index) {
    if (QTreeWidgetItem* item = node(m_tree, nodeOfGroup(index)))
        item->setText(0, m_groups.at(index).name);
}

void GroupTree::removeNode(int index) {
    // Deleting an item takes it out of its parent. A missing node gives nullptr, and deleting that
    // does nothing.
    delete node(m_tree, nodeOfGroup(index));
}

void GroupTree::refill() {
    QTreeWidgetItem* root = node(m_tree, 0);
    // takeChildren detaches the old items before they are deleted, and the root stays.
    qDeleteAll(root->takeChildren());
    for (int index = 0; index < m_groups.count(); ++index)
        insertNode(index);
    m_tree.expandAll();
}

} // namespace adrelo
