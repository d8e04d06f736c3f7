#pragma once

#include <QByteArray>
#include <QList>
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

    // Like decode(), but a file that is UTF-8 in places is read line by
    // line: a valid line as UTF-8, any other as Windows-1252, whose numbers
    // (from 1) go to `fallbackLines`. A file with no UTF-8 sequence at all
    // is an old Windows-1252 file and is read so whole, silently.
    static QString decodeLines(const QByteArray& bytes, QList<int>* fallbackLines);
    // The bytes fromWindows1252() read the text from; false when a
    // character has no Windows-1252 byte.
    static bool toWindows1252(QStringView text, QByteArray* bytes);

    // Bytes in a named character set as vCard 2.1 gives it (CHARSET=...);
    // an unknown or missing name falls back to UTF-8, else Windows-1252.
    static QString decodeCharset(const QByteArray& bytes, const QString& charset);

    static bool isValidUtf8(const QByteArray& bytes);
    static QString fromWindows1252(const QByteArray& bytes);

    // True when the bytes hold a NUL or other control bytes that no text
    // file holds (binary data); checks the first few kilobytes.
    static bool looksBinary(const QByteArray& bytes);
    // The same for bytes whose encoding detect() has given already.
    static bool looksBinary(const QByteArray& bytes, Encoding detected);
};

} // namespace adrelo
