#pragma once

#include "SyncStore.h"
#include "interchange/ContactRecord.h"
#include "store/ContactFields.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace adrelo {

class CardMapper;
class Database;
class DavClient;

struct SyncResult {
    int received = 0; // new or changed contacts taken from the server
    int sent = 0;     // new or changed cards sent
    int removedHere = 0;
    int removedThere = 0;
    int conflicts = 0;
    int refused = 0;   // changes the server refused this time (412); sent again next time
    int notStored = 0; // server cards whose Notes would not fit the book
    // "Synchronised: 3 received, 1 sent"
    QString text() const;
    SyncResult& operator+=(const SyncResult& other);
};

// Two-way sync of the book (or one group of it) with one address book. Every step that
// changes the book writes the contact and its `_synccards` row in one
// transaction, so a sync stopped at any point leaves the book whole and the
// next one finishes the work.
class SyncEngine {
public:
    // `account` names the rows in the sync tables; the address book's own
    // address when empty.
    SyncEngine(Database& db, DavClient& client, const QUrl& addressBook,
               const QString& account = QString());

    // The day named in conflict notes; today unless a test sets it.
    void setToday(QDate day) { m_today = day; }
    // (done, total) for each card fetched or sent.
    void setProgress(std::function<void(int, int)> progress) { m_progress = std::move(progress); }
    // Which contacts this address book holds: one group's (its cards land
    // in that group whatever their categories say), or, with `group` empty,
    // the whole book but the groups other address books of the account hold.
    // A contact that leaves the scope here is removed from the address book
    // and kept in the book.
    void setScope(const QString& group, const QStringList& elsewhere = {});

    // Raises DavError or DbError; what was done before the failure is kept.
    SyncResult run();

    // The account name the tables use for this address book.
    QString account() const { return m_account; }

private:
    struct Listing;
    Listing listServer(const QHash<QString, SyncedCard>& known);
    void pull(const QStringList& hrefs, QHash<QString, SyncedCard>& known, SyncResult& result);
    void dropRemoved(const QStringList& hrefs, QHash<QString, SyncedCard>& known,
                     SyncResult& result);
    void push(QHash<QString, SyncedCard>& known, const QSet<QString>& onServer, SyncResult& result);
    QString conflictNote(Field f, const QString& ours) const;
    bool inScope(const ContactRecord& r) const;
    struct Mapped;
    Mapped mapCard(const CardMapper& mapper, const QByteArray& card) const;
    // The book's contacts, read once a sync needs them and kept in step with
    // what it writes, so the steps after the first need not read them again.
    QHash<qint64, ContactRecord>& bookContacts();
    // The card as last received or sent, read when the listing left it out.
    QByteArray cardOf(const SyncedCard& row);

    Database& m_db;
    DavClient& m_client;
    QUrl m_book;
    QString m_account;
    QString m_group;           // empty: the whole book
    QSet<QString> m_elsewhere; // case-folded
    SyncStore m_store;
    QDate m_today = QDate::currentDate();
    std::function<void(int, int)> m_progress;
    std::optional<QHash<qint64, ContactRecord>> m_contacts;
    bool m_listAgain = false; // a delete refused: the next sync lists everything
};

} // namespace adrelo
