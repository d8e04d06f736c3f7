/*
 * Builds the items of the two "Move Contact To" sub-menus from the group list and carries out a
 * move when one is clicked. rebuild decides whether the current row can be moved, refill empties a
 * menu and adds one action per group, NewMenu labels an action and stores its group index as the
 * action's data, and NewMenuClick reads that index back, moves the current row and announces the
 * result. The index is checked against the list again at click time, so an index that has fallen
 * outside the list does nothing.
 */
#include "MoveToMenus.h"

#include "EditingHost.h"
#include "contacts/ContactList.h"
#include "contacts/ContactSteps.h"
#include "contacts/GroupList.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/GuardedConnect.h"
#include "widgets/IconLibrary.h"

#include <QAction>
#include <QMenu>

namespace adrelo {

void MoveToMenus::rebuild(EditingHost& host) {
    TableCursor& table = host.contactList().table();
    // With no current row, or a row whose first and last names are both empty, the menus are left
    // empty, so such a contact cannot be moved from them.
    const bool hasContact = table.isActive() && !table.isEmpty();
    const bool nameless = !hasContact || (table.text(fieldName(Field::Firstname)).isEmpty() &&
                                          table.text(fieldName(Field::Lastname)).isEmpty());
    // Each menu is looked up by object name in the host window; a window without one of them
    // simply skips it.
    for (const char* name : {"M_MoveContactTo", "M_MoveContactTo2"}) {
        if (QMenu* menu = host.hostWindow().findChild<QMenu*>(QString::fromLatin1(name)))
            refill(host, *menu, nameless);
    }
}

void MoveToMenus::refill(EditingHost& host, QMenu& menu, bool empty) {
    menu.clear();
    if (empty) return;
    const int groups = host.groupList().count();
    for (int i = 0; i < groups; ++i) {
        // The menu owns the action, so the menu.clear() of the next rebuild disposes of it along
        // with its connection.
        auto* item = new QAction(&menu);
        NewMenu(host, *item, i);
        menu.addAction(item);
    }
}

void MoveToMenus::NewMenu(EditingHost& host, QAction& item, int counter) {
    const GroupList& groups = host.groupList();
    if (counter < 0 || counter >= groups.count()) return;
    const GroupRow& group = groups.at(counter);
    item.setObjectName(QStringLiteral("NewMenu"));
    // A '&' in a group name is text, not an access key.
    item.setText(QString(group.name).replace(u'&', QStringLiteral("&&")));
    item.setData(counter);
    item.setIcon(IconLibrary::smallIcon(GroupTree::iconOf(group.business)));
    // The lambda holds the action by reference; that is sound because the connection lives no
    // longer than the action.
    connectGuarded(&item, &QAction::triggered, &host.hostWindow(),
                   [&host, &item] { NewMenuClick(host, item); });
}

void MoveToMenus::NewMenuClick(EditingHost& host, const QAction& item) {
    TableCursor& table = host.contactList().table();
    const GroupList& groups = host.groupList();
    const int group = item.data().toInt();
    // An index outside the current list, or no current row, leaves the table untouched and
    // announces nothing.
    if (group < 0 || group >= groups.count() || !table.isActive() || table.isEmpty()) return;
    // First "Ann" and last "" gives "Ann " and, trimmed, "Ann"; both empty gives "", which picks
    // the message without a name.
    const QString who =
        (table.text(fieldName(Field::Firstname)) + u' ' + table.text(fieldName(Field::Lastname)))
            .trimmed();
    ContactSteps::move(table, groups.at(group).name);
    // Runs after the move, so the list's follow-up work sees the row already in its new group.
    host.contactList().commandDone();
    host.announce(who.isEmpty() ? QObject::tr("Contact moved to %1").arg(groups.at(group).name)
                                : QObject::tr("%1 moved to %2").arg(who, groups.at(group).name));
}

} // namespace adrelo
