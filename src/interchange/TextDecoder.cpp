/*
 * Turns the bytes of a file into a QString. detect() trusts a byte order mark; without one it
 * takes valid UTF-8 as UTF-8 and anything else as Windows-1252, and decode() converts by that
 * choice, dropping the mark. decodeLines() refines the Windows-1252 case line by line for files
 * that mix the two encodings. decodeCharset() serves vCard 2.1 CHARSET values, and toWindows1252()
 * inverts fromWindows1252(), so text first read as 1252 can be read again in another character
 * set. looksBinary() screens out files that are not text at all.
 */
#include "TextDecoder.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace adrelo {

namespace {

// The bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1. The five
// bytes it leaves undefined map to the same control code, as Windows does.
const char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// False for data shorter than the prefix, so an empty file matches no mark.
bool startsWith(const QByteArray& b, std::initializer_list<unsigned char> prefix) {
    if (b.size() < qsizetype(prefix.size())) return false;
    qsizetype i = 0;
    for (unsigned char c : prefix)
        if (static_cast<unsigned char>(b[i++]) != c) return false;
    return true;
}

} // namespace

bool TextDecoder::isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, most of any contact file, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // Lead bytes C0, C1 and F5 to FF are never valid, and neither is a stray continuation byte
        // 80 to BF; all of them reach the else.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the data is not valid.
            if (i + k >= n) return false;
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString TextDecoder::fromWindows1252(const QByteArray& bytes) {
    // One QChar per byte: Windows-1252 is a single-byte encoding, and every value it gives lies in
    // the BMP.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        *o++ = (c >= 0x80 && c < 0xA0) ? QChar(kHigh1252[c - 0x80]) : QChar(c);
    }
    return out;
}

TextDecoder::Encoding TextDecoder::detect(const QByteArray& bytes) {
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return Encoding::Utf8;
    if (startsWith(bytes, {0xFF, 0xFE})) return Encoding::Utf16LE;
    if (startsWith(bytes, {0xFE, 0xFF})) return Encoding::Utf16BE;
    // With no mark, "é" written as C3 A9 passes isValidUtf8 and the file is UTF-8, while a lone E9
    // fails and the whole file is read as Windows-1252. Pure ASCII counts as UTF-8.
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

QString TextDecoder::decode(const QByteArray& bytes) {
    return decode(bytes, detect(bytes));
}

QString TextDecoder::decode(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: {
        // The mark is absent when detect() chose UTF-8 from the content.
        const qsizetype skip = startsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
        return QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip);
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringDecoder decoder(encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
        // Skips two bytes for the mark, since detect() only picks UTF-16 when it sees one.
        return decoder.decode(bytes.mid(2));
    }
    case Encoding::Windows1252:
        return fromWindows1252(bytes);
    }
    return QString();
}

namespace {

// True when the bytes hold a multi-byte UTF-8 sequence (and are valid).
bool hasUtf8Sequence(const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
    return false;
}

} // namespace

QString TextDecoder::decodeLines(const QByteArray& bytes, QList<int>* fallbackLines) {
    const Encoding e = detect(bytes);
    // A file with a mark, or one that is valid UTF-8 throughout, needs no per-line work.
    if (e != Encoding::Windows1252) return decode(bytes, e);
    struct Line {
        qsizetype from, size;
        bool utf8;
    };
    QList<Line> lines;
    bool anyUtf8 = false;
    // Each line runs up to and including its '\n', and the last may have none; line numbers count
    // these newline-ended pieces from 1.
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray view = QByteArray::fromRawData(bytes.constData() + from, end - from);
        const bool utf8 = isValidUtf8(view);
        // An ASCII-only line is valid UTF-8 but proves nothing; only a valid line with a byte of
        // 0x80 or more shows that the file uses UTF-8.
        anyUtf8 = anyUtf8 || (utf8 && hasUtf8Sequence(view.constData(), view.size()));
        lines << Line{from, end - from, utf8};
        from = end;
    }
    // No such line: the whole file is Windows-1252, and no line is reported.
    if (!anyUtf8) return fromWindows1252(bytes);
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray part =
            QByteArray::fromRawData(bytes.constData() + lines[i].from, lines[i].size);
        if (lines[i].utf8) {
            out += QString::fromUtf8(part);
        } else {
            out += fromWindows1252(part);
            if (fallbackLines) *fallbackLines << int(i + 1);
        }
    }
    return out;
}

bool TextDecoder::toWindows1252(QStringView text, QByteArray* bytes) {
    // The output is cleared first; on false it holds only the part converted so far.
    bytes->clear();
    bytes->reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII and A0 to FF are the same byte in both. Any other character must be found in the
        // table, and its byte is 0x80 plus its index there.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *bytes += char(u);
            continue;
        }
        const auto* at = std::find(std::begin(kHigh1252), std::end(kHigh1252), u);
        if (at == std::end(kHigh1252)) return false;
        *bytes += char(0x80 + (at - std::begin(kHigh1252)));
    }
    return true;
}

QString TextDecoder::decodeCharset(const QByteArray& bytes, const QString& charset) {
    const QString cs = charset.trimmed().toLower();
    // A value said to be UTF-8 that is not valid UTF-8 is read as Windows-1252 instead of getting
    // replacement characters.
    if (cs == u"utf-8" || cs == u"utf8") {
        if (isValidUtf8(bytes)) return QString::fromUtf8(bytes);
        return fromWindows1252(bytes);
    }
    if (cs == u"windows-1252" || cs == u"cp1252" || cs == u"iso-8859-1" || cs == u"latin1" ||
        cs == u"iso-8859-15" || cs == u"us-ascii" || cs == u"ascii") {
        // ISO-8859-15 is used when this Qt build's QStringDecoder knows it, else the bytes are
        // read as Windows-1252.
        if (cs == u"iso-8859-15") {
            QStringDecoder decoder("ISO-8859-15");
            if (decoder.isValid()) return decoder.decode(bytes);
        }
        // Latin-1 bytes 0x80-0x9F are control codes nobody means: 1252 reads
        // everything Latin-1 reads and more.
        return fromWindows1252(bytes);
    }
    if (!cs.isEmpty()) {
        // Any other name goes to QStringDecoder; an unknown name or a decoding error falls through
        // to the UTF-8 or Windows-1252 guess below.
        QStringDecoder decoder(cs.toLatin1().constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError()) return text;
        }
    }
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

bool TextDecoder::looksBinary(const QByteArray& bytes) {
    return looksBinary(bytes, detect(bytes));
}

bool TextDecoder::looksBinary(const QByteArray& bytes, Encoding detected) {
    // UTF-16 text has a NUL byte beside every ASCII character, so it is never judged by its bytes.
    if (detected == Encoding::Utf16LE || detected == Encoding::Utf16BE) return false;
    // Only the first 8192 bytes are checked. One NUL there makes the data binary, and so do more
    // than eight other control bytes, not counting tab, line feed, carriage return and form feed.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 8192);
    int controls = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return true;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') ++controls;
    }
    return controls > 8;
}

} // namespace adrelo
