#pragma once

#include <QIcon>
#include <QList>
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
    // Positions in the tree's icon list.
    enum Icon { AllContactsIcon = 0, BusinessIcon = 2, PersonalIcon = 3 };

    // Makes the root node and shows the list's groups under it.
    GroupTree(QTreeWidget& tree, const GroupList& groups, const QList<QIcon>& icons,
              QObject* parent = nullptr);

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

    // The icon index of a group, which the move-to menus offset into theirs.
    static int iconOf(bool business) { return business ? BusinessIcon : PersonalIcon; }
    // The icon index a node was given.
    static int imageIndex(const QTreeWidgetItem& item);

private:
    void setIcon(QTreeWidgetItem& item, int index) const;
    void insertNode(int index);
    void renameNode(int index);
    void removeNode(int index);
    void refill();

    QTreeWidget& m_tree;
    const GroupList& m_groups;
    const QList<QIcon>& m_icons;
};

} // namespace adrelo
