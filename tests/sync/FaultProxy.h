#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace adrelo::test {

// A small HTTP proxy of the test's own on 127.0.0.1 in front of a real
// server, on a thread of its own: it passes every request on, one per
// connection, except one chosen request, answered with an error status or
// never answered at all (a server that hangs).
class FaultProxy {
public:
    explicit FaultProxy(quint16 target) : m_target(target) {
        std::promise<quint16> port;
        auto ready = port.get_future();
        m_thread = std::thread([this, &port] { serve(port); });
        m_port = ready.get();
    }
    ~FaultProxy() {
        m_stop = true;
        m_thread.join();
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    QUrl root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port)); }

    // The request with this verb that comes after `skip` others with it gets
    // `status`; 0: it is read and never answered.
    void failOnce(const QByteArray& verb, int skip, int status) {
        const std::lock_guard lock(m_mutex);
        m_verb = verb;
        m_skip = skip;
        m_status = status;
        m_armed = true;
    }
    bool struck() const { return m_struck; }

private:
    void serve(std::promise<quint16>& port) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        std::vector<std::unique_ptr<QTcpSocket>> held;
        while (!m_stop) {
            if (!server.waitForNewConnection(50)) continue;
            std::unique_ptr<QTcpSocket> client(server.nextPendingConnection());
            const QByteArray request = readRequest(*client);
            if (request.isEmpty()) continue;
            const QByteArray verb = request.left(request.indexOf(' '));
            int status = -1;
            {
                const std::lock_guard lock(m_mutex);
                if (m_armed && verb == m_verb && m_skip-- == 0) {
                    m_armed = false;
                    m_struck = true;
                    status = m_status;
                }
            }
            if (status == 0) {
                held.push_back(std::move(client));
                continue;
            }
            const QByteArray answer =
                status > 0 ? QByteArray("HTTP/1.1 ") + QByteArray::number(status) +
                                 " Injected\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                           : forward(request);
            client->write(answer);
            client->waitForBytesWritten(5000);
            client->disconnectFromHost();
            if (client->state() != QAbstractSocket::UnconnectedState)
                client->waitForDisconnected(1000);
        }
    }

    static QByteArray readRequest(QTcpSocket& s) {
        QByteArray data;
        qsizetype headEnd = -1;
        while ((headEnd = data.indexOf("\r\n\r\n")) < 0) {
            if (!s.waitForReadyRead(5000)) return {};
            data += s.readAll();
        }
        qsizetype length = 0;
        for (const QByteArray& line : data.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        while (data.size() < headEnd + 4 + length) {
            if (!s.waitForReadyRead(5000)) return {};
            data += s.readAll();
        }
        return data;
    }

    // One request to the real server on a connection of its own, closed after.
    QByteArray forward(const QByteArray& request) const {
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        QByteArray head;
        for (const QByteArray& line : request.left(headEnd).split('\n'))
            if (!line.toLower().startsWith("connection:")) head += line.trimmed() + "\r\n";
        head += "Connection: close\r\n\r\n";
        QTcpSocket server;
        server.connectToHost(QHostAddress::LocalHost, m_target);
        if (!server.waitForConnected(5000)) return {};
        server.write(head + request.mid(headEnd + 4));
        QByteArray answer;
        while (server.waitForReadyRead(10000))
            answer += server.readAll();
        answer += server.readAll();
        // The client is told the connection ends with this answer.
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0) return answer;
        QByteArray out;
        for (const QByteArray& line : answer.left(end).split('\n'))
            if (!line.toLower().startsWith("connection:")) out += line.trimmed() + "\r\n";
        return out + "Connection: close\r\n\r\n" + answer.mid(end + 4);
    }

    quint16 m_target;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    QByteArray m_verb;
    int m_skip = 0;
    int m_status = 0;
    bool m_armed = false;
    std::atomic<bool> m_struck = false;
};

} // namespace adrelo::test
