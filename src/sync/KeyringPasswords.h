#pragma once

#include "PasswordStore.h"

namespace adrelo {

// The desktop's keyring (Secret Service) through QtKeychain.
class KeyringPasswords : public PasswordStore {
public:
    std::optional<QString> read(const QString& account) override;
    void write(const QString& account, const QString& password) override;
    void forget(const QString& account) override;
};

} // namespace adrelo
