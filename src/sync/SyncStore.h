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

// An address book of an account as the user chose it: synced or not, and
// with the whole book (groups travel as categories) or with one group.
struct SyncAddressBook {
    QString url;
    QString name;
    bool chosen = false;
    QString group; // empty: the whole book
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

    // `_syncbooks`: the account's address books as last found, with the
    // user's choice. None stored: the account predates the choice and syncs
    // its first address book with the whole book.
    QList<SyncAddressBook> books(const QString& account);
    // Replaces the account's list. Cards linked before the choice existed
    // move to the chosen address book they came from.
    void saveBooks(const QString& account, const QList<SyncAddressBook>& books);
    // Cards linked under the account alone (before there was a choice, or
    // by a sync that ran while it was made) go to the address book they
    // came from.
    void adoptEarlierCards(const QString& account, const QString& book);
    // The name the sync tables use for one address book of an account.
    static QString bookKey(const QString& account, const QString& book);
    // `_synctrust`: the SHA-256 of the one certificate an account trusts
    // beyond the system's authorities; empty for none.
    QByteArray trustedCertificate(const QString& url);
    void setTrustedCertificate(const QString& url, const QByteArray& sha256);

private:
    Database& m_db;
};

} // namespace adrelo
