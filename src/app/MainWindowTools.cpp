// Birthdays, columns, accent-blind search, import and export, About, and the close step.
#include "MainWindow.h"

#include "AppSettings.h"
#include "ContactTableModel.h"
#include "about/AboutBox.h"
#include "about/SupportScreen.h"
#include "columns/AdjustGrid.h"
#include "columns/SetColumnsDialog.h"
#include "interchange/InterchangeCommands.h"
#include "reminders/BirthdaysWindow.h"

#include <QAction>
#include <QTableView>

namespace adrelo {

void MainWindow::M_AnnifClick() {
    auto* form = findChild<BirthdaysWindow*>();
    if (!form) return;
    form->setQuery(Query.get());
    form->exec();
}

void MainWindow::M_SetColumnsClick() {
    auto* form = findChild<SetColumnsDialog*>();
    if (!form) return;
    form->attach(*db, *Query,
                 [this](const QList<GridColumn>& columns) { showGridColumns(columns); });
    form->exec();
}

// Kept at once, so a crash later does not lose the choice.
void MainWindow::M_IgnoreAccentsClick() {
    const bool on = M_IgnoreAccents->isChecked();
    AppSettings::setIgnoreAccents(on);
    m_list->setIgnoreAccents(on);
}

// New groups join the group list, and the list and card show the new contacts.
void MainWindow::M_ImportContactsClick() {
    importFiles({});
}

void MainWindow::importFiles(const QStringList& files) {
    const auto done =
        InterchangeCommands::importContacts(this, *db, *m_groups, m_list->activeGroup(), files);
    if (!done) return;
    showRestoredData();
    announce(*done);
}

void MainWindow::M_ExportContactsClick() {
    if (const auto done =
            InterchangeCommands::exportContacts(this, *db, *Table, m_list->activeGroup()))
        announce(*done);
}

// Not modal: a second use brings the same window forward.
void MainWindow::M_AboutProgramClick() {
    auto* about = findChild<AboutBox*>();
    if (!about) return;
    about->show();
    about->raise();
    about->activateWindow();
}

// The main window goes first; the program ends once the support screen closes.
void MainWindow::FormCloseQuery() {
    hide();
    if (auto* splash = findChild<SupportScreen*>()) splash->exec();
}

} // namespace adrelo
