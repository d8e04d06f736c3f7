#pragma once

#include "contacts/ContactMerge.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace adrelo {

// Merge Contacts (`FormMerge`): the fields a set disagrees on, one row each,
// a column per contact; the checked value of a row is the one kept.
class MergeDialog : public QDialog {
    Q_OBJECT
public:
    explicit MergeDialog(QWidget* parent = nullptr);

    // The user's picks, or nothing when cancelled.
    std::optional<QList<MergeChoice>> choose(const QList<MergeContact>& contacts,
                                             QList<MergeChoice> choices);

    QTableWidget* TableMerge = nullptr;
    QPushButton* ButtonMergeNow = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void fill(const QList<MergeContact>& contacts, const QList<MergeChoice>& choices);
    void keepOneCheckedPerRow(int row, int column);
};

} // namespace adrelo
