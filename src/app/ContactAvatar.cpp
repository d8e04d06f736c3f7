/*
 * Builds a contact's avatar from its record and draws it as a round image. of reads the first and
 * last names and the Id, fetches a thumbnail when the Id is numeric, and derives initials and a
 * stable colour from the name. render later clips the decoded thumbnail into a circle, or paints
 * the initials in white on the colour when the bytes do not decode.
 */
#include "ContactAvatar.h"

#include "store/ContactFields.h"
#include "store/PhotoStore.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace adrelo {

namespace {

// Gives the first letter or digit, skipping leading spaces and punctuation, or a null QChar when
// the text has none.
QChar firstLetter(const QString& text) {
    for (const QChar c : text)
        if (c.isLetterOrNumber()) return c;
    return {};
}

} // namespace

ContactAvatar ContactAvatar::of(const FieldText& field, PhotoStore& photos) {
    ContactAvatar out;
    const QString first = field(fieldName(Field::Firstname));
    const QString last = field(fieldName(Field::Lastname));
    bool isNumber = false;
    // An empty or non-numeric Id skips the photo lookup and leaves the thumbnail empty.
    const qint64 id = field(fieldName(Field::Id)).toLongLong(&isNumber);
    if (isNumber) out.thumbnail = photos.thumbnail(id);
    out.initials = initialsOf(first, last);
    // With no letter or digit in either name the avatar shows '?', so no avatar built here is
    // null.
    if (out.initials.isEmpty()) out.initials = QStringLiteral("?");
    out.colour = colourOf(first + u' ' + last);
    return out;
}

QString ContactAvatar::initialsOf(const QString& first, const QString& last) {
    QString out;
    // For example, "anna" and "(de) Vries" give "AD"; an empty part adds nothing.
    for (const QString& part : {first, last})
        if (const QChar c = firstLetter(part); !c.isNull()) out += c.toUpper();
    return out;
}

QColor ContactAvatar::colourOf(const QString& name) {
    // Muted colours that white text reads well on, in light and dark themes.
    static constexpr std::array<QRgb, 10> kColours{0xFF8E3B46, 0xFF3B6E8E, 0xFF4F7A3A, 0xFF7A4F9E,
                                                   0xFFB05A1E, 0xFF2E7D74, 0xFF9E3B7A, 0xFF5A5F9E,
                                                   0xFF7D6A2E, 0xFF44627A};
    // FNV-1a over the folded name: stable between runs, unlike qHash.
    quint32 hash = 2166136261u;
    // Trimming and case folding give " ana ruiz" and "Ana Ruiz" the same hash, and so the same
    // colour.
    for (const QChar c : name.trimmed().toCaseFolded()) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QColor::fromRgb(kColours[hash % kColours.size()]);
}

QImage ContactAvatar::render(int side, qreal ratio) const {
    const int pixels = qRound(side * ratio);
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, pixels, pixels));
    const QImage photo = PhotoDecoder::thumbnailImage(thumbnail);
    if (!photo.isNull()) {
        p.setClipPath(circle);
        p.drawImage(QRectF(0, 0, pixels, pixels), photo);
    } else {
        p.fillPath(circle, colour);
        QFont font;
        font.setBold(true);
        // Letters are two fifths of the image's height, at least one pixel: a side of 48 at ratio
        // 2 makes 96 pixels and a 38-pixel font.
        font.setPixelSize(std::max(1, pixels * 2 / 5));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, pixels, pixels), Qt::AlignCenter, initials);
    }
    p.end();
    // The image is drawn in device pixels and tagged with the ratio, so it paints at `side`
    // logical pixels.
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace adrelo
