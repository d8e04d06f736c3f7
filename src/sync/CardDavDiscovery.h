#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace adrelo {

class DavClient;

struct AddressBookInfo {
    QUrl url;
    QString name;
};

// Finds the address books behind an address the user typed: the server's
// root, a host with /.well-known/carddav, a principal, an address-book home
// or an address book itself.
class CardDavDiscovery {
public:
    static QList<AddressBookInfo> find(DavClient& client, const QUrl& start);
};

} // namespace adrelo
