/*
 * Builds the XML bodies that the CardDAV requests carry and reads multistatus answers into
 * DavResource values. Every request body goes through Body, which declares the d, c and cs
 * prefixes, opens one root element and lists the asked-for properties under a single d:prop. parse
 * scans the whole answer for the DAV multistatus root, hands each DAV response element to
 * readResponse, and keeps a sync-token found outside any response. A malformed document, or one
 * without that root, raises DavError with status 0.
 */
#include "DavXml.h"

#include "DavError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace adrelo {

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");
const QString kCalServer = QStringLiteral("http://calendarserver.org/ns/");

// Writes a request document into its own buffer. Call finish once, after all content is written.
class Body {
public:
    Body(const QString& ns, const QString& root) : m_xml(&m_out) {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(kDav, QStringLiteral("d"));
        m_xml.writeNamespace(kCardDav, QStringLiteral("c"));
        m_xml.writeNamespace(kCalServer, QStringLiteral("cs"));
        m_xml.writeStartElement(ns, root);
    }
    QXmlStreamWriter& xml() { return m_xml; }
    // Each name becomes an empty element, so the server is asked for the property and sent no
    // value.
    void props(const QList<std::pair<QString, QString>>& names) {
        m_xml.writeStartElement(kDav, QStringLiteral("prop"));
        for (const auto& [ns, name] : names)
            m_xml.writeEmptyElement(ns, name);
        m_xml.writeEndElement();
    }
    // writeEndDocument also closes the root element that the constructor left open, so callers
    // never close it themselves.
    QByteArray finish() {
        m_xml.writeEndDocument();
        return m_out;
    }

private:
    // Declared before m_xml so the buffer exists when the writer is constructed on it, since
    // members are built in declaration order.
    QByteArray m_out;
    QXmlStreamWriter m_xml;
};

QByteArray propfind(const QList<std::pair<QString, QString>>& names) {
    Body b(kDav, QStringLiteral("propfind"));
    b.props(names);
    return b.finish();
}

// Reads one <response> element; the reader stands on its start.
DavResource readResponse(QXmlStreamReader& xml) {
    // depth counts nesting below the response element. propstat is at 1, prop at 2 and each
    // property at 3, so an unnamed element at depth 3 or more starts a property. readElementText
    // consumes its end tag, which is why each branch that calls it undoes the increment.
    DavResource r;
    int propStatus = 0;
    int depth = 0;
    QString propName; // the property being read, inside <prop>
    bool found = false;
    bool inResourceType = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            const QStringView ns = xml.namespaceUri();
            if (ns == kDav && name == u"href" && propName.isEmpty()) {
                // Only an href outside any property is the resource's own. One inside a property
                // is handled further down.
                r.href = xml.readElementText().trimmed();
                --depth;
            } else if (ns == kDav && name == u"status") {
                const int s = DavXml::statusCode(xml.readElementText().trimmed());
                --depth;
                // A status met outside a property before any found propstat gives the response's
                // own status. For example, a sync-collection entry with only a 404 status and no
                // propstat keeps 404.
                if (propName.isEmpty() && !found) r.status = s;
                propStatus = s;
            } else if (ns == kDav && name == u"propstat") {
                propStatus = 0;
            } else if (ns == kDav && name == u"prop") {
                propName.clear();
            } else if (inResourceType) {
                // Read only while inside resourcetype. The flag is cleared when resourcetype
                // closes.
                if (ns == kCardDav && name == u"addressbook") r.isAddressBook = true;
                if (ns == kDav && name == u"collection") r.isCollection = true;
            } else if (propName.isEmpty() && depth >= 3) {
                // Names are stored without their namespace. The end-tag check below compares only
                // the local name.
                propName = name.toString();
                if (ns == kDav && name == u"getetag") {
                    r.etag = xml.readElementText().trimmed().toUtf8();
                    propName.clear();
                    --depth;
                } else if (ns == kDav && name == u"displayname") {
                    r.displayName = xml.readElementText().trimmed();
                    propName.clear();
                    --depth;
                } else if (ns == kDav && name == u"sync-token") {
                    r.syncToken = xml.readElementText().trimmed();
                    propName.clear();
                    --depth;
                } else if (ns == kCalServer && name == u"getctag") {
                    r.ctag = xml.readElementText().trimmed();
                    propName.clear();
                    --depth;
                } else if (ns == kCardDav && name == u"address-data") {
                    // Left untrimmed, unlike the other values, so the card text is kept as the
                    // server sent it.
                    r.addressData = xml.readElementText().toUtf8();
                    propName.clear();
                    --depth;
                } else if (ns == kDav && name == u"resourcetype") {
                    inResourceType = true;
                }
            } else if (ns == kDav && name == u"href") {
                const QString href = xml.readElementText().trimmed();
                --depth;
                if (propName == u"current-user-principal") r.principalHrefs << href;
                if (propName == u"addressbook-home-set") r.homeHrefs << href;
            }
        } else if (xml.isEndElement()) {
            --depth;
            const QStringView name = xml.name();
            // The reader is left on the response's end tag, so parse continues with the next
            // sibling.
            if (name == u"response" && xml.namespaceUri() == kDav) break;
            if (name == u"resourcetype") inResourceType = false;
            if (name == propName) propName.clear();
            if (name == u"propstat" && xml.namespaceUri() == kDav) {
                // A propstat without a status counts as 200. For example, a 404 propstat followed
                // by a 200 one gives status 200, and so does a lone 404 propstat.
                if (propStatus / 100 == 2 || propStatus == 0) {
                    found = true;
                    r.status = propStatus ? propStatus : 200;
                } else if (!found) {
                    // A property the server does not know: the resource is there.
                    r.status = 200;
                }
            }
        }
    }
    return r;
}

} // namespace

QByteArray DavXml::propfindDiscovery() {
    return propfind({{kDav, QStringLiteral("current-user-principal")},
                     {kCardDav, QStringLiteral("addressbook-home-set")},
                     {kDav, QStringLiteral("resourcetype")},
                     {kDav, QStringLiteral("displayname")}});
}

QByteArray DavXml::propfindCollection() {
    return propfind({{kDav, QStringLiteral("resourcetype")},
                     {kDav, QStringLiteral("displayname")},
                     {kDav, QStringLiteral("sync-token")},
                     {kCalServer, QStringLiteral("getctag")}});
}

QByteArray DavXml::propfindEtags() {
    return propfind({{kDav, QStringLiteral("resourcetype")}, {kDav, QStringLiteral("getetag")}});
}

// The hrefs are written as given, after the prop element, one d:href each.
QByteArray DavXml::multiget(const QStringList& hrefs) {
    Body b(kCardDav, QStringLiteral("addressbook-multiget"));
    b.props({{kDav, QStringLiteral("getetag")}, {kCardDav, QStringLiteral("address-data")}});
    for (const QString& href : hrefs)
        b.xml().writeTextElement(kDav, QStringLiteral("href"), href);
    return b.finish();
}

QByteArray DavXml::syncCollection(const QString& token) {
    Body b(kDav, QStringLiteral("sync-collection"));
    b.xml().writeTextElement(kDav, QStringLiteral("sync-token"), token);
    // Level 1 asks only for the members directly inside the collection.
    b.xml().writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
    b.props({{kDav, QStringLiteral("getetag")}});
    return b.finish();
}

// Takes the second space-separated field. A one-word line, or a second field that is not a number,
// gives 0.
int DavXml::statusCode(QStringView line) {
    const auto parts = line.split(u' ', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

Multistatus DavXml::parse(const QByteArray& body) {
    Multistatus out;
    QXmlStreamReader xml(body);
    bool root = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // Elements of any other namespace are skipped, including those inside unknown extensions.
        if (xml.namespaceUri() != kDav) continue;
        if (xml.name() == u"multistatus")
            root = true;
        else if (xml.name() == u"response")
            out.responses << readResponse(xml);
        else if (xml.name() == u"sync-token")
            out.syncToken = xml.readElementText().trimmed();
    }
    // The error text comes from the reader when it failed, and otherwise notes the missing root.
    if (xml.hasError() || !root)
        throw DavError(
            0, QStringLiteral("The server's answer could not be read: %1")
                   .arg(xml.hasError() ? xml.errorString() : QStringLiteral("no multistatus")));
    return out;
}

} // namespace adrelo
