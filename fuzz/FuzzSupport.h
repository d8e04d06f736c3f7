#pragma once

#include "interchange/CardMapper.h"
#include "interchange/ContactImport.h"

#include <QByteArray>
#include <cstdint>

namespace adrelo::fuzz {

// The widths the schema gives the fields, without a database.
inline FieldWidths schemaWidths() {
    FieldWidths widths{};
    for (int i = 0; i < kTextFieldCount; ++i)
        widths[size_t(i)] = ContactFields::info(Field(i)).width;
    return widths;
}

// Every contact a file's bytes give, mapped.
inline QList<ContactRecord> contactsOf(const QByteArray& bytes, ContactImport::Format format) {
    static const CardMapper mapper(schemaWidths());
    QList<ContactRecord> out;
    ContactImport::readCards(bytes, QStringLiteral("fuzz"), format, [&](RawCard&& card) {
        const CardMapper::Result r = mapper.map(card);
        if (!r.empty && !r.groupOnly && r.refusal.isEmpty()) out << r.record;
    });
    return out;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace adrelo::fuzz
