#pragma once

#include <QStringList>
#include <memory>

namespace adrelo {

class MainWindow;
class GroupDialog;
class ContactEditor;
class AboutBox;
class SetColumnsDialog;
class LinkChooser;
class MapChooser;
class EnvelopeWindow;
class PhoneChooser;
class BookPrintWindow;
class LabelWindow;
class BirthdaysWindow;
class SupportScreen;
class SyncAccountsDialog;
class RaiseChannel;

// Every window of the program, each created once, hidden, in a fixed order:
// the main window first (its creation step runs then), the rest owned by it.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    void showMain();
    // Lets a later start bring the main window (or the dialog open over it)
    // to the front. False when the channel cannot be opened; the program
    // runs on without it.
    bool acceptRaiseRequests();
    void raiseMain();
    // Files the program was started with (or a later start handed over):
    // once the event loop runs, the import opens with them; while a dialog
    // is open, once it has closed.
    void openFiles(const QStringList& files);

    MainWindow* FormMain = nullptr;
    GroupDialog* FormNewGroup = nullptr;
    ContactEditor* FormNewEditContact = nullptr;
    AboutBox* FrmAbout = nullptr;
    SetColumnsDialog* FormSetColumns = nullptr;
    LinkChooser* FormHyperlink = nullptr;
    MapChooser* FormGMap = nullptr;
    EnvelopeWindow* FormPreview = nullptr;
    PhoneChooser* FormSkype = nullptr;
    BookPrintWindow* FormBook = nullptr;
    LabelWindow* FormLabels = nullptr;
    BirthdaysWindow* FormAnnif = nullptr;
    SyncAccountsDialog* FormSyncAccounts = nullptr;
    SupportScreen* FormSplashScreen = nullptr;

private:
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<RaiseChannel> m_raiseChannel;
};

} // namespace adrelo
