#pragma once

#include <QString>
#include <stdexcept>

namespace adrelo {

// A failure inside the telephony layer. The call flow drops it silently.
class TelephonyError : public std::runtime_error {
public:
    explicit TelephonyError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The operations the call flow needs of a telephony client, in the order it
// uses them. Any of them may raise TelephonyError.
class Telephony {
public:
    virtual ~Telephony() = default;

    // Whether a client is installed at all.
    virtual bool isInstalled() = 0;
    // Whether the client can take a call now.
    virtual bool clientIsRunning() = 0;
    // Starts the client without waiting for it; the flags are passed on as
    // the call flow gives them (false, true).
    virtual void startClient(bool minimized, bool quiet) = 0;
    // Connects to the running client; with `wait`, returns once it stands.
    virtual void attach(int protocol, bool wait) = 0;
    // Starts a call to `target`; the other targets are for conferences.
    virtual void placeCall(const QString& target, const QString& target2, const QString& target3,
                           const QString& target4) = 0;
};

} // namespace adrelo
