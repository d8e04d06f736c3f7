#include "ContactList.h"

#include "ContactFilter.h"
#include "PhoneNumberService.h"
#include "store/TableCursor.h"

namespace adrelo {

namespace {
const QString kIndex = QStringLiteral("ParNom");
} // namespace

ContactList::ContactList(TableCursor& table, ContactListView& view) : m_table(table), m_view(view) {
    // Numbers are found however they are typed: "020 7946", "+44 20 7946".
    PhoneNumberService::addSearchForms();
}

QString ContactList::groupStatus(const QString& group) {
    return QStringLiteral("Group: ") + group;
}

QString ContactList::filterText() const {
    if (m_searching) return ContactFilter::searchFilter(m_activeGroup, m_searchText);
    if (!m_activeGroup.isEmpty()) return ContactFilter::groupFilter(m_activeGroup);
    return QString();
}

// The only place the contact cursor's filter is set.
void ContactList::apply() {
    const QString filter = filterText();
    if (filter.isEmpty()) {
        // The old text stays behind, switched off.
        m_table.setFiltered(false);
    } else {
        // Options first: the filter is then applied once, already with them.
        m_table.setCaseInsensitive(true);
        m_table.setIgnoreAccents(m_ignoreAccents);
        m_table.setFilter(filter);
        m_table.setFiltered(true);
    }
    m_table.setIndexName(kIndex);
}

void ContactList::emptySearch() {
    m_searchText.clear();
    m_searching = false;
    m_view.emptySearchBox();
}

void ContactList::chooseNode(const QString& nodeText) {
    emptySearch();
    m_activeGroup = nodeText == allContactsText() ? QString() : nodeText;
    apply();
    m_view.showStatus(groupStatus(nodeText) + QStringLiteral("  Total records : ") +
                      QString::number(m_table.recordCount()));
    m_view.refreshCard();
}

void ContactList::search(const QString& text) {
    m_searchText = text;
    m_searching = true;
    apply();
    m_view.refreshCard();
}

void ContactList::clearSearch() {
    emptySearch();
    apply();
    m_view.refreshCard();
}

void ContactList::adoptGroup(const QString& group) {
    m_activeGroup = group;
}

void ContactList::renameGroup(const QString& from, const QString& to) {
    if (m_activeGroup != from) return;
    m_activeGroup = to;
    // A search that has been typed away to nothing no longer narrows the group.
    if (m_searchText.isEmpty()) m_searching = false;
    apply();
    commandDone();
}

void ContactList::replaceGroup(const QString& group) {
    emptySearch();
    m_activeGroup = group;
    apply();
    if (!m_activeGroup.isEmpty()) m_view.showStatus(groupStatus(m_activeGroup));
    m_view.refreshCard();
}

void ContactList::setIgnoreAccents(bool on) {
    m_ignoreAccents = on;
    // Before the cursor opens there is nothing to list again; the cursor
    // keeps the option for the first filter.
    if (!m_table.isActive()) {
        m_table.setIgnoreAccents(on);
        return;
    }
    apply();
    m_view.refreshCard();
}

void ContactList::commandDone() {
    m_view.showStatus(groupStatus(m_activeGroup));
    m_view.refreshCard();
}

} // namespace adrelo
