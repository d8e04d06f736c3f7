#include "MoveToMenus.h"

#include "EditingRules.h"
#include "app/GroupTree.h"
#include "app/TFormMain.h"
#include "store/TableCursor.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace adrelo {

namespace {
// Menu icon of a group: its tree icon's number plus this offset.
constexpr int kMenuIconOffset = 20;
} // namespace

void MoveToMenus::rebuild(TFormMain& form) {
    TableCursor& table = *form.Table;
    const bool hasContact = table.isActive() && !table.isEmpty();
    const bool nameless = !hasContact || (table.text(QStringLiteral("Firstname")).isEmpty() &&
                                          table.text(QStringLiteral("Lastname")).isEmpty());
    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        if (QMenu* menu = form.findChild<QMenu*>(QString::fromLatin1(name)))
            refill(form, *menu, nameless);
    }
}

void MoveToMenus::refill(TFormMain& form, QMenu& menu, bool empty) {
    menu.clear();
    if (empty) return;
    const int groups = GroupTree::nodeCount(*form.Tree) - 1;
    for (int i = 0; i < groups; ++i) {
        auto* item = new QAction(&menu);
        NewMenu(form, *item, i);
        menu.addAction(item);
    }
}

void MoveToMenus::NewMenu(TFormMain& form, QAction& item, int counter) {
    QTreeWidgetItem* node = GroupTree::node(*form.Tree, counter + 1);
    if (!node) return;
    item.setObjectName(QStringLiteral("NewMenu"));
    // A '&' in a group name is text, not an access key.
    item.setText(QString(node->text(0)).replace(u'&', QStringLiteral("&&")));
    item.setData(node->parent() ? node->parent()->indexOfChild(node) : 0);
    item.setIcon(form.ImageList1.value(GroupTree::imageIndex(*node) + kMenuIconOffset));
    QObject::connect(&item, &QAction::triggered, &form,
                     [&form, &item] { NewMenuClick(form, item); });
}

void MoveToMenus::NewMenuClick(TFormMain& form, const QAction& item) {
    TableCursor& table = *form.Table;
    QTreeWidgetItem* node = GroupTree::node(*form.Tree, item.data().toInt() + 1);
    if (!node || !table.isActive() || table.isEmpty()) return;
    table.edit();
    table.setValue(QStringLiteral("CategorieName"), node->text(0));
    table.post();
    form.setStatusText(EditingRules::groupStatus(form.ActiveGroup));
    form.DetailContact();
}

} // namespace adrelo
