#pragma once

#include <QObject>
#include <QString>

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
    void start(const QString& databasePath);

signals:
    // "Synchronising… 120 of 400"
    void progress(const QString& text);
    // One line per account; `ok` false when one of them failed.
    void finished(const QString& text, bool ok);

private:
    PasswordStore& m_passwords;
    QThread* m_thread = nullptr;
};

} // namespace adrelo
