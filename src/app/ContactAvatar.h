#pragma once

#include "store/FieldText.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace adrelo {

class PhotoStore;

// What stands beside the name on the card: the contact's photo, or its
// initials on a colour taken from the name.
struct ContactAvatar {
    QByteArray thumbnail; // stored thumbnail bytes; empty: initials
    QString initials;
    QColor colour;

    bool isNull() const { return thumbnail.isEmpty() && initials.isEmpty(); }
    friend bool operator==(const ContactAvatar&, const ContactAvatar&) = default;

    // The avatar of the record (its "Id" looks up the photo).
    static ContactAvatar of(const FieldText& field, PhotoStore& photos);
    static QString initialsOf(const QString& first, const QString& last);
    // The same name always gets the same colour, dark enough for white letters.
    static QColor colourOf(const QString& name);

    // A round picture of `side` logical pixels drawn at `ratio` device pixels
    // each; initials stand in when the thumbnail cannot be read.
    QImage render(int side, qreal ratio) const;
};

} // namespace adrelo
