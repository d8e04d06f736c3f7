/*
 * Replays the main window's start-up on a data folder without any widgets, so benchmarks time the
 * same cursor work the window does. The constructor runs the set-up, the tree fill, the contact
 * cursor and the grid columns in that order. m_table ends on the first contact in ParNom order,
 * and the group, search and save calls then act on that cursor.
 */
#include "MainWindowData.h"

#include "app/ContactCard.h"
#include "store/ColumnLayout.h"
#include "store/ContactSchema.h"
#include "store/GroupStore.h"
#include "store/UndoJournal.h"

#include <algorithm>

namespace adrelo::bench {

MainWindowData::MainWindowData(const QString& dataFolder)
    : m_query(m_db), m_table(m_db), m_table2(m_db) {
    ContactSchema::startupSetup(m_db, m_query, m_table, dataFolder);
    fillTree();
    openContacts();
    loadGridColumns(); // when the window is first shown
}

void MainWindowData::fillTree() {
    // m_groups and m_business are parallel lists: index i describes the same group in both.
    for (const GroupRow& group : GroupStore::read(m_table, m_table2)) {
        m_groups << group.name;
        m_business << group.business;
    }
}

void MainWindowData::openContacts() {
    // m_table was used by the set-up and by the group read, so it is reopened here on the contacts
    // table.
    m_table.close();
    m_table.setTableName(QStringLiteral("_contacts"));
    m_table.setCaseInsensitive(true); // as the main window does
    m_table.setIndexName(QStringLiteral("ParNom"));
    m_table.open();
    m_table.first();
}

void MainWindowData::loadGridColumns() {
    m_columns.clear();
    // The layout is read through m_table2, while the field positions come from m_table, which now
    // holds the contacts.
    for (const GridColumn& column : ColumnLayout::shown(ColumnLayout::read(m_table2)))
        m_columns << m_table.fieldIndex(column.fieldName);
}

void MainWindowData::chooseNode(const QString& node) {
    m_list.chooseNode(node);
}

void MainWindowData::typeSearch(const QString& text) {
    m_list.search(text);
}

qsizetype MainWindowData::readFirstScreen() const {
    qsizetype chars = 0;
    // At most 30 rows are read; a smaller book reads all its rows, and an empty one reads none.
    const int rows = std::min(kScreenRows, m_table.recordCount());
    for (int row = 0; row < rows; ++row)
        for (int field : m_columns)
            chars += m_table.rowText(row, field).size();
    return chars;
}

qsizetype MainWindowData::composeCard() const {
    if (m_table.recordCount() <= 0) return 0;
    return ContactCard::plainText(ContactCard::compose(m_table.currentRecord())).size();
}

void MainWindowData::saveContactAsStep(const QString& field, const QString& value) {
    // The step object stays alive for the whole save, so the posted edit is recorded inside it.
    const UndoJournal::Step step(m_db, QStringLiteral("Edit 'Bench'"));
    saveContact(field, value);
}

void MainWindowData::saveContact(const QString& field, const QString& value) {
    m_table.edit();
    m_table.setValue(field, value);
    m_table.post();
}

} // namespace adrelo::bench
