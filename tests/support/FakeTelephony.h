/*
 * A Telephony that only records calls, for tests. Each override appends one "operation(arguments)"
 * entry to calls before returning, so a test can check the exact order of calls. When the
 * operation's name equals failing, that entry is recorded and then TelephonyError is thrown.
 */
#pragma once

#include "actions/Telephony.h"

#include <QStringList>

namespace adrelo::test {

// Records the operations asked of it, in order, with their arguments, and
// raises TelephonyError from the one named in `failing` (after recording it).
class FakeTelephony : public Telephony {
public:
    // These are what isInstalled and clientIsRunning return.
    bool installed = true;
    bool running = true;
    // When empty, it matches no operation, so nothing throws.
    QString failing;
    QStringList calls;

    bool isInstalled() override {
        record(QStringLiteral("isInstalled"));
        return installed;
    }
    bool clientIsRunning() override {
        record(QStringLiteral("clientIsRunning"));
        return running;
    }
    void startClient(bool minimized, bool quiet) override {
        record(QStringLiteral("startClient"), {flag(minimized), flag(quiet)});
    }
    void attach(int protocol, bool wait) override {
        record(QStringLiteral("attach"), {QString::number(protocol), flag(wait)});
    }
    void placeCall(const QString& target, const QString& target2, const QString& target3,
                   const QString& target4) override {
        record(QStringLiteral("placeCall"), {target, target2, target3, target4});
    }

private:
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    void record(const QString& operation, const QStringList& arguments = {}) {
        // For example, attach(3, true) is recorded as "attach(3,true)", and isInstalled as
        // "isInstalled()".
        calls << operation + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
        // The entry is recorded first, so calls also shows the operation that failed.
        if (operation == failing) throw TelephonyError(operation + QStringLiteral(" failed"));
    }
};

} // namespace adrelo::test
