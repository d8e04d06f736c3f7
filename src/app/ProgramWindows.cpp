#include "ProgramWindows.h"

#include "RaiseChannel.h"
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
#include "widgets/ErrorBox.h"

#include <QApplication>
#include <QTimer>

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

bool ProgramWindows::acceptRaiseRequests() {
    m_raiseChannel =
        std::make_unique<RaiseChannel>(RaiseChannel::socketPathFor(FormMain->dataFolder()));
    QObject::connect(m_raiseChannel.get(), &RaiseChannel::raiseRequested, FormMain,
                     [this](const QStringList& files) {
                         raiseMain();
                         openFiles(files);
                     });
    return m_raiseChannel->listen();
}

void ProgramWindows::raiseMain() {
    // While the support screen closes the program the main window stays hidden.
    if (FormMain->isHidden() && !QApplication::activeModalWidget()) return;
    FormMain->setWindowState(FormMain->windowState() & ~Qt::WindowMinimized);
    FormMain->show();
    FormMain->raise();
    FormMain->activateWindow();
    // A dialog open over the main window is what the user must see.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

namespace {

// The import opens once no dialog is up; a window that is closing opens none.
void importWhenFree(TFormMain* form, const QStringList& files) {
    if (form->isHidden()) return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(250, form, [form, files] { importWhenFree(form, files); });
        return;
    }
    ErrorBox::guard(form, [&] { form->importFiles(files); });
}

} // namespace

void ProgramWindows::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    // Queued: the socket or the start-up that asked is done before the
    // import's modal preview runs its own loop.
    QTimer::singleShot(0, FormMain, [form = FormMain, files] { importWhenFree(form, files); });
}

} // namespace adrelo
