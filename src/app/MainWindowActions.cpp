// Links and calls for the selected contact.
#include "MainWindow.h"

#include "actions/DesktopLinkOpener.h"
#include "actions/DesktopTelephony.h"
#include "actions/LinkChooser.h"
#include "actions/LinkCommands.h"
#include "actions/MapChooser.h"
#include "actions/PhoneChooser.h"
#include "actions/PhoneCommands.h"
#include "widgets/OwnedDialog.h"

namespace adrelo {

// Made on first use: unless setLinkOpener has put one in first, a DesktopLinkOpener is created
// here and kept for every later link command.
LinkOpener& MainWindow::linkOpener() {
    if (!m_linkOpener) m_linkOpener = std::make_unique<DesktopLinkOpener>();
    return *m_linkOpener;
}

// Replaces any opener held before. A null pointer makes the next linkOpener() call create a
// desktop opener again.
void MainWindow::setLinkOpener(std::unique_ptr<LinkOpener> opener) {
    m_linkOpener = std::move(opener);
}

// Made on first use, like linkOpener: unless setTelephony has put one in first, a DesktopTelephony
// is created and kept.
Telephony& MainWindow::telephony() {
    if (!m_telephony) m_telephony = std::make_unique<DesktopTelephony>();
    return *m_telephony;
}

void MainWindow::setTelephony(std::unique_ptr<Telephony> telephony) {
    m_telephony = std::move(telephony);
}

// The call goes to PhoneCommands with the window, its telephony and a PhoneChooser from
// ownedDialog, which picks among the contact's numbers.
void MainWindow::M_CallClick() {
    PhoneCommands::Call(*this, telephony(), ownedDialog<PhoneChooser>(*this), this);
}

void MainWindow::CallSkype() {
    PhoneCommands::CallSkype(NumSkipe, telephony(), this);
}

void MainWindow::M_SendEmailClick() {
    LinkCommands::SendEmail(*Table, ownedDialog<LinkChooser>(*this), linkOpener());
}

void MainWindow::M_OpenWebPageClick() {
    LinkCommands::OpenWebPage(*Table, ownedDialog<LinkChooser>(*this), linkOpener());
}

// Uses a MapChooser rather than the LinkChooser that the e-mail and web page commands use.
void MainWindow::M_ShowInGoogleMapsClick() {
    LinkCommands::ShowInGoogleMaps(*Table, ownedDialog<MapChooser>(*this), linkOpener());
}

void MainWindow::M_OnlineHelpClick() {
    LinkCommands::OnlineHelp(linkOpener());
}

} // namespace adrelo
