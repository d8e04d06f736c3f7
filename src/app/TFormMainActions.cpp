// Links and calls for the selected contact.
#include "TFormMain.h"

#include "actions/DesktopLinkOpener.h"
#include "actions/DesktopTelephony.h"
#include "actions/LinkCommands.h"
#include "actions/PhoneCommands.h"
#include "actions/TFormGMap.h"
#include "actions/TFormHyperlink.h"
#include "actions/TFormSkype.h"

namespace adrelo {

namespace {
// The choosers are created with the program's other windows; a main window
// made on its own (as in tests) gets one at first use.
template <typename Window> Window& chooser(TFormMain& main) {
    if (auto* window = main.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly))
        return *window;
    return *new Window(&main);
}
} // namespace

LinkOpener& TFormMain::linkOpener() {
    if (!m_linkOpener) m_linkOpener = std::make_unique<DesktopLinkOpener>();
    return *m_linkOpener;
}

void TFormMain::setLinkOpener(std::unique_ptr<LinkOpener> opener) {
    m_linkOpener = std::move(opener);
}

Telephony& TFormMain::telephony() {
    if (!m_telephony) m_telephony = std::make_unique<DesktopTelephony>();
    return *m_telephony;
}

void TFormMain::setTelephony(std::unique_ptr<Telephony> telephony) {
    m_telephony = std::move(telephony);
}

void TFormMain::M_CallClick() {
    PhoneCommands::Call(*this, chooser<TFormSkype>(*this));
}

void TFormMain::CallSkype() {
    PhoneCommands::CallSkype(NumSkipe, telephony(), this);
}

void TFormMain::M_SendEmailClick() {
    LinkCommands::SendEmail(*Table, chooser<TFormHyperlink>(*this), linkOpener());
}

void TFormMain::M_OpenWebPageClick() {
    LinkCommands::OpenWebPage(*Table, chooser<TFormHyperlink>(*this), linkOpener());
}

void TFormMain::M_ShowInGoogleMapsClick() {
    LinkCommands::ShowInGoogleMaps(*Table, chooser<TFormGMap>(*this), linkOpener());
}

void TFormMain::M_OnlineHelpClick() {
    LinkCommands::OnlineHelp(linkOpener());
}

} // namespace adrelo
