#pragma once

#include "DavError.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

namespace adrelo {

// A server certificate that failed the system's checks: refused unless the
// user trusted exactly this certificate (its SHA-256) for the account.
class CertificateError : public DavError {
public:
    CertificateError(const QString& host, const QByteArray& sha256, const QString& message)
        : DavError(0, message), m_host(host), m_sha256(sha256) {}
    QString host() const { return m_host; }
    QByteArray sha256() const { return m_sha256; }

private:
    QString m_host;
    QByteArray m_sha256;
};

// What an account trusts beyond the system's authorities: one certificate,
// named by its SHA-256 digest. Errors are only ever let through for that
// certificate, never for a host or for all.
class CertificateTrust {
public:
    static QByteArray digest(const QSslCertificate& certificate);
    // "AB:CD:…", as browsers and `openssl x509 -fingerprint -sha256` show it.
    static QString fingerprintText(const QByteArray& sha256);

    // True when every error is about `peer` and `peer` is the trusted one.
    static bool covers(const QList<QSslError>& errors, const QSslCertificate& peer,
                       const QByteArray& trusted);

    // "self-signed, issued for another name"
    static QString reasons(const QList<QSslError>& errors);
    // "The server's certificate for HOST is not trusted (self-signed)."; with
    // a `trusted` digest, says the certificate has changed.
    static QString untrusted(const QString& host, const QString& reasons,
                             const QByteArray& trusted);
    // The same with where to go from there, as a failed sync reports it.
    static QString refusal(const QString& host, const QString& reasons, const QByteArray& trusted);
};

// What the server at an https address shows before anything is sent to it.
struct CertificateCheck {
    enum Outcome {
        Valid,       // the system's authorities vouch for it
        Trusted,     // the account's trusted certificate
        Untrusted,   // refused: `sha256` and `reasons` say which and why
        Unreachable, // nothing to judge now; the sync will check again
    } outcome = Unreachable;
    QString host;
    QByteArray sha256;
    QString reasons;
};

class CertificateProbe {
public:
    // A TLS handshake with the server and nothing more. Waits on a local
    // event loop, at most `timeoutMs`; plain http is Valid (nothing to check).
    static CertificateCheck check(const QUrl& url, const QByteArray& trusted,
                                  int timeoutMs = 10000);
};

} // namespace adrelo
