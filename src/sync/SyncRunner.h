#pragma once

#include "SyncAll.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

class QThread;

namespace adrelo {

class PasswordStore;

// Synchronises every account of a book on a worker thread with its own
// connection to the file, so the window never waits for the network.
class SyncRunner : public QObject {
    Q_OBJECT
public:
    explicit SyncRunner(PasswordStore& passwords, QObject* parent = nullptr);
    ~SyncRunner() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Does nothing while a sync runs. Raises when the keyring fails.
    // `quiet`: no account is no fault (a sync the window started itself).
    void start(const QString& databasePath, bool quiet = false);
    // Stops the sync at once, aborting the request in flight; what was done
    // is kept and the next sync finishes the work.
    void cancel() { m_cancel = true; }

signals:
    // "Synchronising… 120 of 400"
    void progress(const QString& text);
    // One line per account; `ok` false when one of them failed or the sync
    // was cancelled. `changedHere`: the book may have changed. Accounts
    // whose password the server refused are named.
    void finished(const QString& text, bool ok, bool changedHere,
                  const QStringList& passwordRefused);

private:
    PasswordStore& m_passwords;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel = false;
    SyncReport m_report; // written by the worker, read once it has ended
};

} // namespace adrelo
