#pragma once

#include "sync/PasswordStore.h"

#include <QHash>

namespace adrelo::test {

// Passwords kept in memory in place of the desktop's keyring.
class FakePasswords : public PasswordStore {
public:
    QHash<QString, QString> kept;

    std::optional<QString> read(const QString& account) override {
        const auto it = kept.constFind(account);
        return it == kept.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& account, const QString& password) override {
        kept.insert(account, password);
    }
    void forget(const QString& account) override { kept.remove(account); }
};

} // namespace adrelo::test
