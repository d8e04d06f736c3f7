/*
 * Builds, once, a modal dialog that asks which contacts to export and in which format. The choose
 * method refreshes the radio texts with the current counts and group on each call, runs the
 * dialog, and reads back the checked scope and the format stored as the combo's item data. Because
 * the dialog's widgets persist between calls, a reused dialog opens with the previous choice
 * unless that choice is no longer available. Each widget gets an object name so it can be found by
 * name.
 */
#include "ExportDialog.h"
#include "widgets/GuardedConnect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adrelo {

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormExport"));
    setWindowTitle(QStringLiteral("Export Contacts"));
    auto* layout = new QVBoxLayout(this);
    auto* which = new QGroupBox(QStringLiteral("Contacts"), this);
    auto* whichLayout = new QVBoxLayout(which);
    m_all = new QRadioButton(which);
    m_all->setObjectName(QStringLiteral("RadioExportAll"));
    m_group = new QRadioButton(which);
    m_group->setObjectName(QStringLiteral("RadioExportGroup"));
    m_shown = new QRadioButton(which);
    m_shown->setObjectName(QStringLiteral("RadioExportShown"));
    // The three radio buttons share the group box as parent, so Qt lets only one of them be
    // checked at a time.
    for (QRadioButton* b : {m_all, m_group, m_shown})
        whichLayout->addWidget(b);
    layout->addWidget(which);

    auto* form = new QFormLayout;
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("ComboExportFormat"));
    // Each item's data holds the format enum as an int, which choose turns back into the enum.
    m_format->addItem(QStringLiteral("vCard 4.0 (.vcf)"), int(ContactExport::Format::VCard40));
    m_format->addItem(QStringLiteral("vCard 3.0 (.vcf)"), int(ContactExport::Format::VCard30));
    m_format->addItem(QStringLiteral("CSV, UTF-8 (.csv)"), int(ContactExport::Format::Csv));
    form->addRow(QStringLiteral("Format:"), m_format);
    layout->addLayout(form);
    // vCard carries photos; CSV has no column for them.
    m_photoNote = new QLabel(QStringLiteral("CSV has no photos: they are not exported."), this);
    m_photoNote->setObjectName(QStringLiteral("LabelExportPhotos"));
    // Hidden at the start because the first item, vCard 4.0, is selected. The lambda below shows
    // the note only while CSV is the chosen format.
    m_photoNote->setVisible(false);
    layout->addWidget(m_photoNote);
    connectGuarded(m_format, &QComboBox::currentIndexChanged, this, [this] {
        m_photoNote->setVisible(ContactExport::Format(m_format->currentData().toInt()) ==
                                ContactExport::Format::Csv);
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Export…"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonExport"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(buttons);
    connectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<ExportDialog::Choice> ExportDialog::choose(const QString& group, int shownCount,
                                                         int allCount) {
    // The texts are rebuilt on each call so the counts match the current list.
    m_all->setText(QStringLiteral("All contacts (%1)").arg(allCount));
    m_group->setText(group.isEmpty() ? QStringLiteral("The chosen group (none is chosen)")
                                     : QStringLiteral("The group \u201c%1\u201d").arg(group));
    m_group->setEnabled(!group.isEmpty());
    m_shown->setText(QStringLiteral("The contacts the list shows (%1)").arg(shownCount));
    // A group choice kept from an earlier call falls back to All when no group is chosen now.
    if (!m_group->isEnabled() && m_group->isChecked()) m_all->setChecked(true);
    // On the first call nothing is checked yet, so the group is preselected when one is given, and
    // All otherwise.
    if (!m_all->isChecked() && !m_group->isChecked() && !m_shown->isChecked())
        (group.isEmpty() ? m_all : m_group)->setChecked(true);
    // Cancel or closing the window returns no choice.
    if (exec() != QDialog::Accepted) return std::nullopt;
    Choice c;
    // Group is tested before Shown; All is the answer when neither is checked.
    c.scope = m_group->isChecked()   ? Scope::Group
              : m_shown->isChecked() ? Scope::Shown
                                     : Scope::All;
    c.format = ContactExport::Format(m_format->currentData().toInt());
    return c;
}

} // namespace adrelo
