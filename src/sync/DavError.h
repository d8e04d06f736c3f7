#pragma once

#include <QString>
#include <stdexcept>

namespace adrelo {

// A request the server refused or that never reached it; the text is shown
// to the user. `status` is the HTTP status, 0 when there was none.
class DavError : public std::runtime_error {
public:
    DavError(int status, const QString& message)
        : std::runtime_error(message.toStdString()), m_status(status), m_message(message) {}
    int status() const { return m_status; }
    QString message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};

// Raised when the user cancels a sync: between two steps, or by aborting the
// request in flight.
struct SyncCancelled : std::runtime_error {
    SyncCancelled() : std::runtime_error("Synchronisation cancelled") {}
};

} // namespace adrelo
