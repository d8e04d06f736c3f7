#include "ProgramWindows.h"

#include "MainWindow.h"
#include "RaiseChannel.h"
#include "about/AboutBox.h"
#include "about/SupportScreen.h"
#include "actions/LinkChooser.h"
#include "actions/MapChooser.h"
#include "actions/PhoneChooser.h"
#include "columns/SetColumnsDialog.h"
#include "editing/ContactEditor.h"
#include "editing/GroupDialog.h"
#include "printing/BookPrintWindow.h"
#include "printing/EnvelopeWindow.h"
#include "printing/LabelWindow.h"
#include "reminders/BirthdaysWindow.h"
#include "sync/SyncAccountsDialog.h"
#include "widgets/ErrorBox.h"

#include <QApplication>
#include <QTimer>

namespace adrelo {

ProgramWindows::ProgramWindows() {
    m_main = std::make_unique<MainWindow>();
    FormMain = m_main.get();
    FormNewGroup = new GroupDialog(FormMain);
    FormNewEditContact = new ContactEditor(FormMain);
    FrmAbout = new AboutBox(FormMain);
    FormSetColumns = new SetColumnsDialog(FormMain);
    FormHyperlink = new LinkChooser(FormMain);
    FormGMap = new MapChooser(FormMain);
    FormPreview = new EnvelopeWindow(FormMain);
    FormSkype = new PhoneChooser(FormMain);
    FormBook = new BookPrintWindow(FormMain);
    FormLabels = new LabelWindow(FormMain);
    FormAnnif = new BirthdaysWindow(FormMain);
    FormSyncAccounts = new SyncAccountsDialog(FormMain);
    FormSplashScreen = new SupportScreen(FormMain);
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
void importWhenFree(MainWindow* form, const QStringList& files) {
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
