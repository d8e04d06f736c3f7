#pragma once

#include <QString>

class QTreeWidgetItem;

namespace adrelo {

class EditingHost;

// New, Rename and Delete Group. The tree and _categories are kept in step by
// hand; the statements go through the host's statement object.
class GroupCommands {
public:
    // M_NewGroupClick: shows the new-group dialog modally; its Ok adds the group.
    static void newGroup(EditingHost& host);
    // Stores the group, appends its node and makes it current.
    static bool addGroup(EditingHost& host, const QString& name, bool business);
    static void renameGroup(EditingHost& host);
    static void deleteGroup(EditingHost& host);

private:
    static QTreeWidgetItem* selectedGroupNode(EditingHost& host);
};

} // namespace adrelo
