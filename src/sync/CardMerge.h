#pragma once

#include "interchange/ContactRecord.h"

#include <QByteArray>

namespace adrelo {

// Builds the card we send for a contact. A contact first sent by us is our
// own export. A contact that came from the server is the server's card as
// received with only the properties of the fields that changed here
// (`base` -> `local`) replaced, so what we do not show (photos, more phones,
// other programs' X- properties, UID) goes back untouched.
class CardMerge {
public:
    // `base` is the server card as the mapper read it into our fields.
    static QByteArray apply(const QByteArray& serverCard, const ContactRecord& base,
                            const ContactRecord& local);
    // A card for a contact the server has not seen.
    static QByteArray fresh(const ContactRecord& local, const QString& uid);
};

} // namespace adrelo
