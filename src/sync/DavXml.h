#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace adrelo {

// One <response> of a WebDAV multistatus: the resource and what the server
// said of its properties.
struct DavResource {
    QString href;   // as the server wrote it, percent-encoded, path only or absolute
    int status = 0; // the response's own status, or the found properties' one
    QByteArray etag;
    QString displayName;
    QString syncToken;
    QString ctag;
    bool isAddressBook = false;
    bool isCollection = false;
    QStringList principalHrefs; // current-user-principal
    QStringList homeHrefs;      // addressbook-home-set
    QByteArray addressData;     // a card, in multiget answers
};

struct Multistatus {
    QList<DavResource> responses;
    QString syncToken; // sync-collection's new token
};

// The request bodies the CardDAV client sends and the parser of the answers.
class DavXml {
public:
    static QByteArray propfindDiscovery();
    static QByteArray propfindCollection();
    static QByteArray propfindEtags();
    static QByteArray multiget(const QStringList& hrefs);
    static QByteArray syncCollection(const QString& token);

    // Throws DavError when the text is not a multistatus.
    static Multistatus parse(const QByteArray& body);
    // "HTTP/1.1 404 Not Found" -> 404; 0 when unreadable.
    static int statusCode(QStringView line);
};

} // namespace adrelo
