#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace adrelo {

// How a second start reaches the copy already running: a local socket on
// which the running copy listens and a later copy asks it to come to the
// front. Apart from the single-instance lock, which alone decides who runs.
class RaiseChannel : public QObject {
    Q_OBJECT
public:
    explicit RaiseChannel(const QString& socketPath, QObject* parent = nullptr);
    ~RaiseChannel() override;

    // One channel per data folder, in the login's runtime folder.
    static QString socketPathFor(const QString& dataFolder);

    // For the copy that holds the lock: a socket left by a copy that crashed
    // is taken over.
    bool listen();
    // For a later copy: true when the running copy took the request.
    static bool requestRaise(const QString& socketPath, int timeoutMs = 2000);
    // The same, handing over the files the later copy was started with, for
    // the running copy to open.
    static bool requestRaise(const QString& socketPath, const QStringList& files,
                             int timeoutMs = 2000);

signals:
    // `files`: absolute paths the later copy was given; often none.
    void raiseRequested(const QStringList& files);

private:
    void readRequest();

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};

} // namespace adrelo
