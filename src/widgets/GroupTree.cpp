#include "GroupTree.h"

#include "contacts/ContactList.h"
#include "store/TableCursor.h"

#include <QTreeWidget>

namespace adrelo {

namespace {
const QString kCategories = QStringLiteral("_categories");
}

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

void GroupTree::fill(QTreeWidget& tree, TableCursor& table, TableCursor& table2,
                     const QList<QIcon>& icons) {
    QTreeWidgetItem* root = node(tree, 0);
    if (!root) root = addRoot(tree, icons);

    table.setTableName(kCategories);
    table.close();
    table.setTableName(kCategories);
    table.open();
    table.first();
    const int count = table.recordCount();
    for (int i = 0; i < count; ++i) {
        new QTreeWidgetItem(root, QStringList(table.text(1)));
        table.next();
    }

    const int nodes = nodeCount(tree);
    for (int p = 1; p < nodes; ++p) {
        QTreeWidgetItem* item = node(tree, p);
        table2.setTableName(kCategories);
        table2.open();
        table2.locate(QStringLiteral("Name"), item->text(0), true);
        const bool business = table2.asBoolean(QStringLiteral("Business"));
        setIcon(*item, icons, business ? BusinessIcon : PersonalIcon);
        table2.close();
    }
    tree.expandAll();
}

} // namespace adrelo
