#pragma once

#include "DavXml.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <atomic>

namespace adrelo {

struct DavReply {
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QByteArray location;
    QUrl url; // where the request ended, after redirects
};

// A card as the server sent it.
struct ServerCard {
    QString href; // path, decoded form as the server lists it
    QByteArray etag;
    QByteArray card;
};

// What sync-collection reports since a token.
struct CollectionChanges {
    QString token;
    QList<std::pair<QString, QByteArray>> changed; // href, ETag
    QStringList removed;
};

// A CardDAV client: each call sends one request and waits for its answer on
// a local event loop, so it belongs on a worker thread or in a test, never
// on the window's thread. Failures raise DavError with a text for the user.
class DavClient {
public:
    DavClient(const QString& user, const QString& password);

    // No answer within this time is a failure.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // The SHA-256 of the one certificate the account trusts beyond the
    // system's authorities; any other that fails the checks raises
    // CertificateError.
    void trustCertificate(const QByteArray& sha256) { m_trusted = sha256; }

    // Once the flag is set, the request in flight is aborted and
    // SyncCancelled raised, rather than waiting for the answer.
    void setCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }

    // Requests sent, and the time spent waiting for their answers, which is
    // the server's share of a sync (benchmarks report it).
    int requestCount() const { return m_requests; }
    double waitedMs() const { return double(m_waitedNs) / 1e6; }

    DavReply send(const QByteArray& verb, const QUrl& url, const QByteArray& body = {},
                  const QList<std::pair<QByteArray, QByteArray>>& headers = {});

    Multistatus propfind(const QUrl& url, int depth, const QByteArray& body);
    // The ETags of the cards in a collection.
    QList<std::pair<QString, QByteArray>> etags(const QUrl& collection);
    QList<ServerCard> multiget(const QUrl& collection, const QStringList& hrefs);
    // Raises DavError with status 403 or 409 when the token is no longer valid.
    CollectionChanges syncCollection(const QUrl& collection, const QString& token);
    // Creates (no ETag: If-None-Match: *) or replaces (If-Match) a card and
    // returns its new ETag, empty when the server does not say.
    QByteArray put(const QUrl& url, const QByteArray& card, const QByteArray& etag);
    void remove(const QUrl& url, const QByteArray& etag);

    // Plain http is refused for any host but this machine: it would send the
    // password in clear.
    static bool isAllowed(const QUrl& url);

private:
    DavReply sendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                      const QList<std::pair<QByteArray, QByteArray>>& headers);
    [[noreturn]] static void fail(const DavReply& reply, const QByteArray& verb);

    QNetworkAccessManager m_net;
    QByteArray m_authorization;
    int m_timeoutMs = 30000;
    QByteArray m_trusted;
    const std::atomic<bool>* m_cancel = nullptr;
    int m_requests = 0;
    qint64 m_waitedNs = 0;
};

} // namespace adrelo
