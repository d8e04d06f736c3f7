#pragma once

#include <QString>

class QTreeWidgetItem;

namespace adrelo {

class TFormMain;
class TFormNewGroup;

// New, Rename and Delete Group. The tree and _categories are kept in step by
// hand; every statement goes through the main window's Query with named
// parameters.
class GroupCommands {
public:
    // M_NewGroupClick: shows the new-group dialog modally.
    static void newGroup(TFormMain& form);
    // The dialog's Ok: stores the group, appends its node and makes it current.
    static void addGroup(TFormMain& form, const QString& name, bool business);
    static void renameGroup(TFormMain& form);
    static void deleteGroup(TFormMain& form);

    // The dialog created with the main window, or a new one when there is none.
    static TFormNewGroup& dialog(TFormMain& form);

private:
    static QTreeWidgetItem* selectedGroupNode(TFormMain& form);
};

} // namespace adrelo
