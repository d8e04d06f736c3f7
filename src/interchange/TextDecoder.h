#pragma once

#include <QByteArray>
#include <QString>

namespace adrelo {

// Turns the bytes of a file into text: UTF-8 with or without its byte order
// mark, UTF-16 with one, and anything that is not valid UTF-8 as
// Windows-1252, which older desktop mail programs write.
class TextDecoder {
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

    static Encoding detect(const QByteArray& bytes);
    static QString decode(const QByteArray& bytes);
    static QString decode(const QByteArray& bytes, Encoding encoding);

    // Bytes in a named character set as vCard 2.1 gives it (CHARSET=...);
    // an unknown or missing name falls back to UTF-8, else Windows-1252.
    static QString decodeCharset(const QByteArray& bytes, const QString& charset);

    static bool isValidUtf8(const QByteArray& bytes);
    static QString fromWindows1252(const QByteArray& bytes);

    // True when the bytes hold a NUL or other control bytes that no text
    // file holds (binary data); checks the first few kilobytes.
    static bool looksBinary(const QByteArray& bytes);
};

} // namespace adrelo
