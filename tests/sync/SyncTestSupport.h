/*
 * Shared fixture and helpers for the sync tests: SyncFixture starts a test server and an address
 * book in a temporary folder, and SyncBook, reached through the fixture's
 * add/change/remove/contacts methods, reads and writes that book. Each call to sync() builds its
 * own client and SyncEngine against the same database, so state carries across calls only through
 * the database and the server. The member `other` changes the server directly, so the tests can
 * set up what another program would have done between syncs. The free functions build contact
 * records and vCard text for the tests to compare.
 */
#pragma once

#include "RadicaleServer.h"

#include "interchange/ContactRecord.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"
#include "sync/DavClient.h"
#include "sync/SyncBook.h"
#include "sync/SyncEngine.h"

#include <QTemporaryDir>
#include <memory>

namespace adrelo::test {

// A real address book file beside a real server, and a client of our own
// that reads and writes the server behind the engine's back, as another
// program would.
struct SyncFixture {
    RadicaleServer server;
    QTemporaryDir dir;
    Database db;
    Query query{db};
    TableCursor table{db};
    DavClient other{QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword)};

    // Members are built in declaration order: the server starts first, and query and table are
    // made on db before startupSetup runs.
    explicit SyncFixture(RadicaleServer::Scheme scheme = RadicaleServer::Http) : server(scheme) {
        ContactSchema::startupSetup(db, query, table, dir.path() + u'/');
        // Opens the database only if startupSetup left it closed.
        if (!db.isOpen()) db.open();
    }

    // A caller can pass a wrong password here to make the server refuse the sync.
    SyncResult sync(const QString& password = QString::fromLatin1(RadicaleServer::kPassword)) {
        DavClient client(QString::fromLatin1(RadicaleServer::kUser), password);
        SyncEngine engine(db, client, server.book());
        engine.setToday(QDate(2026, 12, 13));
        return engine.run();
    }

    // Writes with id 0 and returns the id that write gives back; idOf uses 0 for "no such
    // contact".
    qint64 add(ContactRecord r) { return SyncBook(db).write(0, r, false); }
    void change(qint64 id, Field f, const QString& value) {
        QHash<qint64, ContactRecord> all = SyncBook(db).contacts();
        // An id missing from the book gives a default-constructed record, which is then written
        // back with only field f set.
        ContactRecord r = all.value(id);
        r[f] = value;
        SyncBook(db).write(id, r, false);
    }
    void remove(qint64 id) { SyncBook(db).remove(id); }
    QHash<qint64, ContactRecord> contacts() { return SyncBook(db).contacts(); }

    // The contact whose first name is this, or 0.
    qint64 idOf(const QString& firstname) {
        // When several contacts share the first name, which id comes back depends on QHash order,
        // which is not fixed.
        const auto all = contacts();
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            if ((*it)[Field::Firstname] == firstname) return it.key();
        return 0;
    }

    QUrl cardUrl(const QString& name) {
        return server.book().resolved(QUrl(name + QStringLiteral(".vcf")));
    }
    void putCard(const QString& name, const QByteArray& card) {
        other.put(cardUrl(name), card, {});
    }
    // Every card on the server: path -> card.
    QHash<QString, QByteArray> serverCards() {
        QStringList hrefs;
        for (const auto& [href, etag] : other.etags(server.book()))
            hrefs << href;
        QHash<QString, QByteArray> out;
        // The multiget is only sent when the server listed at least one card.
        if (hrefs.isEmpty()) return out;
        for (const ServerCard& c : other.multiget(server.book(), hrefs))
            out.insert(c.href, c.card);
        return out;
    }
    // Looks the card up by the path of its URL. A card that is not there gives an empty
    // QByteArray.
    QByteArray serverCard(const QString& name) { return serverCards().value(cardUrl(name).path()); }
    // Replaces a card on the server as another client would, ETag checked.
    void editServerCard(const QString& name, const QByteArray& from, const QByteArray& to) {
        QByteArray card = serverCard(name);
        Q_ASSERT(card.contains(from));
        card.replace(from, to);
        const DavReply r =
            other.send("PUT", cardUrl(name), card, {{"Content-Type", "text/vcard; charset=utf-8"}});
        // Any 2xx status passes: 201 / 100 and 204 / 100 are both 2.
        Q_ASSERT(r.status / 100 == 2);
    }
};

inline ContactRecord person(const QString& first, const QString& last,
                            const QString& mobile = QString(), const QString& group = QString()) {
    // The mobile and group fields are always assigned, as empty strings when they are not given.
    ContactRecord r;
    r[Field::Firstname] = first;
    r[Field::Lastname] = last;
    r[Field::PersonalMobilePhone] = mobile;
    r[Field::CategorieName] = group;
    return r;
}

// The first names of the book, sorted.
inline QStringList firstNames(const QHash<qint64, ContactRecord>& contacts) {
    QStringList out;
    for (const ContactRecord& r : contacts)
        out << r[Field::Firstname];
    // Sorting makes the list comparable however the QHash happens to be ordered.
    out.sort();
    return out;
}

// The body must end with its own CRLF, because END follows it directly: vcard("x", "FN:A\r\n")
// gives BEGIN:VCARD, VERSION:3.0, UID:x, FN:A, END:VCARD, each ending in \r\n.
inline QByteArray vcard(const QString& uid, const QString& body) {
    return (QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid + QStringLiteral("\r\n") +
            body + QStringLiteral("END:VCARD\r\n"))
        .toUtf8();
}

} // namespace adrelo::test
