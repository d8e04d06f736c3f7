#include "SyncEngine.h"

#include "CardMerge.h"
#include "DavClient.h"
#include "DavError.h"
#include "SyncBook.h"
#include "interchange/CardMapper.h"
#include "interchange/VCardReader.h"
#include "store/Database.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace adrelo {

namespace {

// Cards asked for per multiget: few requests for a big sync, where each
// costs the server as much as many cards, yet some ten steps for a small one,
// so that its progress moves and a stop keeps what came before.
constexpr qsizetype kMultigetMin = 100;
constexpr qsizetype kMultigetMax = 500;

// The photo counts as a field: a new photo here is a change to send.
QByteArray digestOf(const ContactRecord& r) {
    if (r.photo.isNull()) return r.identity();
    return QCryptographicHash::hash(r.identity() + r.photo.bytes, QCryptographicHash::Sha1);
}

// Group names differ in letter case only where the book spells them its way.
bool sameField(Field f, const QString& a, const QString& b) {
    return f == Field::CategorieName ? a.compare(b, Qt::CaseInsensitive) == 0 : a == b;
}

} // namespace

struct SyncEngine::Mapped {
    ContactRecord record;
    bool workOnly = false;
    QString refusal; // why the card cannot be stored whole
};

SyncEngine::Mapped SyncEngine::mapCard(const CardMapper& mapper, const QByteArray& card) const {
    Mapped out;
    VCardReader::read(QString::fromUtf8(card), QString(), [&](RawCard&& raw) {
        CardMapper::Result r = mapper.map(raw);
        out.record = std::move(r.record);
        out.record[Field::CategorieName] = m_group.isEmpty() ? r.group : m_group;
        out.workOnly = r.workOnly;
        out.refusal = r.refusal;
    });
    return out;
}

void SyncEngine::setScope(const QString& group, const QStringList& elsewhere) {
    m_group = group;
    m_elsewhere.clear();
    for (const QString& g : elsewhere)
        m_elsewhere.insert(g.toCaseFolded());
}

bool SyncEngine::inScope(const ContactRecord& r) const {
    const QString& group = r[Field::CategorieName];
    if (!m_group.isEmpty()) return sameField(Field::CategorieName, group, m_group);
    return group.isEmpty() || !m_elsewhere.contains(group.toCaseFolded());
}

SyncResult& SyncResult::operator+=(const SyncResult& other) {
    received += other.received;
    sent += other.sent;
    removedHere += other.removedHere;
    removedThere += other.removedThere;
    conflicts += other.conflicts;
    refused += other.refused;
    notStored += other.notStored;
    return *this;
}

QString SyncResult::text() const {
    QString t = QStringLiteral("Synchronised: %1 received, %2 sent").arg(received).arg(sent);
    if (removedHere + removedThere > 0)
        t += QStringLiteral(", %1 removed").arg(removedHere + removedThere);
    if (conflicts > 0) t += QStringLiteral(", %1 in conflict (see their notes)").arg(conflicts);
    if (refused > 0) t += QStringLiteral(", %1 to send again").arg(refused);
    if (notStored > 0) t += QStringLiteral(", %1 too long to store").arg(notStored);
    return t;
}

struct SyncEngine::Listing {
    QStringList changed;
    QStringList removed;
    QSet<QString> present; // every card on the server, when listed whole
    bool whole = false;
    QString token;
};

SyncEngine::SyncEngine(Database& db, DavClient& client, const QUrl& addressBook,
                       const QString& account)
    : m_db(db), m_client(client), m_book(addressBook),
      m_account(account.isEmpty() ? addressBook.toString() : account), m_store(db) {
    if (!m_book.path().endsWith(u'/')) m_book.setPath(m_book.path() + u'/');
}

QString SyncEngine::conflictNote(Field f, const QString& ours) const {
    return QStringLiteral("Conflict on %1: %2 was %3 here")
        .arg(m_today.toString(Qt::ISODate), ContactFields::caption(f),
             ours.isEmpty() ? QStringLiteral("empty") : ours);
}

QHash<qint64, ContactRecord>& SyncEngine::bookContacts() {
    if (!m_contacts) m_contacts = SyncBook(m_db).contacts();
    return *m_contacts;
}

QByteArray SyncEngine::cardOf(const SyncedCard& row) {
    return row.card.isEmpty() ? m_store.card(m_account, row.href) : row.card;
}

SyncEngine::Listing SyncEngine::listServer(const QHash<QString, SyncedCard>& known) {
    Listing l;
    const QString token = m_store.token(m_account);
    CollectionChanges changes;
    try {
        changes = m_client.syncCollection(m_book, token);
        l.whole = token.isEmpty();
    } catch (const DavError& e) {
        if (e.status() == 0 || e.status() == 401) throw;
        if (!token.isEmpty() && (e.status() == 403 || e.status() == 409 || e.status() == 400)) {
            // The token has expired: list everything again.
            changes = m_client.syncCollection(m_book, QString());
        } else {
            changes.changed = m_client.etags(m_book);
        }
        l.whole = true;
    }
    l.token = changes.token;
    for (const auto& [href, etag] : changes.changed) {
        l.present.insert(href);
        const auto it = known.constFind(href);
        if (it == known.constEnd() || it->etag != etag) l.changed << href;
    }
    if (l.whole) {
        for (auto it = known.constBegin(); it != known.constEnd(); ++it)
            if (!l.present.contains(it.key()) && !it->etag.isEmpty()) l.removed << it.key();
    } else {
        for (const QString& href : changes.removed)
            if (known.contains(href)) l.removed << href;
    }
    return l;
}

void SyncEngine::pull(const QStringList& hrefs, QHash<QString, SyncedCard>& known,
                      SyncResult& result) {
    if (hrefs.isEmpty()) return;
    SyncBook book(m_db);
    CardMapper mapper(book.widths());
    mapper.setKnownGroups(book.groupNames());
    QHash<qint64, ContactRecord>& contacts = bookContacts();
    const qsizetype batch = std::clamp(hrefs.size() / 10, kMultigetMin, kMultigetMax);
    for (qsizetype from = 0; from < hrefs.size(); from += batch) {
        const QList<ServerCard> cards = m_client.multiget(m_book, hrefs.mid(from, batch));
        // Each batch in one transaction: a stop keeps whole batches only.
        m_db.transaction([&] {
            for (const ServerCard& sc : cards) {
                Mapped server = mapCard(mapper, sc.card);
                // Left on the server as it is, and said in the result.
                if (!server.refusal.isEmpty()) {
                    ++result.notStored;
                    continue;
                }
                SyncedCard row{sc.href, sc.etag, sc.card, 0, {}};
                const auto it = known.constFind(sc.href);
                const bool linked = it != known.constEnd() && contacts.contains(it->contact);
                if (!linked) {
                    row.contact = book.write(0, server.record, server.workOnly);
                    row.digest = digestOf(server.record);
                    contacts.insert(row.contact, server.record);
                } else {
                    const ContactRecord& local = contacts[it->contact];
                    row.contact = it->contact;
                    if (digestOf(local) == it->digest) {
                        book.write(row.contact, server.record, server.workOnly);
                        row.digest = digestOf(server.record);
                        contacts.insert(row.contact, server.record);
                    } else {
                        // Changed on both sides: each side's change wins where the
                        // other left the field alone; the server's where both changed it.
                        const ContactRecord base = mapCard(mapper, cardOf(*it)).record;
                        ContactRecord merged = server.record;
                        QStringList notes;
                        for (int i = 0; i < kTextFieldCount; ++i) {
                            const Field f = Field(i);
                            if (f == Field::Notes || sameField(f, local[f], base[f])) continue;
                            if (sameField(f, server.record[f], base[f]))
                                merged[f] = local[f];
                            else if (!sameField(f, server.record[f], local[f]))
                                notes << conflictNote(f, local[f]);
                        }
                        if (local[Field::Notes] != base[Field::Notes])
                            merged[Field::Notes] = server.record[Field::Notes] == base[Field::Notes]
                                                       ? local[Field::Notes]
                                                       : server.record[Field::Notes];
                        if (local.birthday != base.birthday &&
                            server.record.birthday == base.birthday)
                            merged.birthday = local.birthday;
                        if (local.photo != base.photo && server.record.photo == base.photo)
                            merged.photo = local.photo;
                        if (!notes.isEmpty()) {
                            ++result.conflicts;
                            QString& n = merged[Field::Notes];
                            n += (n.isEmpty() ? QString() : QStringLiteral("\n")) +
                                 notes.join(u'\n');
                        }
                        book.write(row.contact, merged, server.workOnly);
                        // The server's card is the base; what we merged in is sent next.
                        row.digest = digestOf(server.record);
                        contacts.insert(row.contact, merged);
                    }
                }
                m_store.put(m_account, row);
                known.insert(row.href, row);
                ++result.received;
            }
        });
        if (m_progress) m_progress(int(from + cards.size()), int(hrefs.size()));
    }
}

void SyncEngine::dropRemoved(const QStringList& hrefs, QHash<QString, SyncedCard>& known,
                             SyncResult& result) {
    if (hrefs.isEmpty()) return;
    SyncBook book(m_db);
    QHash<qint64, ContactRecord>& contacts = bookContacts();
    m_db.transaction([&] {
        for (const QString& href : hrefs) {
            const SyncedCard row = known.take(href);
            m_store.remove(m_account, href);
            const auto it = contacts.constFind(row.contact);
            // A contact changed here outlives the delete there: it is sent again as new.
            if (it == contacts.constEnd() || digestOf(*it) != row.digest) continue;
            book.remove(row.contact);
            contacts.remove(row.contact);
            ++result.removedHere;
        }
    });
}

void SyncEngine::push(QHash<QString, SyncedCard>& known, const QSet<QString>& onServer,
                      SyncResult& result) {
    SyncBook book(m_db);
    CardMapper mapper(book.widths());
    mapper.setKnownGroups(book.groupNames());
    const QHash<qint64, ContactRecord>& contacts = bookContacts();
    QHash<qint64, QString> hrefOf;
    for (auto it = known.constBegin(); it != known.constEnd(); ++it)
        hrefOf.insert(it->contact, it.key());

    for (auto it = contacts.constBegin(); it != contacts.constEnd(); ++it) {
        if (!inScope(*it)) continue;
        const auto h = hrefOf.constFind(it.key());
        SyncedCard row;
        if (h == hrefOf.constEnd()) {
            // Recorded before it is sent, so a stop in between cannot send it twice.
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            row = SyncedCard{m_book.path() + uid + QStringLiteral(".vcf"),
                             {},
                             CardMerge::fresh(*it, uid),
                             it.key(),
                             digestOf(*it)};
            m_store.put(m_account, row);
        } else {
            row = known[*h];
            const bool unsent = row.etag.isEmpty() && !onServer.contains(row.href);
            if (!unsent && digestOf(*it) == row.digest) continue;
            if (unsent) {
                // Made again from the contact, which may have changed since.
                row.card = CardMerge::fresh(*it, QFileInfo(row.href).completeBaseName());
            } else {
                const QByteArray last = cardOf(row);
                const ContactRecord base = mapCard(mapper, last).record;
                row.card = CardMerge::apply(last, base, *it);
            }
        }
        try {
            row.etag = m_client.put(m_book.resolved(QUrl(row.href)), row.card, row.etag);
        } catch (const DavError& e) {
            if (e.status() != 412) throw;
            // Changed there meanwhile: the next sync merges it first.
            ++result.refused;
            m_store.setToken(m_account, QString());
            continue;
        }
        row.digest = digestOf(*it);
        m_store.put(m_account, row);
        known.insert(row.href, row);
        ++result.sent;
        if (m_progress) m_progress(result.sent, int(contacts.size()));
    }

    for (auto it = known.begin(); it != known.end();) {
        const auto contact = contacts.constFind(it->contact);
        const bool kept = contact != contacts.constEnd();
        if (kept && inScope(*contact)) {
            ++it;
            continue;
        }
        try {
            m_client.remove(m_book.resolved(QUrl(it->href)), it->etag);
            ++result.removedThere;
        } catch (const DavError& e) {
            if (e.status() != 412) throw;
            // Changed there since: the change wins and comes back with the next full listing.
            m_listAgain = true;
            // Still here, only moved out: linked, the next sync merges the
            // change into it and then removes the card again.
            if (kept) {
                ++it;
                continue;
            }
        }
        m_store.remove(m_account, it->href);
        it = known.erase(it);
    }
}

SyncResult SyncEngine::run() {
    SyncResult result;
    m_contacts.reset();
    QHash<QString, SyncedCard> known = m_store.cards(m_account);
    const Listing listing = listServer(known);
    pull(listing.changed, known, result);
    dropRemoved(listing.removed, known, result);
    m_listAgain = false;
    // A card recorded but never confirmed is on the server only if the listing says so.
    push(known, listing.present, result);
    // Kept only once everything before it is done, so a stopped sync lists again.
    if (result.refused == 0 && !m_listAgain)
        m_store.setToken(m_account, listing.token);
    else
        m_store.setToken(m_account, QString());
    return result;
}

} // namespace adrelo
