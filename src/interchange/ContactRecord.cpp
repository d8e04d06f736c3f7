#include "ContactRecord.h"

#include <QCryptographicHash>
#include <cmath>

namespace adrelo {

void ContactRecord::trimOuterBlanks() {
    for (int i = 0; i < kTextFieldCount; ++i)
        if (ContactFields::trimsOuterBlanks(Field(i))) text[size_t(i)] = text[size_t(i)].trimmed();
}

QByteArray ContactRecord::identity() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& t : text) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()), t.size() * 2));
        hash.addData(QByteArrayView("\0\1", 2)); // keeps "ab","c" apart from "a","bc"
    }
    // Birthdays equal to the millisecond are equal: files hold no finer time.
    const qint64 ms = birthday ? qint64(std::llround(*birthday * 86400000.0)) : -1;
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&ms), sizeof ms));
    hash.addData(QByteArrayView(birthday ? "b" : "n", 1));
    return hash.result();
}

bool ContactRecord::operator==(const ContactRecord& other) const {
    return identity() == other.identity();
}

} // namespace adrelo
