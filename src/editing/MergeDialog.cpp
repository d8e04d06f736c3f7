/*
 * Shows how the contacts to merge differ, with one row per field choice and one column per
 * contact. Each cell is a checkable value, and the chosen column starts checked. choose fills the
 * table and runs it modally. On Merge it copies back each row's checked column as that choice's
 * pick, while keepOneCheckedPerRow keeps one checked cell per row as the user clicks.
 */
#include "MergeDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace adrelo {

MergeDialog::MergeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMerge"));
    setWindowTitle(tr("Merge Contacts"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(tr("The contacts differ in these fields. Check the value to keep; "
                               "the others are kept in Notes."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    TableMerge = new QTableWidget(this);
    TableMerge->setObjectName(QStringLiteral("TableMerge"));
    TableMerge->setAccessibleName(tr("Values to keep"));
    TableMerge->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableMerge->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(TableMerge, 1);
    auto* buttons = new QDialogButtonBox(this);
    ButtonMergeNow = buttons->addButton(tr("&Merge"), QDialogButtonBox::AcceptRole);
    ButtonMergeNow->setObjectName(QStringLiteral("ButtonMergeNow"));
    ButtonCancel = buttons->addButton(QDialogButtonBox::Cancel);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(TableMerge, &QTableWidget::cellChanged, this, &MergeDialog::keepOneCheckedPerRow);
    resize(640, 360);
}

void MergeDialog::fill(const QList<MergeContact>& contacts, const QList<MergeChoice>& choices) {
    // Signals are blocked while filling, so setting check states does not run keepOneCheckedPerRow
    // on a half-built table.
    const QSignalBlocker quiet(TableMerge);
    TableMerge->clear();
    TableMerge->setRowCount(int(choices.size()));
    TableMerge->setColumnCount(int(contacts.size()));
    QStringList names;
    for (const MergeContact& c : contacts)
        names << c.name();
    TableMerge->setHorizontalHeaderLabels(names);
    QStringList captions;
    for (int row = 0; row < choices.size(); ++row) {
        captions << ContactFields::caption(choices[row].field);
        for (int column = 0; column < contacts.size(); ++column) {
            // A choice with fewer values than columns shows an empty cell, since QList::value
            // returns a default string past the end.
            auto* item = new QTableWidgetItem(choices[row].values.value(column));
            // Cells are checkable but not editable, so cellChanged here reports check changes.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(column == choices[row].chosen ? Qt::Checked : Qt::Unchecked);
            TableMerge->setItem(row, column, item);
        }
    }
    TableMerge->setVerticalHeaderLabels(captions);
}

// Checking a value unchecks the others of its field; the last one stays.
void MergeDialog::keepOneCheckedPerRow(int row, int column) {
    // Signals are blocked so the state changes made here do not call this slot again.
    const QSignalBlocker quiet(TableMerge);
    QTableWidgetItem* changed = TableMerge->item(row, column);
    if (!changed) return;
    // Unchecking the only checked value checks it again, so a row never ends with none checked.
    if (changed->checkState() != Qt::Checked) {
        changed->setCheckState(Qt::Checked);
        return;
    }
    for (int other = 0; other < TableMerge->columnCount(); ++other)
        if (other != column)
            if (QTableWidgetItem* item = TableMerge->item(row, other))
                item->setCheckState(Qt::Unchecked);
}

std::optional<QList<MergeChoice>> MergeDialog::choose(const QList<MergeContact>& contacts,
                                                      QList<MergeChoice> choices) {
    fill(contacts, choices);
    if (exec() != QDialog::Accepted) return std::nullopt;
    for (int row = 0; row < choices.size(); ++row)
        for (int column = 0; column < TableMerge->columnCount(); ++column)
            if (TableMerge->item(row, column)->checkState() == Qt::Checked)
                choices[row].chosen = column;
    // choices was taken by value, so the caller's list is untouched when the dialog is cancelled.
    return choices;
}

} // namespace adrelo
