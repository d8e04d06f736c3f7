#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace adrelo {

class TableCursor;

// The group tree's content: the fixed root "All Contacts" and one child per
// row of _categories, with its business or personal icon.
class GroupTree {
public:
    // Positions in the tree's icon list.
    enum Icon { AllContactsIcon = 0, BusinessIcon = 2, PersonalIcon = 3 };

    // Makes the root node; called once when the tree is built.
    static QTreeWidgetItem* addRoot(QTreeWidget& tree, const QList<QIcon>& icons);

    // Appends the groups of _categories under the root in natural order, gives
    // each its icon and expands the tree. The icon comes from the first group
    // whose name begins with the node's text, so a business "Workshop" stored
    // before "Work" makes "Work" a business node too.
    static void fill(QTreeWidget& tree, TableCursor& table, TableCursor& table2,
                     const QList<QIcon>& icons);

    // Tree node number n: 0 is the root, k + 1 the root's child at position k.
    static QTreeWidgetItem* node(QTreeWidget& tree, int number);
    static int nodeCount(QTreeWidget& tree);

    // Gives a node the icon at the index of the tree's icon list and records
    // the index, which the move-to menus offset into the menu icons.
    static void setIcon(QTreeWidgetItem& item, const QList<QIcon>& icons, int index);
    static int imageIndex(const QTreeWidgetItem& item);
};

} // namespace adrelo
