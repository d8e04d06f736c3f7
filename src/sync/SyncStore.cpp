#include "SyncStore.h"

#include "store/Database.h"
#include "store/Query.h"

namespace adrelo {

SyncStore::SyncStore(Database& db) : m_db(db) {
    m_db.execute(QStringLiteral(
        "create table if not exists _synccards (Account text not null, Href text not null, "
        "ETag text, Card text, Contact integer, Digest text, primary key (Account, Href));"
        "create table if not exists _syncstate (Account text primary key, Token text);"
        "create table if not exists _syncaccounts (Url text primary key, User text)"));
}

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

QString SyncStore::token(const QString& account) {
    Query q(m_db);
    q.setText(QStringLiteral("select Token from _syncstate where Account = :Account"));
    q.setParam(QStringLiteral("Account"), account);
    q.open();
    q.first();
    return q.eof() ? QString() : q.fieldText(QStringLiteral("Token"));
}

void SyncStore::setToken(const QString& account, const QString& token) {
    m_db.execute(QStringLiteral("insert or replace into _syncstate (Account, Token) values "
                                "(:Account, :Token)"),
                 {{QStringLiteral("Account"), account}, {QStringLiteral("Token"), token}});
}

QList<SyncAccount> SyncStore::accounts() {
    Query q(m_db);
    q.setText(QStringLiteral("select Url, User from _syncaccounts order by rowid"));
    q.open();
    QList<SyncAccount> out;
    for (q.first(); !q.eof(); q.next())
        out << SyncAccount{q.fieldText(QStringLiteral("Url")), q.fieldText(QStringLiteral("User"))};
    return out;
}

void SyncStore::saveAccount(const SyncAccount& account) {
    m_db.execute(QStringLiteral("insert into _syncaccounts (Url, User) values (:Url, :User) "
                                "on conflict (Url) do update set User = :User"),
                 {{QStringLiteral("Url"), account.url}, {QStringLiteral("User"), account.user}});
}

void SyncStore::removeAccount(const QString& url) {
    m_db.execute(QStringLiteral("delete from _syncaccounts where Url = :Url;"
                                "delete from _synccards where Account = :Url;"
                                "delete from _syncstate where Account = :Url"),
                 {{QStringLiteral("Url"), url}});
}

} // namespace adrelo
