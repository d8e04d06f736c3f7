#include "RaiseChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <optional>

#include <unistd.h>

namespace adrelo {

namespace {

// One line: "raise", then each file percent-encoded after a blank, so that
// no path can break the line.
const QByteArray kRequest = QByteArrayLiteral("raise");

QByteArray requestLine(const QStringList& files) {
    QByteArray line = kRequest;
    for (const QString& file : files)
        line += ' ' + file.toUtf8().toPercentEncoding();
    return line + '\n';
}

// The files of a request line; nullopt for a line that is no request.
std::optional<QStringList> filesOf(QByteArray line) {
    if (!line.endsWith('\n')) return std::nullopt;
    line.chop(1);
    QList<QByteArray> parts = line.split(' ');
    if (parts.takeFirst() != kRequest) return std::nullopt;
    QStringList files;
    for (const QByteArray& part : parts)
        if (!part.isEmpty()) files << QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    return files;
}

} // namespace

RaiseChannel::RaiseChannel(const QString& socketPath, QObject* parent)
    : QObject(parent), m_socketPath(socketPath), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { readRequest(); });
}

RaiseChannel::~RaiseChannel() = default;

QString RaiseChannel::socketPathFor(const QString& dataFolder) {
    // A socket path is short (about 100 bytes): the folder goes in as a hash.
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString name = QStringLiteral("adrelo-%1.raise").arg(QString::fromLatin1(hash));
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir(runtimeDir).exists()) return QDir(runtimeDir).filePath(name);
    return QStringLiteral("/tmp/%1-%2").arg(::getuid()).arg(name);
}

bool RaiseChannel::listen() {
    if (m_server->isListening()) return true;
    QLocalServer::removeServer(m_socketPath);
    return m_server->listen(m_socketPath);
}

bool RaiseChannel::requestRaise(const QString& socketPath, int timeoutMs) {
    return requestRaise(socketPath, QStringList(), timeoutMs);
}

bool RaiseChannel::requestRaise(const QString& socketPath, const QStringList& files,
                                int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(requestLine(files));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running copy closes the connection once it has read the request.
    socket.waitForDisconnected(timeoutMs);
    return true;
}

void RaiseChannel::readRequest() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto handle = [this, socket] {
            if (!socket->canReadLine()) return;
            const std::optional<QStringList> files = filesOf(socket->readLine());
            socket->disconnectFromServer();
            if (files) emit raiseRequested(*files);
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}

} // namespace adrelo
