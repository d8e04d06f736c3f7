#pragma once

#include "PhotoDecoder.h"

#include <QHash>
#include <QString>

namespace adrelo {

class Database;

// Contacts' photos, in a table of their own (`_photos`: Id -> bytes, type,
// thumbnail) made on the first photo stored: a book without photos is as it
// always was and reads nothing more at start. A trigger deletes a contact's
// photo with the contact, whichever path deletes it.
class PhotoStore {
public:
    explicit PhotoStore(Database& db);

    static QString tableName() { return QStringLiteral("_photos"); }

    bool any();
    ContactPhoto photo(qint64 contact);
    // Only the thumbnail, for the card and the grid.
    QByteArray thumbnail(qint64 contact);
    // Every stored photo, for an export.
    QHash<qint64, ContactPhoto> all();

    // Stores (or, given a null photo, removes) the contact's photo; joins
    // the caller's transaction when there is one.
    void put(qint64 contact, const ContactPhoto& photo);
    void remove(qint64 contact);

private:
    void ensureTable();
    Database& m_db;
};

} // namespace adrelo
