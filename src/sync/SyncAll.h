#pragma once

#include "DavError.h"
#include "SyncStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace adrelo {

class Database;
class PasswordStore;

// An account with the password the keyring gave for it.
struct SyncJob {
    SyncAccount account;
    QString password;
    QByteArray trustedCertificate; // SHA-256; empty: the system's authorities only
};

struct SyncReport {
    QStringList lines; // one per account
    bool ok = true;    // false when one of them failed
    bool changedHere = false;
    QStringList passwordRefused; // the accounts whose server answered 401
};

// What the window's Synchronise Now and `adrelo --sync` share.
class SyncAll {
public:
    // Every account of the book, its password read from the keyring (empty
    // when none is kept). Raises when the keyring fails.
    static QList<SyncJob> jobs(Database& db, PasswordStore& passwords);

    // Each account in turn on this thread; a failed one leaves the others
    // to run. `named`: each line starts with the account's address.
    // SyncCancelled from `progress`, or from a request aborted once
    // `cancel` is set, passes through.
    static SyncReport run(Database& db, const QList<SyncJob>& jobs,
                          const std::function<void(int, int)>& progress, bool named,
                          const std::atomic<bool>* cancel = nullptr);

    static QString noAccount();
};

} // namespace adrelo
