/*
 * Carries the call command. Call shows the chooser only when a phone client can be found and the
 * contact has at least one phone field filled in. CallSkype dials a composed number. If the client
 * is not running, it starts the client; otherwise it attaches and places the call.
 */
#include "PhoneCommands.h"

#include "CallHost.h"
#include "PhoneChooser.h"
#include "PhoneNumber.h"
#include "Telephony.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/MessageBoxes.h"

namespace adrelo {

namespace {

// A test that cannot be made counts as no client.
bool clientInstalled(Telephony& telephony) {
    // A TelephonyError during the check is taken as "not installed"; other exceptions pass
    // through.
    try {
        return telephony.isInstalled();
    } catch (const TelephonyError&) {
        return false;
    }
}

// Fax is skipped. Any non-empty phone field counts, even one without digits.
bool hasAnyNumber(const TableCursor& table) {
    for (const FieldSide side : {FieldSide::Personal, FieldSide::Business})
        for (const Field f : ContactFields::phones(side))
            if (f != Field::BusinessFax && !table.text(fieldName(f)).isEmpty()) return true;
    return false;
}

} // namespace

QString PhoneCommands::notInstalledMessage() {
    return QStringLiteral("No phone program is set up to make calls on this computer.\n"
                          "To set one up, run:\n"
                          "xdg-mime default your-phone.desktop x-scheme-handler/tel");
}

QString PhoneCommands::notRunningMessage() {
    return QStringLiteral("The phone program is not running. Adrelo will start it for you.");
}

void PhoneCommands::Call(CallHost& host, Telephony& telephony, PhoneChooser& chooser,
                         QWidget* parent) {
    if (!clientInstalled(telephony)) {
        MessageBoxes::info(parent, notInstalledMessage());
        return;
    }
    // A contact without numbers ends the command silently.
    if (!hasAnyNumber(host.callee())) return;
    chooser.showModalFor(host);
}

void PhoneCommands::CallSkype(const QString& numSkipe, Telephony& telephony, QWidget* parent) {
    if (!PhoneNumber::isDialable(numSkipe)) return;
    // When the client has to be started, this attempt places no call; the user has to call again.
    if (!telephony.clientIsRunning()) {
        MessageBoxes::warning(parent, notRunningMessage());
        telephony.startClient(false, true);
        return;
    }
    telephony.attach(7, true);
    // Only the first target is used; the others stay empty.
    telephony.placeCall(numSkipe, QString(), QString(), QString());
}

} // namespace adrelo
