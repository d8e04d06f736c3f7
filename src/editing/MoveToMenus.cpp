#include "MoveToMenus.h"

#include "EditingHost.h"
#include "contacts/ContactList.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/GuardedConnect.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace adrelo {

namespace {
// Menu icon of a group: its tree icon's number plus this offset.
constexpr int kMenuIconOffset = 20;
} // namespace

void MoveToMenus::rebuild(EditingHost& host) {
    TableCursor& table = host.contactList().table();
    const bool hasContact = table.isActive() && !table.isEmpty();
    const bool nameless = !hasContact || (table.text(fieldName(Field::Firstname)).isEmpty() &&
                                          table.text(fieldName(Field::Lastname)).isEmpty());
    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        if (QMenu* menu = host.hostWindow().findChild<QMenu*>(QString::fromLatin1(name)))
            refill(host, *menu, nameless);
    }
}

void MoveToMenus::refill(EditingHost& host, QMenu& menu, bool empty) {
    menu.clear();
    if (empty) return;
    const int groups = GroupTree::nodeCount(host.groupTree()) - 1;
    for (int i = 0; i < groups; ++i) {
        auto* item = new QAction(&menu);
        NewMenu(host, *item, i);
        menu.addAction(item);
    }
}

void MoveToMenus::NewMenu(EditingHost& host, QAction& item, int counter) {
    QTreeWidgetItem* node = GroupTree::node(host.groupTree(), counter + 1);
    if (!node) return;
    item.setObjectName(QStringLiteral("NewMenu"));
    // A '&' in a group name is text, not an access key.
    item.setText(QString(node->text(0)).replace(u'&', QStringLiteral("&&")));
    item.setData(node->parent() ? node->parent()->indexOfChild(node) : 0);
    item.setIcon(host.menuIcons().value(GroupTree::imageIndex(*node) + kMenuIconOffset));
    connectGuarded(&item, &QAction::triggered, &host.hostWindow(),
                   [&host, &item] { NewMenuClick(host, item); });
}

void MoveToMenus::NewMenuClick(EditingHost& host, const QAction& item) {
    TableCursor& table = host.contactList().table();
    QTreeWidgetItem* node = GroupTree::node(host.groupTree(), item.data().toInt() + 1);
    if (!node || !table.isActive() || table.isEmpty()) return;
    table.edit();
    try {
        table.setValue(fieldName(Field::CategorieName), node->text(0));
        table.post();
    } catch (...) {
        // A refused move leaves no half-made edit for the next command to post.
        table.cancel();
        throw;
    }
    host.contactList().commandDone();
}

} // namespace adrelo
