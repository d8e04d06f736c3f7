/*
 * Checks pictures and prepares them for storage. checkedRead refuses empty or oversized data,
 * unknown formats, unreadable or over-limit dimensions and cut-off JPEGs before any decoding, then
 * decodes the first frame. decode scales large pictures down, keeps only the first frame of an
 * animation, re-encodes only when something changed, and always makes a square thumbnail. A failed
 * encoding turns into a refusal. The other functions read stored thumbnails back and map between
 * stored type names and MIME types.
 */
#include "PhotoDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace adrelo {

namespace {

// Enough for the largest image let through (50 MP at 4 bytes a pixel).
constexpr int kAllocationLimitMb = 256;

bool known(const QByteArray& format) {
    // The four names match the lowercase format names QImageReader reports; any other name is
    // refused, or maps to nothing.
    return format == "jpeg" || format == "png" || format == "gif" || format == "webp";
}

// libjpeg fills a cut-off file with grey and calls it read; a whole JPEG
// ends with its end-of-image marker (maybe followed by padding).
bool jpegIsWhole(const QByteArray& bytes) {
    return bytes.lastIndexOf(QByteArrayLiteral("\xFF\xD9")) >= 0;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray out;
    // The buffer writes into out, which is returned only when the writer succeeds; a failure gives
    // an empty array.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) return {};
    return out;
}

QImage squareThumbnail(const QImage& image) {
    const int side = std::min(image.width(), image.height());
    // The centre square is cut out: a 400 × 300 picture gives a 300-pixel square starting at x 50,
    // y 0. Scaling then ignores aspect because the piece is already square.
    const QImage square =
        image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    return square.scaled(PhotoDecoder::kThumbnailSide, PhotoDecoder::kThumbnailSide,
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

struct Checked {
    QImage image;
    QByteArray format;
    int frames = 1;
    QString refusal;
};

// Reads the header first; decodes only what passed every limit.
Checked checkedRead(const QByteArray& bytes) {
    Checked out;
    out.refusal = PhotoDecoder::sizeRefusal(bytes.size());
    if (!out.refusal.isEmpty()) return out;
    // The limit is set before each read and applies to QImageReader process-wide.
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The format and the size come from the header, before any pixel is decoded.
    out.format = reader.format();
    if (!known(out.format)) {
        out.refusal =
            QStringLiteral("This is not a picture Adrelo can read (JPEG, PNG, GIF or WebP).");
        return out;
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        out.refusal = QStringLiteral("The picture is damaged: its size cannot be read.");
        return out;
    }
    // The product is taken in 64 bits: 60000 × 60000 is 3.6 billion, which is beyond int.
    if (qint64(size.width()) * size.height() > PhotoDecoder::kMaxPixels) {
        out.refusal =
            QStringLiteral("The picture is too large (%1 pixels); pictures of up to 50 megapixels "
                           "are kept.")
                .arg(sizeText(size));
        return out;
    }
    if (out.format == "jpeg" && !jpegIsWhole(bytes)) {
        out.refusal = QStringLiteral("The picture is damaged: the JPEG file is cut off.");
        return out;
    }
    // A frame count below one is taken as one frame.
    out.frames = std::max(1, reader.imageCount());
    if (!reader.read(&out.image) || out.image.isNull()) {
        out.refusal = QStringLiteral("The picture is damaged: %1.").arg(reader.errorString());
        // A partial image is discarded, so a refusal never comes with pixels.
        out.image = QImage();
    }
    return out;
}

} // namespace

QString PhotoDecoder::sizeRefusal(qint64 bytes) {
    if (bytes == 0) return QStringLiteral("The image is empty (0 bytes).");
    if (bytes > kMaxBytes)
        return QStringLiteral("The image is %1 MB; photos of up to 20 MB are kept.")
            .arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
    return {};
}

PhotoDecoder::Outcome PhotoDecoder::decode(const QByteArray& bytes) {
    Outcome out;
    Checked read = checkedRead(bytes);
    if (!read.refusal.isEmpty()) {
        out.refusal = read.refusal;
        return out;
    }
    QImage image = std::move(read.image);
    // Scaling keeps the aspect ratio, so the longer side becomes kStoredSide.
    const bool large = image.width() > kStoredSide || image.height() > kStoredSide;
    const bool animated = read.frames > 1;
    if (large) {
        const QSize was = image.size();
        image =
            image.scaled(kStoredSide, kStoredSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        out.note = QStringLiteral("The picture was scaled down from %1 to %2 pixels.")
                       .arg(sizeText(was), sizeText(image.size()));
    }
    if (animated)
        out.note = (out.note.isEmpty() ? QString() : out.note + u' ') +
                   QStringLiteral("Only the first frame of the animation is kept.");
    if (large || animated) {
        // Re-encoded: a photo stays JPEG; drawings (PNG, GIF) and what has
        // transparency become PNG.
        const bool jpeg =
            read.format == "jpeg" || (read.format == "webp" && !image.hasAlphaChannel());
        out.photo.type = jpeg ? QByteArray("jpeg") : QByteArray("png");
        // Conversion to RGB32 drops any alpha channel before JPEG encoding at quality 90.
        out.photo.bytes = encode(jpeg ? image.convertToFormat(QImage::Format_RGB32) : image,
                                 out.photo.type.constData(), 90);
    } else {
        // Unchanged, so it goes out again byte for byte.
        out.photo.type = read.format;
        out.photo.bytes = bytes;
    }
    // The thumbnail is made from the image after any scaling, and for an animation only its first
    // frame is in it.
    const QImage thumb = squareThumbnail(image);
    out.photo.thumbnail = thumb.hasAlphaChannel()
                              ? encode(thumb, "png", -1)
                              : encode(thumb.convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    // An encoder failure returns empty bytes, and that turns the whole outcome into a refusal with
    // no photo.
    if (out.photo.bytes.isEmpty() || out.photo.thumbnail.isEmpty()) {
        out.photo = {};
        out.refusal = QStringLiteral("The picture could not be stored.");
    }
    return out;
}

QImage PhotoDecoder::thumbnailImage(const QByteArray& thumbnail) {
    if (thumbnail.size() > kMaxBytes) return {};
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QBuffer buffer;
    buffer.setData(thumbnail);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Ours are kThumbnailSide square; anything far larger was not written by us.
    if (!size.isValid() || size.width() > 4 * kThumbnailSide || size.height() > 4 * kThumbnailSide)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

QString PhotoDecoder::mimeType(const QByteArray& type) {
    return known(type) ? QStringLiteral("image/") + QString::fromLatin1(type) : QString();
}

QByteArray PhotoDecoder::typeOfMime(const QString& mime) {
    QString t = mime.trimmed().toLower();
    if (t.startsWith(u"image/")) t = t.mid(6);
    // "image/JPG " becomes "jpeg", and "pjpeg" maps to "jpeg" as well; anything outside the four
    // known types gives an empty array.
    if (t == u"jpg" || t == u"pjpeg") t = QStringLiteral("jpeg");
    const QByteArray type = t.toLatin1();
    return known(type) ? type : QByteArray();
}

} // namespace adrelo
