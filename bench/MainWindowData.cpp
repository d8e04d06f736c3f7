#include "MainWindowData.h"

#include "app/ContactCard.h"
#include "store/ContactSchema.h"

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
    m_table.setTableName(QStringLiteral("_categories"));
    m_table.close();
    m_table.setTableName(QStringLiteral("_categories"));
    m_table.open();
    const int n = m_table.recordCount();
    for (int i = 0; i < n; ++i) {
        m_groups << m_table.text(1);
        m_table.next();
    }
    for (const QString& name : std::as_const(m_groups)) {
        m_table2.setTableName(QStringLiteral("_categories"));
        m_table2.open();
        m_table2.locate(QStringLiteral("Name"), name, true);
        m_business << m_table2.asBoolean(QStringLiteral("Business"));
        m_table2.close();
    }
}

void MainWindowData::openContacts() {
    m_table.close();
    m_table.setTableName(QStringLiteral("_contacts"));
    m_table.setCaseInsensitive(true); // as the main window does
    m_table.open();
    m_table.setIndexName(QStringLiteral("ParNom"));
    m_table.first();
}

void MainWindowData::loadGridColumns() {
    m_columns.clear();
    m_table2.setTableName(QStringLiteral("_xConfig"));
    m_table2.open();
    const int n = m_table2.recordCount();
    m_table2.first();
    for (int i = 0; i < n; ++i) {
        if (!m_table2.value(3).toBool()) m_columns << m_table.fieldIndex(m_table2.text(1));
        m_table2.next();
    }
}

void MainWindowData::chooseNode(const QString& node) {
    m_list.chooseNode(node);
}

void MainWindowData::typeSearch(const QString& text) {
    m_list.search(text);
}

qsizetype MainWindowData::readFirstScreen() const {
    qsizetype chars = 0;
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

void MainWindowData::saveContact(const QString& field, const QString& value) {
    m_table.edit();
    m_table.setValue(field, value);
    m_table.post();
}

} // namespace adrelo::bench
