#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace adrelo {

class Database;

// One card linked to a contact: the server's ETag and card as last received
// or sent, and a digest of the contact as it was then, which tells a change
// made here since from none.
struct SyncedCard {
    QString href;
    QByteArray etag; // empty: sent, but the server's answer never stored
    QByteArray card; // empty until read: cards() leaves it to card()
    qint64 contact = 0;
    QByteArray digest;
};

// The sync tables, created beside the book's own on first use: `_synccards`
// (account, href, ETag, the raw card, the contact) and `_syncstate` (each
// account's sync token). The contact tables are never changed here.
// A server account: the address the user gave and the user name. Its
// password is in the keyring, under the address.
struct SyncAccount {
    QString url;
    QString user;
};

class SyncStore {
public:
    explicit SyncStore(Database& db);

    // Every card of the account without its text, which a sync needs only
    // for the few cards that changed.
    QHash<QString, SyncedCard> cards(const QString& account);
    QByteArray card(const QString& account, const QString& href);
    // These join the caller's transaction when there is one.
    void put(const QString& account, const SyncedCard& card);
    void remove(const QString& account, const QString& href);
    QString token(const QString& account);

    // `_syncaccounts`, in the order they were added.
    QList<SyncAccount> accounts();
    void saveAccount(const SyncAccount& account);
    // The account's cards are let go of; its contacts stay in the book.
    void removeAccount(const QString& url);
    void setToken(const QString& account, const QString& token);

private:
    Database& m_db;
};

} // namespace adrelo
