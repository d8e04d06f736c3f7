#pragma once

#include <QStringList>
#include <memory>

namespace adrelo {

class TFormMain;
class TFormNewGroup;
class TFormNewEditContact;
class TFrmAbout;
class TFormSetColumns;
class TFormHyperlink;
class TFormGMap;
class TFormPreview;
class TFormSkype;
class TFormBook;
class TFormAnnif;
class TFormSplashScreen;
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

    TFormMain* FormMain = nullptr;
    TFormNewGroup* FormNewGroup = nullptr;
    TFormNewEditContact* FormNewEditContact = nullptr;
    TFrmAbout* FrmAbout = nullptr;
    TFormSetColumns* FormSetColumns = nullptr;
    TFormHyperlink* FormHyperlink = nullptr;
    TFormGMap* FormGMap = nullptr;
    TFormPreview* FormPreview = nullptr;
    TFormSkype* FormSkype = nullptr;
    TFormBook* FormBook = nullptr;
    TFormAnnif* FormAnnif = nullptr;
    TFormSplashScreen* FormSplashScreen = nullptr;

private:
    std::unique_ptr<TFormMain> m_main;
    std::unique_ptr<RaiseChannel> m_raiseChannel;
};

} // namespace adrelo
