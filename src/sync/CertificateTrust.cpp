/*
 * Pins one server certificate by its SHA-256 and describes any refusal in words. covers decides
 * whether a handshake's errors may be ignored: only when each error names the peer and the peer's
 * digest is the trusted one. CertificateProbe runs a bare TLS handshake on a local event loop and
 * sorts the result into an outcome, recording the digest and reasons of a refused certificate.
 * reasons, untrusted and refusal build the messages that the prompt and a failed sync show.
 */
#include "CertificateTrust.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>

namespace adrelo {

QByteArray CertificateTrust::digest(const QSslCertificate& certificate) {
    // A null certificate gives an empty digest, which never equals a non-empty trusted one.
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

QString CertificateTrust::fingerprintText(const QByteArray& sha256) {
    // Upper-case hex pairs joined by colons, for example "AB:CD:01".
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

bool CertificateTrust::covers(const QList<QSslError>& errors, const QSslCertificate& peer,
                              const QByteArray& trusted) {
    // With nothing trusted, a null peer or a different digest, no error is let through.
    if (trusted.isEmpty() || peer.isNull() || digest(peer) != trusted) return false;
    for (const QSslError& e : errors)
        if (!e.certificate().isNull() && e.certificate() != peer) return false;
    return true;
}

QString CertificateTrust::reasons(const QList<QSslError>& errors) {
    QStringList out;
    for (const QSslError& e : errors) {
        QString why;
        switch (e.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
            why = QStringLiteral("self-signed");
            break;
        case QSslError::CertificateExpired:
            why = QStringLiteral("expired");
            break;
        case QSslError::CertificateNotYetValid:
            why = QStringLiteral("not valid yet");
            break;
        case QSslError::HostNameMismatch:
            why = QStringLiteral("issued for another name");
            break;
        case QSslError::CertificateRevoked:
            why = QStringLiteral("revoked");
            break;
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            why = QStringLiteral("issued by an authority this system does not know");
            break;
        default:
            why = e.errorString();
        }
        // Several errors can give the same reason (the four issuer errors give one), and each
        // reason is listed only once.
        if (!out.contains(why)) out << why;
    }
    return out.join(QStringLiteral(", "));
}

QString CertificateTrust::untrusted(const QString& host, const QString& reasons,
                                    const QByteArray& trusted) {
    const QString what =
        trusted.isEmpty()
            ? QStringLiteral("The server's certificate for %1 is not trusted (%2).")
            : QStringLiteral("The server's certificate for %1 has changed: it is not the one "
                             "trusted for this account (%2).");
    return what.arg(host, reasons);
}

QString CertificateTrust::refusal(const QString& host, const QString& reasons,
                                  const QByteArray& trusted) {
    return untrusted(host, reasons, trusted) +
           QStringLiteral(" Nothing was sent. To see its fingerprint and trust it, save the "
                          "account again in Data, Sync Accounts.");
}

CertificateCheck CertificateProbe::check(const QUrl& url, const QByteArray& trusted,
                                         int timeoutMs) {
    CertificateCheck out;
    out.host = url.host();
    // Plain http has no certificate to judge, so it counts as Valid.
    if (url.scheme() != u"https") {
        out.outcome = CertificateCheck::Valid;
        return out;
    }
    QSslSocket socket;
    QEventLoop loop;
    QList<QSslError> refused;
    bool pinned = false;
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        const QSslCertificate peer = socket.peerCertificate();
        // The trusted certificate's errors are ignored so the handshake can finish. `pinned` marks
        // that it needed the pin.
        if (CertificateTrust::covers(errors, peer, trusted)) {
            socket.ignoreSslErrors(errors);
            pinned = true;
            return;
        }
        refused = errors;
        out.sha256 = CertificateTrust::digest(peer);
    });
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The port defaults to 443 when the address gives none.
    socket.connectToHostEncrypted(url.host(), quint16(url.port(443)));
    // The loop runs only if the connect did not fail at once; it ends on encryption, on a socket
    // error or on the timeout.
    if (socket.state() != QAbstractSocket::UnconnectedState) loop.exec();

    // When the socket is neither encrypted nor refused (timeout, unreachable host), the outcome
    // stays Unreachable.
    if (socket.isEncrypted())
        out.outcome = pinned ? CertificateCheck::Trusted : CertificateCheck::Valid;
    else if (!refused.isEmpty())
        out.outcome = CertificateCheck::Untrusted;
    out.reasons = CertificateTrust::reasons(refused);
    socket.abort();
    return out;
}

} // namespace adrelo
