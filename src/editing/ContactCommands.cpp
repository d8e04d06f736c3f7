#include "ContactCommands.h"

#include "EditingRules.h"
#include "TFormNewEditContact.h"
#include "app/TFormMain.h"
#include "store/TableCursor.h"
#include "widgets/GroupTree.h"
#include "widgets/MessageBoxes.h"

#include <QTreeWidget>

namespace adrelo {

TFormNewEditContact& ContactCommands::editor(TFormMain& form) {
    auto* found = form.findChild<TFormNewEditContact*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new TFormNewEditContact(&form);
}

bool ContactCommands::hasCurrentContact(TFormMain& form) {
    return form.Table->isActive() && !form.Table->isEmpty();
}

void ContactCommands::finish(TFormMain& form) {
    form.contactList().commandDone();
}

void ContactCommands::newContact(TFormMain& form) {
    QTreeWidget& tree = *form.Tree;
    if (GroupTree::nodeCount(tree) < 2) {
        MessageBoxes::info(&form, EditingRules::noGroupMessage());
        return;
    }
    if (GroupTree::node(tree, 0)->isSelected()) return;
    if (form.activeGroup().isEmpty()) {
        // Selected by program: no filter is applied, the grid keeps its rows.
        QTreeWidgetItem* first = GroupTree::node(tree, 1);
        tree.setCurrentItem(first);
        form.contactList().adoptGroup(first->text(0));
    }
    if (!form.Table->isActive()) form.Table->open();
    form.Table->insert();
    editor(form).exec();
    finish(form);
}

// The editor shows the contact's own group, so the command leaves the tree
// and ActiveGroup alone: editing never moves a contact by itself.
void ContactCommands::editContact(TFormMain& form) {
    if (!hasCurrentContact(form)) return;
    form.Table->edit();
    editor(form).exec();
    finish(form);
}

void ContactCommands::deleteContact(TFormMain& form) {
    if (!hasCurrentContact(form)) return;
    const QString question =
        EditingRules::deleteContactQuestion(form.Table->text(QStringLiteral("Firstname")));
    if (MessageBoxes::yesNo(&form, question)) form.Table->remove();
    finish(form);
}

} // namespace adrelo
