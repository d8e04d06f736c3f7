#pragma once

#include "store/ContactFields.h"
#include "store/PhotoDecoder.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace adrelo {

// One contact as import and export see it. An empty text stands for a null
// field: no file format tells the two apart.
struct ContactRecord {
    std::array<QString, kTextFieldCount> text;
    std::optional<double> birthday;
    // Not part of the identity: a photo alone does not make two people.
    ContactPhoto photo;

    QString& operator[](Field f) { return text[size_t(f)]; }
    const QString& operator[](Field f) const { return text[size_t(f)]; }

    // Drops the blanks before and after the values of the fields that are
    // entered without them (ContactFields::trimsOuterBlanks).
    void trimOuterBlanks();

    // A digest of every field, equal for contacts whose fields are all equal.
    QByteArray identity() const;
    bool operator==(const ContactRecord& other) const;
};

} // namespace adrelo

// Its members hold no pointer into itself: a list of 100,000 grows by
// moving its memory, not by copying every contact while both copies live.
Q_DECLARE_TYPEINFO(adrelo::ContactRecord, Q_RELOCATABLE_TYPE);

namespace adrelo {

// Most characters each field holds, as the engine reports them; 0: no limit.
using FieldWidths = std::array<int, kTextFieldCount>;

} // namespace adrelo
