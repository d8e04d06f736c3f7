/*
 * Shows a preview of an import and returns the plan the user confirms. confirm fills the group
 * combo and installs the caller's planner. It then calls replan, which asks the planner for a plan
 * for the chosen fallback group and refreshes the file line, the summary and the Import button.
 * While the planner is set, each combo change replans. The matcher runs once on the first plan.
 * Its count decides whether the merge-or-add choice is shown, and merges reads that choice after
 * confirm returns. m_planner is non-null only during confirm.
 */
#include "ImportDialog.h"
#include "widgets/GuardedConnect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adrelo {

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormImport"));
    setWindowTitle(QStringLiteral("Import Contacts"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    m_files = new QLabel(this);
    m_files->setObjectName(QStringLiteral("LabelImportFiles"));
    m_files->setWordWrap(true);
    layout->addWidget(m_files);

    auto* form = new QFormLayout;
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("ComboImportGroup"));
    form->addRow(QStringLiteral("Contacts without a group go to:"), m_group);
    layout->addLayout(form);

    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("ImportSummary"));
    m_summary->setReadOnly(true);
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_summary, 1);

    m_lookAlike = new QLabel(this);
    m_lookAlike->setObjectName(QStringLiteral("ImportDuplicatesFound"));
    layout->addWidget(m_lookAlike);
    m_merge = new QRadioButton(QStringLiteral("Merge them into the contacts already here"), this);
    m_merge->setObjectName(QStringLiteral("ImportMergeDuplicates"));
    // Merging is the default, and confirm sets it again on each call.
    m_merge->setChecked(true);
    layout->addWidget(m_merge);
    m_add = new QRadioButton(QStringLiteral("Add them as new contacts"), this);
    m_add->setObjectName(QStringLiteral("ImportAddDuplicates"));
    layout->addWidget(m_add);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("ButtonImport"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(buttons);
    connectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connectGuarded(m_group, &QComboBox::currentIndexChanged, this, [this] {
        // The combo emits while confirm clears and refills it; the check keeps those signals from
        // replanning before a planner is set.
        if (m_planner) replan();
    });
}

std::optional<ImportPlan> ImportDialog::confirm(const Planner& planner, const QStringList& groups,
                                                const QString& proposedGroup,
                                                const Matcher& matcher) {
    // Cleared before the combo is touched, so filling the combo cannot replan with a planner from
    // an earlier call.
    m_planner = nullptr;
    m_matches.reset();
    m_merge->setChecked(true);
    m_group->clear();
    // The first entry is "(no group)" and carries an empty string as its data.
    m_group->addItem(noGroupText(), QString());
    for (const QString& g : groups)
        m_group->addItem(g, g);
    const int proposed = m_group->findData(proposedGroup);
    // A proposed group that is not among those listed falls back to "(no group)".
    m_group->setCurrentIndex(proposed < 0 ? 0 : proposed);
    m_planner = planner;
    replan();
    // Matched only once, against the plan for the proposed group; later replans reuse the result.
    if (matcher) m_matches = matcher(m_plan);
    const QString lookAlike = m_matches ? m_matches->text() : QString();
    // With no matches the label reads just "." but is hidden with the radio buttons below.
    m_lookAlike->setText(lookAlike + u'.');
    for (QWidget* w : {static_cast<QWidget*>(m_lookAlike), static_cast<QWidget*>(m_merge),
                       static_cast<QWidget*>(m_add)})
        w->setVisible(!lookAlike.isEmpty());
    const bool accepted = exec() == QDialog::Accepted;
    // Cleared so that combo changes after the dialog closes do nothing.
    m_planner = nullptr;
    // Cancel, or a plan with no contacts, gives nothing. Otherwise the plan is moved out, leaving
    // m_plan emptied.
    if (!accepted || m_plan.contacts.isEmpty()) return std::nullopt;
    return std::move(m_plan);
}

std::optional<ImportMatches> ImportDialog::merges() const {
    // Nothing to merge when no matcher ran, when nothing matched, or when "Add them as new
    // contacts" was chosen.
    if (!m_matches || m_matches->count() == 0 || !m_merge->isChecked()) return std::nullopt;
    return m_matches;
}

void ImportDialog::replan() {
    m_plan = m_planner(m_group->currentData().toString());
    QStringList names;
    for (const QString& f : m_plan.files)
        names << QFileInfo(f).fileName();
    m_files->setText(QStringLiteral("Read from %1: %2.")
                         .arg(names.join(QStringLiteral(", ")),
                              m_plan.cardsRead == 1
                                  ? QStringLiteral("1 contact")
                                  : QStringLiteral("%1 contacts").arg(m_plan.cardsRead)));
    m_summary->setPlainText(m_plan.summary());
    // Import stays disabled while the plan has no contacts, so confirm cannot accept an empty
    // plan.
    m_import->setEnabled(!m_plan.contacts.isEmpty());
}

} // namespace adrelo
