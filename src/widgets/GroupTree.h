#pragma once

#include "IconLibrary.h"

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;

namespace adrelo {

class GroupList;

// The group tree: the fixed root "All Contacts" and one node per group of the
// group list, in its order, with its business or personal icon. The nodes
// follow the list's announcements; their texts are only shown, never read.
class GroupTree : public QObject {
    Q_OBJECT
public:
    // The picture of each kind of node.
    static constexpr IconLibrary::Icon AllContactsIcon = IconLibrary::Icon::TwoPeople;
    static constexpr IconLibrary::Icon BusinessIcon = IconLibrary::Icon::PersonInSuit;
    static constexpr IconLibrary::Icon PersonalIcon = IconLibrary::Icon::Person;

    // Makes the root node and shows the list's groups under it.
    GroupTree(QTreeWidget& tree, const GroupList& groups, QObject* parent = nullptr);

    // Tree node number n: 0 is the root, k + 1 the node of group k.
    static QTreeWidgetItem* node(QTreeWidget& tree, int number);
    static int nodeCount(QTreeWidget& tree);
    static int nodeOfGroup(int index) { return index + 1; }
    // The group a node shows; -1 for the root.
    static int groupOfNode(int number) { return number - 1; }

    // The selected node's number; -1 when none is selected.
    int selectedNode() const;
    // Makes the node current, as the program's choice: no click follows.
    void setCurrentNode(int number);

    // The picture of a group: large in the tree, small in the move-to menus.
    static IconLibrary::Icon iconOf(bool business) {
        return business ? BusinessIcon : PersonalIcon;
    }
    // The picture a node was given.
    static IconLibrary::Icon picture(const QTreeWidgetItem& item);

private:
    static void setIcon(QTreeWidgetItem& item, IconLibrary::Icon picture);
    void insertNode(int index);
    void renameNode(int index);
    void removeNode(int index);
    void refill();

    QTreeWidget& m_tree;
    const GroupList& m_groups;
};

} // namespace adrelo
