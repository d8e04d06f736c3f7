#pragma once

#include <QString>

class QWidget;

namespace adrelo {

class CallHost;
class Telephony;
class PhoneChooser;

// The call command: find the client, let the user pick a number, dial it.
class PhoneCommands {
public:
    static QString notInstalledMessage();
    static QString notRunningMessage();

    // Tells the user when no client is installed; does nothing when the
    // contact has no number; otherwise shows the chooser.
    static void Call(CallHost& host, Telephony& telephony, PhoneChooser& chooser, QWidget* parent);
    // Dials `numSkipe`, starting the client first when it is not running.
    // Errors of the telephony layer pass through to the caller.
    static void CallSkype(const QString& numSkipe, Telephony& telephony, QWidget* parent);
};

} // namespace adrelo
