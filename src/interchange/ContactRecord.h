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

// Most characters each field holds, as the engine reports them; 0: no limit.
using FieldWidths = std::array<int, kTextFieldCount>;

} // namespace adrelo
