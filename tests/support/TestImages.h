#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace adrelo::test {

// Images made in the test, hostile ones included, so no fixture file is needed.
inline QByteArray encodedImage(int width, int height, const char* format,
                               QColor colour = QColor(40, 120, 200)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // A diagonal, so that scaling and cropping have something to change.
    for (int i = 0; i < std::min(width, height); ++i)
        image.setPixelColor(i, i, Qt::white);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return out;
}

inline quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    out += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return out + crc;
}

// A well-formed PNG that claims width x height pixels, with one row of data.
inline QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // RGB
    // A first row of data: the reader wants image data after the header.
    const QByteArray row = qCompress(QByteArray(64, '\0')).mid(4);
    return QByteArrayLiteral("\x89PNG\r\n\x1A\n") + pngChunk("IHDR", ihdr) + pngChunk("IDAT", row) +
           pngChunk("IEND", {});
}

// A 1x1 GIF of `frames` frames.
inline QByteArray animatedGif(int frames) {
    QByteArray out = QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                                       "\xFF\xFF\xFF\x00\x00\x00");
    for (int i = 0; i < frames; ++i)
        out += QByteArrayLiteral("\x21\xF9\x04\x00\x0A\x00\x00\x00"
                                 "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                 "\x02\x02\x44\x01\x00");
    return out + '\x3B';
}

} // namespace adrelo::test
