#include "GroupCommands.h"

#include "EditingRules.h"
#include "TFormNewGroup.h"
#include "app/ContactFilter.h"
#include "app/GroupTree.h"
#include "app/MessageBoxes.h"
#include "app/TFormMain.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace adrelo {

namespace {
const QString kName = QStringLiteral("Name");
const QString kVal = QStringLiteral("Val");
} // namespace

TFormNewGroup& GroupCommands::dialog(TFormMain& form) {
    auto* found = form.findChild<TFormNewGroup*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new TFormNewGroup(&form);
}

void GroupCommands::newGroup(TFormMain& form) {
    dialog(form).exec();
}

void GroupCommands::execute(TFormMain& form, const QString& sql, const QVariantMap& params) {
    adrelo::Query& query = *form.Query;
    query.close();
    query.clear();
    query.add(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
    query.execute();
}

void GroupCommands::addGroup(TFormMain& form, const QString& name, bool business) {
    execute(form,
            QStringLiteral("insert into _categories (Name,Business) values (:Name,:Business)"),
            {{kName, name}, {QStringLiteral("Business"), EditingRules::businessText(business)}});
    QTreeWidgetItem* root = GroupTree::node(*form.Tree, 0);
    auto* node = new QTreeWidgetItem(root, QStringList(name));
    form.Tree->setCurrentItem(node);
    form.ActiveGroup = node->text(0);
    form.TreeDblClick();
    GroupTree::setIcon(*node, form.ImageList2,
                       business ? GroupTree::BusinessIcon : GroupTree::PersonalIcon);
}

// The selected group node; none when nothing or only "All Contacts" is selected.
QTreeWidgetItem* GroupCommands::selectedGroupNode(TFormMain& form) {
    QTreeWidget& tree = *form.Tree;
    if (GroupTree::nodeCount(tree) < 2) return nullptr;
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (selected.isEmpty() || selected.first() == GroupTree::node(tree, 0)) return nullptr;
    return selected.first();
}

void GroupCommands::renameGroup(TFormMain& form) {
    QTreeWidgetItem* node = selectedGroupNode(form);
    if (!node) return;
    const QString oldName = node->text(0);
    const std::optional<QString> answer =
        MessageBoxes::input(&form, EditingRules::renameCaption(), EditingRules::renamePrompt());
    if (!answer || answer->isEmpty()) return;
    const QString newName = *answer;
    const QVariantMap params{{kName, newName}, {kVal, oldName}};
    // The group and its contacts are renamed together or not at all.
    form.db->transaction([&] {
        execute(form, QStringLiteral("update _categories set Name=:Name where Name=:Val;"), params);
        execute(
            form,
            QStringLiteral("update _contacts set CategorieName=:Name where CategorieName=:Val;"),
            params);
    });
    node->setText(0, newName);

    // The current group follows its new name at once.
    if (form.ActiveGroup == oldName) {
        form.ActiveGroup = newName;
        const QString search = form.Editsearch->text();
        form.filterContacts(search.isEmpty() ? ContactFilter::groupFilter(newName)
                                             : ContactFilter::searchFilter(newName, search));
        form.setStatusText(EditingRules::groupStatus(form.ActiveGroup));
        form.DetailContact();
    }
}

int GroupCommands::contactCount(TFormMain& form, const QString& group) {
    adrelo::Query& query = *form.Query;
    query.close();
    query.clear();
    query.add(
        QStringLiteral("select count(*) as Total from _contacts where CategorieName = :Name"));
    query.setParam(kName, group);
    query.open();
    const int count = query.value(QStringLiteral("Total")).toInt();
    query.close();
    return count;
}

void GroupCommands::deleteGroup(TFormMain& form) {
    QTreeWidgetItem* node = selectedGroupNode(form);
    if (!node) return;
    const QString name = node->text(0);
    // Deleting a group deletes its contacts: never without asking.
    if (!MessageBoxes::yesNo(&form,
                             EditingRules::deleteGroupQuestion(name, contactCount(form, name))))
        return;
    form.db->transaction([&] {
        execute(form, QStringLiteral("DELETE FROM _categories WHERE Name = :Name"),
                {{kName, name}});
        execute(form, QStringLiteral("DELETE FROM _contacts WHERE CategorieName = :Name"),
                {{kName, name}});
    });

    form.ActiveGroup.clear();
    delete node;
    QTreeWidget& tree = *form.Tree;
    if (GroupTree::nodeCount(tree) > 1) {
        QTreeWidgetItem* first = GroupTree::node(tree, 1);
        tree.setCurrentItem(first);
        form.ActiveGroup = first->text(0);
    }
    form.Editsearch->clear();
    applyActiveGroup(form);
    if (!form.ActiveGroup.isEmpty())
        form.setStatusText(EditingRules::groupStatus(form.ActiveGroup));
    form.DetailContact();
}

void GroupCommands::applyActiveGroup(TFormMain& form) {
    TableCursor& table = *form.Table;
    if (form.ActiveGroup.isEmpty()) {
        table.setFiltered(false);
    } else {
        form.filterContacts(ContactFilter::groupFilter(form.ActiveGroup));
    }
    if (!table.isActive() && GroupTree::nodeCount(*form.Tree) > 1) table.open();
}

} // namespace adrelo
