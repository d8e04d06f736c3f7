#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

#include "store/GroupStore.h"

namespace adrelo {

// The group tree's content: the fixed root "All Contacts" and one child per
// row of _categories, with its business or personal icon.
class GroupTree {
public:
    // Positions in the tree's icon list.
    enum Icon { AllContactsIcon = 0, BusinessIcon = 2, PersonalIcon = 3 };

    // Makes the root node; called once when the tree is built.
    static QTreeWidgetItem* addRoot(QTreeWidget& tree, const QList<QIcon>& icons);

    // Appends a node per group under the root, in order, gives each its
    // business or personal icon and expands the tree.
    static void fill(QTreeWidget& tree, const QList<GroupRow>& groups, const QList<QIcon>& icons);

    // Tree node number n: 0 is the root, k + 1 the root's child at position k.
    static QTreeWidgetItem* node(QTreeWidget& tree, int number);
    static int nodeCount(QTreeWidget& tree);
    // The texts of the group nodes, 1 to the last.
    static QStringList groupNames(QTreeWidget& tree);

    // Gives a node the icon at the index of the tree's icon list and records
    // the index, which the move-to menus offset into the menu icons.
    static void setIcon(QTreeWidgetItem& item, const QList<QIcon>& icons, int index);
    static int imageIndex(const QTreeWidgetItem& item);
};

} // namespace adrelo
