// Birthdays, columns, accent-blind search, import and export, About, and the close step.
#include "TFormMain.h"

#include "AppSettings.h"
#include "ContactTableModel.h"
#include "about/TFormSplashScreen.h"
#include "about/TFrmAbout.h"
#include "columns/AdjustGrid.h"
#include "columns/TFormSetColumns.h"
#include "interchange/InterchangeCommands.h"
#include "reminders/TFormAnnif.h"
#include "widgets/GroupTree.h"

#include <QAction>
#include <QTableView>
#include <QTreeWidget>

namespace adrelo {

void TFormMain::M_AnnifClick() {
    auto* form = findChild<TFormAnnif*>();
    if (!form) return;
    form->setQuery(Query.get());
    form->exec();
}

void TFormMain::M_SetColumnsClick() {
    auto* form = findChild<TFormSetColumns*>();
    if (!form) return;
    form->attach(*db, *Query,
                 [this](const QList<GridColumn>& columns) { showGridColumns(columns); });
    form->exec();
}

// Kept at once, so a crash later does not lose the choice.
void TFormMain::M_IgnoreAccentsClick() {
    const bool on = M_IgnoreAccents->isChecked();
    AppSettings::setIgnoreAccents(on);
    m_list->setIgnoreAccents(on);
}

// New groups join the tree, and the list and card show the new contacts.
void TFormMain::M_ImportContactsClick() {
    importFiles({});
}

void TFormMain::importFiles(const QStringList& files) {
    if (InterchangeCommands::importContacts(this, *db, GroupTree::groupNames(*Tree),
                                            m_list->activeGroup(), files))
        showRestoredData();
}

void TFormMain::M_ExportContactsClick() {
    InterchangeCommands::exportContacts(this, *db, *Table, m_list->activeGroup());
}

// Not modal: a second use brings the same window forward.
void TFormMain::M_AboutProgramClick() {
    auto* about = findChild<TFrmAbout*>();
    if (!about) return;
    about->show();
    about->raise();
    about->activateWindow();
}

// The main window goes first; the program ends once the support screen closes.
void TFormMain::FormCloseQuery() {
    hide();
    if (auto* splash = findChild<TFormSplashScreen*>()) splash->exec();
}

} // namespace adrelo
