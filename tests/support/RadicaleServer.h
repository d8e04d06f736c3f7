#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace adrelo::test {

// A Radicale of its own on a free port of 127.0.0.1, with its own storage
// folder, one user with a plain htpasswd password and one empty address
// book, /alice/contacts/. The tests and the sync benchmark share it.
class RadicaleServer {
public:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "s3cret pass";

    static bool available() { return !QStandardPaths::findExecutable("radicale").isEmpty(); }

    RadicaleServer() {
        QDir root(m_dir.path());
        root.mkpath(kBookFolder);
        write(kBookFolder + QStringLiteral("/.Radicale.props"),
              R"({"tag": "VADDRESSBOOK", "D:displayname": "Contacts"})");
        write(QStringLiteral("users"), QByteArray(kUser) + ':' + kPassword + '\n');
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        write(QStringLiteral("config"),
              QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                             "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                             "htpasswd_encryption = plain\ndelay = 0\n"
                             "[rights]\ntype = owner_only\n"
                             "[storage]\nfilesystem_folder = %3\n"
                             "[logging]\nlevel = warning\n"
                             "[web]\ntype = none\n")
                  .arg(m_port)
                  .arg(m_dir.filePath(QStringLiteral("users")),
                       m_dir.filePath(QStringLiteral("storage")))
                  .toUtf8());
        start();
    }
    ~RadicaleServer() { stop(); }
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    bool start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("radicale"),
                        {QStringLiteral("--config"), m_dir.filePath(QStringLiteral("config"))});
        if (!m_process.waitForStarted()) return false;
        // Ready once it takes connections; a bounded number of tries.
        for (int i = 0; i < 200; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(100)) return true;
            if (m_process.state() == QProcess::NotRunning) return false;
            QThread::msleep(50);
        }
        return false;
    }
    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished();
    }
    bool running() const { return m_process.state() == QProcess::Running; }

    QUrl root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port)); }
    QUrl book() const { return root().resolved(QUrl(QStringLiteral("/alice/contacts/"))); }
    QString storage() const { return m_dir.filePath(QStringLiteral("storage")); }
    // The address book's folder in the storage: one .vcf file per card,
    // named as its href's last part.
    QString bookFolder() const { return m_dir.filePath(kBookFolder); }

private:
    inline static const QString kBookFolder =
        QStringLiteral("storage/collection-root/alice/contacts");

    void write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace adrelo::test
