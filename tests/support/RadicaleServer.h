/*
 * Runs a Radicale process that a test owns, set up entirely inside a temporary folder. The
 * constructor writes the address book's props, the users file and the config, picks a free port,
 * optionally makes a certificate, and starts the server. start and stop can be called again later,
 * for example by renewCertificate, and the destructor stops the process. The URL helpers build
 * addresses from the port and the scheme, so they are only meaningful after construction.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace adrelo::test {

// A Radicale of its own on a free port of 127.0.0.1, with its own storage
// folder, one user with a plain htpasswd password and one empty address
// book, /alice/contacts/; the tests and the sync benchmark share it. With
// Tls, it speaks https with a self-signed certificate for 127.0.0.1 made by
// openssl into its folder.
class RadicaleServer {
public:
    // These are written to the users file as "alice:s3cret pass" and read with plain htpasswd
    // encryption.
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "s3cret pass";
    enum Scheme { Http, Tls };

    static bool available() { return !QStandardPaths::findExecutable("radicale").isEmpty(); }
    static bool tlsAvailable() {
        return available() && !QStandardPaths::findExecutable("openssl").isEmpty();
    }

    explicit RadicaleServer(Scheme scheme = Http) : m_tls(scheme == Tls) {
        QDir root(m_dir.path());
        root.mkpath(kBookFolder);
        write(kBookFolder + QStringLiteral("/.Radicale.props"),
              R"({"tag": "VADDRESSBOOK", "D:displayname": "Contacts"})");
        write(QStringLiteral("users"), QByteArray(kUser) + ':' + kPassword + '\n');
        // Listening on port 0 lets the system choose a free port. The probe closes before Radicale
        // binds to that port.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        // The ssl lines go into the config only when Tls was asked for and openssl succeeded.
        // Their paths are already filled in, so they do not compete with the %1..%3 placeholders
        // below.
        const QString tls = m_tls && makeCertificate()
                                ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                                      .arg(m_dir.filePath(QStringLiteral("cert.pem")),
                                           m_dir.filePath(QStringLiteral("key.pem")))
                                : QString();
        // .arg(m_port) fills %1, then the two-argument .arg fills %2 with the users file and %3
        // with the storage folder. delay = 0 drops Radicale's wait after a failed login, and
        // owner_only lets alice reach only her own collections.
        write(QStringLiteral("config"),
              (QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n") + tls +
               QStringLiteral("[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                              "htpasswd_encryption = plain\ndelay = 0\n"
                              "[rights]\ntype = owner_only\n"
                              "[storage]\nfilesystem_folder = %3\n"
                              "[logging]\nlevel = warning\n"
                              "[web]\ntype = none\n"))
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
        // Radicale's stderr goes to the test's stderr, so its warnings show up in the test output.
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
        // Returns at once when nothing is running, so stop after stop, or the destructor after
        // renewCertificate failed, does nothing. kill is not a graceful shutdown, and
        // waitForFinished reaps the process.
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished();
    }
    bool running() const { return m_process.state() == QProcess::Running; }

    // Another address book of alice's, /alice/<name>/, made in the storage
    // folder as Radicale would.
    QUrl addBook(const QString& name, const QString& displayName) {
        QDir(m_dir.path()).mkpath(QStringLiteral("storage/collection-root/alice/") + name);
        write(QStringLiteral("storage/collection-root/alice/%1/.Radicale.props").arg(name),
              QStringLiteral(R"({"tag": "VADDRESSBOOK", "D:displayname": "%1"})")
                  .arg(displayName)
                  .toUtf8());
        return root().resolved(QUrl(QStringLiteral("/alice/%1/").arg(name)));
    }

    // A new key and certificate, and the server restarted with them.
    bool renewCertificate() {
        // The config already names key.pem and cert.pem, so overwriting them and starting again
        // serves the new pair.
        stop();
        return makeCertificate() && start();
    }
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QSslCertificate certificate() const {
        QFile f(certificateFile());
        // A null certificate comes back when the file cannot be read.
        if (!f.open(QIODevice::ReadOnly)) return QSslCertificate();
        return QSslCertificate(&f, QSsl::Pem);
    }

    QUrl root() const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_port));
    }
    QUrl book() const { return root().resolved(QUrl(QStringLiteral("/alice/contacts/"))); }
    QString storage() const { return m_dir.filePath(QStringLiteral("storage")); }
    // The address book's folder in the storage: one .vcf file per card,
    // named as its href's last part.
    QString bookFolder() const { return m_dir.filePath(kBookFolder); }

private:
    // An EC key: made in a moment, unlike RSA.
    bool makeCertificate() {
        // This builds a self-signed certificate with openssl req -x509. -nodes leaves the key
        // without a passphrase so Radicale can load it. The subjectAltName IP entry lets a client
        // match the certificate to 127.0.0.1. It is valid for 2 days.
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                       m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                       m_dir.filePath(QStringLiteral("cert.pem"))});
        // Success needs the process to finish normally with exit code 0.
        return openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit &&
               openssl.exitCode() == 0;
    }

    // The path is relative to m_dir. It is the on-disk folder of the collection at
    // /alice/contacts/.
    inline static const QString kBookFolder =
        QStringLiteral("storage/collection-root/alice/contacts");

    void write(const QString& name, const QByteArray& bytes) {
        // Paths are relative to the temporary folder. WriteOnly truncates any earlier content.
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    // This holds the config, users, certificate and storage for the server's whole life. It is
    // removed with the object, after the destructor has stopped the process.
    QTemporaryDir m_dir;
    QProcess m_process;
    // This stays 0 until the probe in the constructor picks a port.
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace adrelo::test
