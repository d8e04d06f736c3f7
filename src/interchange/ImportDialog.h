#pragma once

#include "ContactImport.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace adrelo {

// The preview shown before an import writes anything: how many contacts,
// into which groups, the duplicates skipped and the lines that could not be
// read, and where contacts without a group go.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // Works out the plan for a choice of group for contacts without one.
    using Planner = std::function<ImportPlan(const QString& fallbackGroup)>;

    explicit ImportDialog(QWidget* parent = nullptr);

    // Shows the plan modally; the plan to write when the user confirms.
    std::optional<ImportPlan> confirm(const Planner& planner, const QStringList& groups,
                                      const QString& proposedGroup);

    static QString noGroupText() { return QStringLiteral("(no group)"); }

private:
    void replan();

    QLabel* m_files;
    QComboBox* m_group;
    QPlainTextEdit* m_summary;
    QPushButton* m_import;
    Planner m_planner;
    ImportPlan m_plan;
};

} // namespace adrelo
