#include "ProgramWindows.h"

#include "TFormMain.h"
#include "about/TFormSplashScreen.h"
#include "about/TFrmAbout.h"
#include "actions/TFormGMap.h"
#include "actions/TFormHyperlink.h"
#include "actions/TFormSkype.h"
#include "columns/TFormSetColumns.h"
#include "editing/TFormNewEditContact.h"
#include "editing/TFormNewGroup.h"
#include "printing/TFormBook.h"
#include "printing/TFormPreview.h"
#include "reminders/TFormAnnif.h"

namespace adrelo {

ProgramWindows::ProgramWindows() {
    m_main = std::make_unique<TFormMain>();
    FormMain = m_main.get();
    FormNewGroup = new TFormNewGroup(FormMain);
    FormNewEditContact = new TFormNewEditContact(FormMain);
    FrmAbout = new TFrmAbout(FormMain);
    FormSetColumns = new TFormSetColumns(FormMain);
    FormHyperlink = new TFormHyperlink(FormMain);
    FormGMap = new TFormGMap(FormMain);
    FormPreview = new TFormPreview(FormMain);
    FormSkype = new TFormSkype(FormMain);
    FormBook = new TFormBook(FormMain);
    FormAnnif = new TFormAnnif(FormMain);
    FormSplashScreen = new TFormSplashScreen(FormMain);
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::showMain() {
    FormMain->show();
}

} // namespace adrelo
