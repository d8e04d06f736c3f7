/*
 * Sends WebDAV and CardDAV requests and turns their replies into results or thrown errors. send
 * checks the scheme and follows same-host redirects, and sendOnce makes one request. sendOnce
 * blocks on a local event loop, honours a cancel flag polled from another thread, and lets SSL
 * errors through only for the account's pinned certificate. propfind, etags, multiget,
 * syncCollection, put and remove build on send and call fail, which always throws, on any
 * unexpected status. Counters of requests and time spent waiting accumulate across calls.
 */
#include "DavClient.h"

#include "CertificateTrust.h"
#include "DavError.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace adrelo {

namespace {

// Set as Content-Type on every request with a body, unless a header passed in overrides it, as put
// does.
const QByteArray kXml = "application/xml; charset=utf-8";
// How often a request in flight looks at the cancel flag.
constexpr int kCancelPollMs = 25;

} // namespace

DavClient::DavClient(const QString& user, const QString& password) {
    // Without a user name no Authorization header is sent at all.
    if (!user.isEmpty()) m_authorization = "Basic " + (user + u':' + password).toUtf8().toBase64();
}

bool DavClient::isAllowed(const QUrl& url) {
    if (url.scheme() == u"https") return true;
    // Plain http is allowed only to localhost or a loopback address; any other scheme is refused.
    if (url.scheme() != u"http") return false;
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

DavReply DavClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                         const QList<std::pair<QByteArray, QByteArray>>& headers) {
    if (!isAllowed(url))
        throw DavError(0, QStringLiteral("%1 is not safe: plain http sends the password in "
                                         "clear. Use an https address.")
                              .arg(url.toDisplayString()));
    QUrl target = url;
    // Redirects are followed here, keeping the verb and body, as well-known
    // addresses and servers moving a collection use them; five at most.
    for (int hop = 0;; ++hop) {
        DavReply out = sendOnce(verb, target, body, headers);
        if (out.status < 300 || out.status >= 400 || out.location.isEmpty() || hop == 5) return out;
        const QUrl next = target.resolved(QUrl(QString::fromUtf8(out.location)));
        // A redirect to another host or scheme is returned, not followed, so the Authorization
        // header only goes to the host it started with.
        if (next.host() != target.host() || next.scheme() != target.scheme()) return out;
        target = next;
    }
}

DavReply DavClient::sendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                             const QList<std::pair<QByteArray, QByteArray>>& headers) {
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Manual, so that send decides which redirects are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (!m_authorization.isEmpty()) request.setRawHeader("Authorization", m_authorization);
    if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, kXml);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    // Checked before anything is sent, so a cancelled sync starts no new request.
    if (m_cancel && *m_cancel) throw SyncCancelled();
    QElapsedTimer waited;
    waited.start();
    ++m_requests;
    QNetworkReply* reply = m_net.sendCustomRequest(request, verb, body);
    // Only the errors of the one certificate the account trusts are let
    // through; anything else ends the request before a byte is sent.
    QList<QSslError> refused;
    QByteArray refusedDigest;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&, reply](const QList<QSslError>& errors) {
                         const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
                         // Errors the pin covers are ignored. Otherwise they are kept, and the
                         // request fails as a CertificateError once the reply finishes.
                         if (CertificateTrust::covers(errors, peer, m_trusted)) {
                             reply->ignoreSslErrors(errors);
                             return;
                         }
                         refused = errors;
                         refusedDigest = CertificateTrust::digest(peer);
                     });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The flag is set from another thread; aborting finishes the reply.
    QTimer poll;
    bool aborted = false;
    // Every 25 ms the timer looks at the flag; on cancel it aborts the reply, which emits finished
    // and ends the loop.
    if (m_cancel) {
        QObject::connect(&poll, &QTimer::timeout, reply, [this, reply, &aborted] {
            if (!*m_cancel) return;
            aborted = true;
            reply->abort();
        });
        poll.start(kCancelPollMs);
    }
    // A reply that has already finished would never emit finished again, so the loop is skipped.
    if (!reply->isFinished()) loop.exec();
    poll.stop();
    m_waitedNs += waited.nsecsElapsed();
    if (aborted) {
        reply->deleteLater();
        throw SyncCancelled();
    }

    DavReply out;
    // The status is 0 when no HTTP response came back at all.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.etag = reply->rawHeader("ETag");
    out.location = reply->rawHeader("Location");
    out.url = url;
    const auto error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    // A certificate refusal is reported before any network error, because the refusal also ends
    // the request with an error.
    if (!refused.isEmpty())
        throw CertificateError(
            url.host(), refusedDigest,
            CertificateTrust::refusal(url.host(), CertificateTrust::reasons(refused), m_trusted));
    // HTTP error statuses are returned to the caller; only a missing response throws here.
    if (out.status == 0 && error != QNetworkReply::NoError)
        throw DavError(0, QStringLiteral("%1 could not be reached: %2")
                              .arg(url.toDisplayString(QUrl::RemoveUserInfo), errorText));
    return out;
}

// Always throws: common statuses get a plain reason, and any other status is quoted by its number.
void DavClient::fail(const DavReply& reply, const QByteArray& verb) {
    QString why;
    switch (reply.status) {
    case 401:
        why = QStringLiteral("the user name or password was refused");
        break;
    case 403:
        why = QStringLiteral("the server does not allow it");
        break;
    case 404:
        why = QStringLiteral("there is no such address book or card");
        break;
    case 412:
        why = QStringLiteral("the card was changed on the server meanwhile");
        break;
    case 507:
        why = QStringLiteral("the server has no room left");
        break;
    default:
        why = QStringLiteral("the server answered %1").arg(reply.status);
    }
    throw DavError(reply.status, QStringLiteral("%1 %2 failed: %3")
                                     .arg(QString::fromLatin1(verb),
                                          reply.url.toDisplayString(QUrl::RemoveUserInfo), why));
}

Multistatus DavClient::propfind(const QUrl& url, int depth, const QByteArray& body) {
    const DavReply reply = send("PROPFIND", url, body, {{"Depth", QByteArray::number(depth)}});
    // Only 207 Multi-Status counts as success.
    if (reply.status != 207) fail(reply, "PROPFIND");
    return DavXml::parse(reply.body);
}

QList<std::pair<QString, QByteArray>> DavClient::etags(const QUrl& collection) {
    QList<std::pair<QString, QByteArray>> out;
    const QString self = collection.path();
    for (const DavResource& r : propfind(collection, 1, DavXml::propfindEtags()).responses) {
        // Sub-collections, entries with a non-2xx status and the collection itself are skipped,
        // and results are keyed by path.
        if (r.isCollection || r.status / 100 != 2) continue;
        const QString path = collection.resolved(QUrl(r.href)).path();
        if (path == self) continue;
        out.append({path, r.etag});
    }
    return out;
}

QList<ServerCard> DavClient::multiget(const QUrl& collection, const QStringList& hrefs) {
    const DavReply reply = send("REPORT", collection, DavXml::multiget(hrefs), {{"Depth", "1"}});
    if (reply.status != 207) fail(reply, "REPORT");
    QList<ServerCard> out;
    for (const DavResource& r : DavXml::parse(reply.body).responses) {
        // Entries that failed or carry no card data are left out, so the result can be shorter
        // than `hrefs`.
        if (r.status / 100 != 2 || r.addressData.isEmpty()) continue;
        out << ServerCard{collection.resolved(QUrl(r.href)).path(), r.etag, r.addressData};
    }
    return out;
}

CollectionChanges DavClient::syncCollection(const QUrl& collection, const QString& token) {
    const DavReply reply =
        send("REPORT", collection, DavXml::syncCollection(token), {{"Depth", "1"}});
    if (reply.status != 207) fail(reply, "REPORT");
    const Multistatus ms = DavXml::parse(reply.body);
    CollectionChanges out;
    out.token = ms.syncToken;
    const QString self = collection.path();
    for (const DavResource& r : ms.responses) {
        const QString path = collection.resolved(QUrl(r.href)).path();
        if (path == self || r.isCollection) continue;
        // A 404 entry means the card was removed since `token`; any other non-2xx entry is
        // ignored.
        if (r.status == 404)
            out.removed << path;
        else if (r.status / 100 == 2)
            out.changed.append({path, r.etag});
    }
    return out;
}

QByteArray DavClient::put(const QUrl& url, const QByteArray& card, const QByteArray& etag) {
    QList<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    // Without an etag the card is created only if nothing is at `url` yet. With one, it is written
    // only if the server's copy is unchanged; otherwise the server answers 412 and fail throws.
    headers.append(etag.isEmpty() ? std::pair<QByteArray, QByteArray>{"If-None-Match", "*"}
                                  : std::pair<QByteArray, QByteArray>{"If-Match", etag});
    const DavReply reply = send("PUT", url, card, headers);
    if (reply.status / 100 != 2) fail(reply, "PUT");
    // The new etag comes from the reply's header, which can be empty when the server sends none.
    return reply.etag;
}

void DavClient::remove(const QUrl& url, const QByteArray& etag) {
    QList<std::pair<QByteArray, QByteArray>> headers;
    if (!etag.isEmpty()) headers.append({"If-Match", etag});
    const DavReply reply = send("DELETE", url, {}, headers);
    // Already gone is what we wanted.
    if (reply.status / 100 != 2 && reply.status != 404) fail(reply, "DELETE");
}

} // namespace adrelo
