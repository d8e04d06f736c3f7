/*
 * Keeps the sync state in tables beside the contacts: the cards linked per account and href, each
 * account's sync token, the accounts, their address books with the user's choice, and one trusted
 * certificate hash per account. A whole account is keyed by its URL. Once address books are
 * chosen, cards and tokens are keyed by bookKey(account, book), and adoptEarlierCards moves rows
 * from the first key to the second. Byte values are stored as text: digests and certificate hashes
 * as hex, ETags and cards as UTF-8.
 */
#include "SyncStore.h"

#include "store/Database.h"
#include "store/Query.h"

#include <QUrl>

namespace adrelo {

namespace {

// `column` of the row of `account` in `table`, keyed by Account; empty when
// there is none.
QString valueOf(Database& db, const QString& table, const QString& column, const QString& account) {
    // Only the account is bound as a parameter; table and column are spliced into the text, so
    // callers pass fixed names. When no row matches, first() leaves eof set and the result is an
    // empty string.
    Query q(db);
    q.setText(QStringLiteral("select %1 from %2 where Account = :Account").arg(column, table));
    q.setParam(QStringLiteral("Account"), account);
    q.open();
    q.first();
    return q.eof() ? QString() : q.fieldText(column);
}

} // namespace

// Each table is made only if it is missing, so building a store on a book that already has them
// leaves the tables and their rows as they are.
SyncStore::SyncStore(Database& db) : m_db(db) {
    m_db.execute(QStringLiteral(
        "create table if not exists _synccards (Account text not null, Href text not null, "
        "ETag text, Card text, Contact integer, Digest text, primary key (Account, Href));"
        "create table if not exists _syncstate (Account text primary key, Token text);"
        "create table if not exists _syncaccounts (Url text primary key, User text);"
        "create table if not exists _syncbooks (Account text not null, Book text not null, "
        "Name text, Chosen integer, GroupName text, primary key (Account, Book))"));
    // A renamed group keeps its address book, also when the rename is undone.
    m_db.executeWhole("create trigger if not exists _syncbooks_group_renamed after update of "
                      "Name on _categories begin update _syncbooks set GroupName = new.Name "
                      "where GroupName = old.Name; end");
    m_db.execute(QStringLiteral(
        "create table if not exists _synctrust (Account text primary key, Sha256 text)"));
}

// Keyed by href; the (Account, Href) key allows each href once per account. Card is not selected,
// so every card field is empty. A null Contact reads as 0, and an empty Digest decodes to an empty
// array.
QHash<QString, SyncedCard> SyncStore::cards(const QString& account) {
    Query q(m_db);
    q.setText(QStringLiteral("select Href, ETag, Contact, Digest from _synccards "
                             "where Account = :Account"));
    q.setParam(QStringLiteral("Account"), account);
    q.open();
    QHash<QString, SyncedCard> out;
    for (q.first(); !q.eof(); q.next()) {
        SyncedCard c;
        c.href = q.fieldText(QStringLiteral("Href"));
        c.etag = q.fieldText(QStringLiteral("ETag")).toUtf8();
        c.contact = q.value(QStringLiteral("Contact")).toLongLong();
        c.digest = QByteArray::fromHex(q.fieldText(QStringLiteral("Digest")).toLatin1());
        out.insert(c.href, c);
    }
    return out;
}

QByteArray SyncStore::card(const QString& account, const QString& href) {
    Query q(m_db);
    q.setText(QStringLiteral("select Card from _synccards where Account = :Account and "
                             "Href = :Href"));
    q.setParam(QStringLiteral("Account"), account);
    q.setParam(QStringLiteral("Href"), href);
    q.open();
    q.first();
    return q.eof() ? QByteArray() : q.fieldText(QStringLiteral("Card")).toUtf8();
}

// The whole row is replaced with every column taken from `card`, so one read through cards(),
// whose card is empty, writes an empty Card. Digest goes in as hex: the bytes 0x01 0xab are stored
// as "01ab".
void SyncStore::put(const QString& account, const SyncedCard& card) {
    m_db.execute(QStringLiteral("insert or replace into _synccards (Account, Href, ETag, Card, "
                                "Contact, Digest) values (:Account, :Href, :ETag, :Card, "
                                ":Contact, :Digest)"),
                 {{QStringLiteral("Account"), account},
                  {QStringLiteral("Href"), card.href},
                  {QStringLiteral("ETag"), QString::fromUtf8(card.etag)},
                  {QStringLiteral("Card"), QString::fromUtf8(card.card)},
                  {QStringLiteral("Contact"), card.contact},
                  {QStringLiteral("Digest"), QString::fromLatin1(card.digest.toHex())}});
}

void SyncStore::remove(const QString& account, const QString& href) {
    m_db.execute(QStringLiteral("delete from _synccards where Account = :Account and Href = :Href"),
                 {{QStringLiteral("Account"), account}, {QStringLiteral("Href"), href}});
}

// Empty when the account has no row in _syncstate, for example after adoptEarlierCards or
// removeAccount deleted it.
QString SyncStore::token(const QString& account) {
    return valueOf(m_db, QStringLiteral("_syncstate"), QStringLiteral("Token"), account);
}

void SyncStore::setToken(const QString& account, const QString& token) {
    m_db.execute(QStringLiteral("insert or replace into _syncstate (Account, Token) values "
                                "(:Account, :Token)"),
                 {{QStringLiteral("Account"), account}, {QStringLiteral("Token"), token}});
}

QList<SyncAccount> SyncStore::accounts() {
    Query q(m_db);
    // rowid follows insertion, so this is the order in which accounts were first saved.
    q.setText(QStringLiteral("select Url, User from _syncaccounts order by rowid"));
    q.open();
    QList<SyncAccount> out;
    for (q.first(); !q.eof(); q.next())
        out << SyncAccount{q.fieldText(QStringLiteral("Url")), q.fieldText(QStringLiteral("User"))};
    return out;
}

// On an existing Url the upsert changes only User and keeps the row, so its rowid and its place in
// accounts() stay. "insert or replace" would delete the row and add it again at the end.
void SyncStore::saveAccount(const SyncAccount& account) {
    m_db.execute(QStringLiteral("insert into _syncaccounts (Url, User) values (:Url, :User) "
                                "on conflict (Url) do update set User = :User"),
                 {{QStringLiteral("Url"), account.url}, {QStringLiteral("User"), account.user}});
}

void SyncStore::removeAccount(const QString& url) {
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("delete from _syncaccounts where Url = :Url;"
                                    "delete from _syncbooks where Account = :Url;"
                                    "delete from _synctrust where Account = :Url;"
                                    "delete from _synccards where Account = :Url "
                                    "or substr(Account, 1, length(:Prefix)) = :Prefix;"
                                    "delete from _syncstate where Account = :Url "
                                    "or substr(Account, 1, length(:Prefix)) = :Prefix"),
                     {{QStringLiteral("Url"), url}, {QStringLiteral("Prefix"), bookKey(url, {})}});
    });
}

// The tab separates the two parts. With an empty book the result is the prefix that every book key
// of the account starts with.
QString SyncStore::bookKey(const QString& account, const QString& book) {
    return account + u'\t' + book;
}

// Any nonzero Chosen reads as true. rowid order is the order of the list the last saveBooks wrote.
QList<SyncAddressBook> SyncStore::books(const QString& account) {
    Query q(m_db);
    q.setText(QStringLiteral("select Book, Name, Chosen, GroupName from _syncbooks "
                             "where Account = :Account order by rowid"));
    q.setParam(QStringLiteral("Account"), account);
    q.open();
    QList<SyncAddressBook> out;
    for (q.first(); !q.eof(); q.next())
        out << SyncAddressBook{q.fieldText(QStringLiteral("Book")),
                               q.fieldText(QStringLiteral("Name")),
                               q.value(QStringLiteral("Chosen")).toInt() != 0,
                               q.fieldText(QStringLiteral("GroupName"))};
    return out;
}

// The delete, the inserts and the adoptions share one transaction, so the list and the moved cards
// change together. Each book URL may appear only once in the list, because (Account, Book) is the
// table's key.
void SyncStore::saveBooks(const QString& account, const QList<SyncAddressBook>& books) {
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("delete from _syncbooks where Account = :Account"),
                     {{QStringLiteral("Account"), account}});
        for (const SyncAddressBook& b : books) {
            m_db.execute(QStringLiteral("insert into _syncbooks (Account, Book, Name, Chosen, "
                                        "GroupName) values (:Account, :Book, :Name, :Chosen, "
                                        ":GroupName)"),
                         {{QStringLiteral("Account"), account},
                          {QStringLiteral("Book"), b.url},
                          {QStringLiteral("Name"), b.name},
                          {QStringLiteral("Chosen"), b.chosen ? 1 : 0},
                          {QStringLiteral("GroupName"), b.group}});
            // Runs only for chosen books and only after the book's row is in. Cards of unchosen
            // books stay under the account key.
            if (b.chosen) adoptEarlierCards(account, b.url);
        }
    });
}

void SyncStore::adoptEarlierCards(const QString& account, const QString& book) {
    const QVariantMap params{{QStringLiteral("Key"), bookKey(account, book)},
                             {QStringLiteral("Account"), account},
                             {QStringLiteral("Path"), QUrl(book).path()}};
    Query q(m_db);
    q.setText(QStringLiteral("select count(*) as N from _synccards where Account = :Account "
                             "and substr(Href, 1, length(:Path)) = :Path"));
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    q.first();
    if (q.value(QStringLiteral("N")).toInt() == 0) return;
    // The later row wins: a sync of the account alone may have run since.
    // Both tokens go, so the next sync lists everything once.
    m_db.execute(
        QStringLiteral("update or replace _synccards set Account = :Key where Account = "
                       ":Account and substr(Href, 1, length(:Path)) = :Path;"
                       "delete from _syncstate where Account = :Account or Account = :Key"),
        params);
}

// A missing row gives an empty array.
QByteArray SyncStore::trustedCertificate(const QString& url) {
    return QByteArray::fromHex(
        valueOf(m_db, QStringLiteral("_synctrust"), QStringLiteral("Sha256"), url).toLatin1());
}

// An empty hash deletes the row instead of storing empty text, so trustedCertificate reads back
// empty in both cases.
void SyncStore::setTrustedCertificate(const QString& url, const QByteArray& sha256) {
    if (sha256.isEmpty())
        m_db.execute(QStringLiteral("delete from _synctrust where Account = :Account"),
                     {{QStringLiteral("Account"), url}});
    else
        m_db.execute(QStringLiteral("insert or replace into _synctrust (Account, Sha256) values "
                                    "(:Account, :Sha256)"),
                     {{QStringLiteral("Account"), url},
                      {QStringLiteral("Sha256"), QString::fromLatin1(sha256.toHex())}});
}

} // namespace adrelo
