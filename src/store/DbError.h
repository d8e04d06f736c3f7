#pragma once

#include <QString>
#include <stdexcept>

namespace adrelo {

// An error raised by the engine layer. Its text is what the user sees in the
// message box at the window edge.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace adrelo
