#pragma once

#include "contacts/ContactMerge.h"
#include "contacts/DuplicateFinder.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace adrelo {

class Database;

// Find Duplicates (`FormDuplicates`): the sets of contacts that are likely
// one person, best first, with how sure and why; each can be merged or kept
// apart for good. "Merge All Exact" merges the sets that differ in no field.
class DuplicatesWindow : public QDialog {
    Q_OBJECT
public:
    explicit DuplicatesWindow(QWidget* parent = nullptr);

    // Looks through the book and shows what it found until closed. True
    // when a merge changed the book.
    bool findIn(Database& db);

    QLabel* LabelDuplicatesCount = nullptr;
    QTreeWidget* ListDuplicates = nullptr;
    QPushButton* ButtonMerge = nullptr;
    QPushButton* ButtonNotDuplicates = nullptr;
    QPushButton* ButtonMergeAll = nullptr;
    QPushButton* ButtonClose = nullptr;

private:
    void refind();
    void showSets();
    void mergeCurrent();
    void keepCurrentApart();
    void mergeAllExact();
    // Merges a set with the user's picks; false when the user cancelled.
    bool merge(const QList<MergeContact>& contacts, bool ask);
    int currentSet() const;

    Database* m_db = nullptr;
    QList<DuplicateSet> m_sets;
    bool m_changed = false;
};

} // namespace adrelo
