#pragma once

#include "ContactImport.h"
#include "ImportMerge.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace adrelo {

// The preview shown before an import writes anything: how many contacts,
// into which groups, the duplicates skipped and the lines that could not be
// read, and where contacts without a group go.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // Works out the plan for a choice of group for contacts without one.
    using Planner = std::function<ImportPlan(const QString& fallbackGroup)>;

    // Finds the planned contacts that look like contacts already here.
    using Matcher = std::function<ImportMatches(const ImportPlan& plan)>;

    explicit ImportDialog(QWidget* parent = nullptr);

    // Shows the plan modally; the plan to write when the user confirms.
    std::optional<ImportPlan> confirm(const Planner& planner, const QStringList& groups,
                                      const QString& proposedGroup, const Matcher& matcher = {});
    // After confirm(): the contacts to merge, when the user chose to merge
    // those that look like contacts already here; none: add them all.
    std::optional<ImportMatches> merges() const;

    static QString noGroupText() { return QStringLiteral("(no group)"); }

private:
    void replan();

    QLabel* m_files;
    QComboBox* m_group;
    QPlainTextEdit* m_summary;
    QPushButton* m_import;
    QLabel* m_lookAlike;
    QRadioButton* m_merge;
    QRadioButton* m_add;
    Planner m_planner;
    ImportPlan m_plan;
    // Worked out with the first plan: another group for contacts without
    // one changes none of what they are compared by.
    std::optional<ImportMatches> m_matches;
};

} // namespace adrelo
