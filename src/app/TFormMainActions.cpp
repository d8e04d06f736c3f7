// Links and calls for the selected contact.
#include "TFormMain.h"

#include "actions/DesktopLinkOpener.h"
#include "actions/DesktopTelephony.h"
#include "actions/LinkCommands.h"
#include "actions/PhoneCommands.h"
#include "actions/TFormGMap.h"
#include "actions/TFormHyperlink.h"
#include "actions/TFormSkype.h"
#include "widgets/OwnedDialog.h"

namespace adrelo {

// Built as a DesktopLinkOpener on first use unless setLinkOpener gave one before; each later call
// returns that same object.
LinkOpener& TFormMain::linkOpener() {
    if (!m_linkOpener) m_linkOpener = std::make_unique<DesktopLinkOpener>();
    return *m_linkOpener;
}

// The form takes ownership; passing null makes the next linkOpener call build the desktop opener
// again.
void TFormMain::setLinkOpener(std::unique_ptr<LinkOpener> opener) {
    m_linkOpener = std::move(opener);
}

// The same lazy pattern as linkOpener: a DesktopTelephony unless setTelephony supplied another.
Telephony& TFormMain::telephony() {
    if (!m_telephony) m_telephony = std::make_unique<DesktopTelephony>();
    return *m_telephony;
}

void TFormMain::setTelephony(std::unique_ptr<Telephony> telephony) {
    m_telephony = std::move(telephony);
}

void TFormMain::M_CallClick() {
    PhoneCommands::Call(*this, telephony(), ownedDialog<TFormSkype>(*this), this);
}

// Dials NumSkipe directly, with no chooser dialog, unlike M_CallClick.
void TFormMain::CallSkype() {
    PhoneCommands::CallSkype(NumSkipe, telephony(), this);
}

// E-mail and web page read the current record of Table and share one hyperlink chooser; the map
// command has its own, and online help needs no contact.
void TFormMain::M_SendEmailClick() {
    LinkCommands::SendEmail(*Table, ownedDialog<TFormHyperlink>(*this), linkOpener());
}

void TFormMain::M_OpenWebPageClick() {
    LinkCommands::OpenWebPage(*Table, ownedDialog<TFormHyperlink>(*this), linkOpener());
}

void TFormMain::M_ShowInGoogleMapsClick() {
    LinkCommands::ShowInGoogleMaps(*Table, ownedDialog<TFormGMap>(*this), linkOpener());
}

void TFormMain::M_OnlineHelpClick() {
    LinkCommands::OnlineHelp(linkOpener());
}

} // namespace adrelo
