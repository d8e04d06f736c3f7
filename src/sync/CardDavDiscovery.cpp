#include "CardDavDiscovery.h"

#include "DavClient.h"
#include "DavError.h"

namespace adrelo {

namespace {

QUrl folder(QUrl url) {
    if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
    return url;
}

QList<AddressBookInfo> booksIn(DavClient& client, const QUrl& home) {
    QList<AddressBookInfo> out;
    for (const DavResource& r : client.propfind(home, 1, DavXml::propfindCollection()).responses)
        if (r.isAddressBook)
            out << AddressBookInfo{folder(home.resolved(QUrl(r.href))), r.displayName};
    return out;
}

} // namespace

QList<AddressBookInfo> CardDavDiscovery::find(DavClient& client, const QUrl& start) {
    QUrl at = start;
    if (at.path().isEmpty() || at.path() == u"/") {
        // RFC 6764: the well-known address leads to the context path; a
        // server without one is asked at its root.
        QUrl wellKnown = at.resolved(QUrl(QStringLiteral("/.well-known/carddav")));
        try {
            const DavReply reply =
                client.send("PROPFIND", wellKnown, DavXml::propfindDiscovery(), {{"Depth", "0"}});
            if (reply.status == 207) at = reply.url;
        } catch (const DavError&) {
            // Tried below at the root itself, which says what went wrong.
        }
    }
    const Multistatus first = client.propfind(at, 0, DavXml::propfindDiscovery());
    for (const DavResource& r : first.responses)
        if (r.isAddressBook) return {AddressBookInfo{folder(at), r.displayName}};

    QStringList homes;
    for (const DavResource& r : first.responses)
        homes << r.homeHrefs;
    if (homes.isEmpty()) {
        for (const DavResource& r : first.responses)
            for (const QString& principal : r.principalHrefs) {
                const QUrl p = at.resolved(QUrl(principal));
                for (const DavResource& pr :
                     client.propfind(p, 0, DavXml::propfindDiscovery()).responses)
                    for (const QString& h : pr.homeHrefs)
                        homes << p.resolved(QUrl(h)).toString();
            }
    }
    QList<AddressBookInfo> books;
    for (const QString& home : homes)
        books << booksIn(client, folder(at.resolved(QUrl(home))));
    // An address the user gave that is itself a home.
    if (homes.isEmpty()) books = booksIn(client, folder(at));
    return books;
}

} // namespace adrelo
