#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace adrelo {

// A contact's photo as stored: the image file's bytes, its format ("jpeg",
// "png", "gif", "webp") and a small square thumbnail (JPEG or PNG bytes).
struct ContactPhoto {
    QByteArray bytes;
    QByteArray type;
    QByteArray thumbnail;

    bool isNull() const { return bytes.isEmpty(); }
    friend bool operator==(const ContactPhoto&, const ContactPhoto&) = default;
};

// Turns bytes from a file, the clipboard or a card into a photo to store.
// Nothing in them is trusted: the size, the header's dimensions and the
// decoding are checked before anything large is allocated.
class PhotoDecoder {
public:
    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;
    static constexpr qint64 kMaxPixels = 50'000'000;
    // Longer sides are scaled down to this when stored.
    static constexpr int kStoredSide = 512;
    // Thumbnails are square; this is the card's size at 2x.
    static constexpr int kThumbnailSide = 128;

    struct Outcome {
        ContactPhoto photo; // null when refused
        QString refusal;    // why it was refused, for the user
        QString note;       // what was changed on the way (scaled, first frame)
        bool ok() const { return !photo.isNull(); }
    };
    static Outcome decode(const QByteArray& bytes);
    // Why a file of `bytes` bytes is refused unread; empty when it is not.
    static QString sizeRefusal(qint64 bytes);

    // Decodes a stored thumbnail with the same care (the book may come from
    // anywhere); a null image when it cannot be read.
    static QImage thumbnailImage(const QByteArray& thumbnail);

    // "image/jpeg" for "jpeg", and back; empty for a type we do not keep.
    static QString mimeType(const QByteArray& type);
    static QByteArray typeOfMime(const QString& mime);
};

} // namespace adrelo
