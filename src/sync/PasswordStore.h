#pragma once

#include <QString>
#include <optional>

namespace adrelo {

// Where account passwords are kept: the desktop's keyring, or a fake in tests.
// Never a settings file.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Nothing when none is kept; raises std::runtime_error when the keyring fails.
    virtual std::optional<QString> read(const QString& account) = 0;
    virtual void write(const QString& account, const QString& password) = 0;
    virtual void forget(const QString& account) = 0;
};

} // namespace adrelo
