#pragma once

#include <QString>

namespace adrelo {

class EditingHost;

// New, Rename and Delete Group. Each changes the host's group list, which
// writes the store; the tree and the current group follow the list.
class GroupCommands {
public:
    // M_NewGroupClick: shows the new-group dialog modally; its Ok adds the group.
    static void newGroup(EditingHost& host);
    // Adds the group and makes it current.
    static bool addGroup(EditingHost& host, const QString& name, bool business);
    static void renameGroup(EditingHost& host);
    static void deleteGroup(EditingHost& host);

private:
    // The group of the selected node; -1 when none or only "All Contacts" is selected.
    static int selectedGroup(EditingHost& host);
};

} // namespace adrelo
