/*
 * Shows a contact book's likely duplicate sets in a modal list and lets the user merge one, merge
 * every exact set, or keep a set apart. findIn lends the window a database for one exec. refind
 * rebuilds m_sets from the finder, and showSets redraws the list from m_sets. Each row keeps its
 * index into m_sets, which the handlers read back through currentSet, and each change to the book
 * ends in refind.
 */
#include "DuplicatesWindow.h"

#include "MergeDialog.h"
#include "contacts/ContactMerge.h"
#include "widgets/GuardedConnect.h"
#include "widgets/OwnedDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace adrelo {

DuplicatesWindow::DuplicatesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormDuplicates"));
    setWindowTitle(tr("Find Duplicates"));
    auto* layout = new QVBoxLayout(this);
    LabelDuplicatesCount = new QLabel(this);
    LabelDuplicatesCount->setObjectName(QStringLiteral("LabelDuplicatesCount"));
    layout->addWidget(LabelDuplicatesCount);

    ListDuplicates = new QTreeWidget(this);
    ListDuplicates->setObjectName(QStringLiteral("ListDuplicates"));
    ListDuplicates->setAccessibleName(tr("Likely duplicates"));
    ListDuplicates->setRootIsDecorated(false);
    ListDuplicates->setHeaderLabels({tr("Contacts"), tr("Likeness"), tr("Why")});
    ListDuplicates->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListDuplicates->header()->setStretchLastSection(false);
    ListDuplicates->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(ListDuplicates, 1);

    auto* buttons = new QHBoxLayout;
    ButtonMerge = new QPushButton(tr("&Merge…"), this);
    ButtonMerge->setObjectName(QStringLiteral("ButtonMerge"));
    ButtonNotDuplicates = new QPushButton(tr("&Not Duplicates"), this);
    ButtonNotDuplicates->setObjectName(QStringLiteral("ButtonNotDuplicates"));
    ButtonMergeAll = new QPushButton(tr("Merge &All Exact"), this);
    ButtonMergeAll->setObjectName(QStringLiteral("ButtonMergeAll"));
    ButtonMergeAll->setToolTip(tr("Merges every set whose contacts differ in no field"));
    ButtonClose = new QPushButton(tr("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    for (QPushButton* button : {ButtonMerge, ButtonNotDuplicates, ButtonMergeAll})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);

    connectGuarded(ButtonMerge, &QPushButton::clicked, this, &DuplicatesWindow::mergeCurrent);
    connectGuarded(ButtonNotDuplicates, &QPushButton::clicked, this,
                   &DuplicatesWindow::keepCurrentApart);
    connectGuarded(ButtonMergeAll, &QPushButton::clicked, this, &DuplicatesWindow::mergeAllExact);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListDuplicates, &QTreeWidget::itemDoubleClicked, ButtonMerge, &QPushButton::click);
    resize(720, 420);
}

bool DuplicatesWindow::findIn(Database& db) {
    // m_db is set only while exec runs, and every handler dereferences it, so all work happens
    // inside findIn.
    m_db = &db;
    m_changed = false;
    refind();
    exec();
    m_db = nullptr;
    return m_changed;
}

void DuplicatesWindow::refind() {
    QSet<DuplicateFinder::Pair> apart;
    // Pairs stored as kept apart are gathered into a set and passed to the finder together with
    // the candidates.
    for (const auto& pair : ContactMerge::notDuplicates(*m_db))
        apart.insert(pair);
    m_sets = DuplicateFinder::find(DuplicateFinder::candidates(*m_db), apart);
    showSets();
}

void DuplicatesWindow::showSets() {
    ListDuplicates->clear();
    bool anyExact = false;
    for (int i = 0; i < m_sets.size(); ++i) {
        const DuplicateSet& set = m_sets[i];
        const QList<MergeContact> contacts = ContactMerge::read(*m_db, set.ids);
        QStringList names;
        for (const MergeContact& c : contacts)
            names << c.name();
        auto* item = new QTreeWidgetItem(ListDuplicates, {names.join(QStringLiteral(" · ")),
                                                          QStringLiteral("%1%").arg(set.score),
                                                          set.reasons.join(QStringLiteral("; "))});
        // The row keeps its set's index in m_sets for currentSet, so m_sets must not change
        // without a redraw before a handler reads it back.
        item->setData(0, Qt::UserRole, i);
        // A set whose contacts yield no merge choices differs in no field. One such set is enough
        // to enable Merge All Exact.
        anyExact = anyExact || ContactMerge::choices(contacts).isEmpty();
    }
    LabelDuplicatesCount->setText(
        m_sets.isEmpty()
            ? tr("No likely duplicates found.")
            : tr("%n set(s) of contacts that are likely one person:", nullptr, int(m_sets.size())));
    // Selecting the first row lets Merge and Not Duplicates act at once, without a click on the
    // list.
    if (ListDuplicates->topLevelItemCount() > 0)
        ListDuplicates->setCurrentItem(ListDuplicates->topLevelItem(0));
    ButtonMerge->setEnabled(!m_sets.isEmpty());
    ButtonNotDuplicates->setEnabled(!m_sets.isEmpty());
    ButtonMergeAll->setEnabled(anyExact);
}

int DuplicatesWindow::currentSet() const {
    const QTreeWidgetItem* item = ListDuplicates->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

bool DuplicatesWindow::merge(const QList<MergeContact>& contacts, bool ask) {
    // With fewer than two contacts there is nothing to merge, and the call reports no merge.
    if (contacts.size() < 2) return false;
    QList<MergeChoice> choices = ContactMerge::choices(contacts);
    // The dialog opens only when asked and the contacts differ somewhere. With no choices, the
    // merge goes ahead unasked even when ask is true.
    if (ask && !choices.isEmpty()) {
        const auto picked = ownedDialog<MergeDialog>(*this).choose(contacts, choices);
        if (!picked) return false;
        choices = *picked;
    }
    QList<qint64> ids;
    // The ids are taken from the contacts as read, not from the set.
    for (const MergeContact& c : contacts)
        ids << c.id;
    ContactMerge::write(*m_db, ids, ContactMerge::merged(contacts, choices));
    m_changed = true;
    return true;
}

void DuplicatesWindow::mergeCurrent() {
    const int at = currentSet();
    // A cancelled dialog leaves the list as it was; only a merge leads to refind.
    if (at < 0 || !merge(ContactMerge::read(*m_db, m_sets[at].ids), true)) return;
    refind();
}

void DuplicatesWindow::keepCurrentApart() {
    const int at = currentSet();
    if (at < 0) return;
    // refind then reads the stored apart pairs again for the finder.
    ContactMerge::keepApart(*m_db, m_sets[at].ids);
    refind();
}

void DuplicatesWindow::mergeAllExact() {
    // Contacts are re-read for each set, so a set touched by an earlier merge in this loop is
    // judged on the book as it now is. The list is refound once, at the end.
    for (const DuplicateSet& set : std::as_const(m_sets)) {
        const QList<MergeContact> contacts = ContactMerge::read(*m_db, set.ids);
        if (ContactMerge::choices(contacts).isEmpty()) merge(contacts, false);
    }
    refind();
}

} // namespace adrelo
