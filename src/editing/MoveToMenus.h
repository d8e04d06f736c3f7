#pragma once

class QAction;
class QMenu;

namespace adrelo {

class EditingHost;

// The two "Move Contact To" sub-menus, rebuilt from the group list every time
// either menu opens: one item per group, in the list's order, all listed.
class MoveToMenus {
public:
    // M_ContactsClick, also run before the grid's pop-up menu opens.
    static void rebuild(EditingHost& host);
    // Fills one item from group `counter` of the list.
    static void NewMenu(EditingHost& host, QAction& item, int counter);
    // Moves the current contact to the group of the item's tag.
    static void NewMenuClick(EditingHost& host, const QAction& item);

private:
    static void refill(EditingHost& host, QMenu& menu, bool empty);
};

} // namespace adrelo
