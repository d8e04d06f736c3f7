#include "FilePieces.h"

#include <cstdint>
#include <cstring>

namespace adrelo {

namespace {

// Counts lines while the cuts are found, in order.
class LineCounter {
public:
    explicit LineCounter(const QByteArray& bytes) : m_bytes(bytes) {}

    // The number of the line that begins at `at` (a line start).
    int lineAt(qsizetype at) {
        const char* p = m_bytes.constData();
        while (m_pos < at) {
            // Eight bytes at a time where they hold no CR: the whole file is
            // counted before the first piece is read.
            if (m_pos + 8 <= at) {
                std::uint64_t word;
                std::memcpy(&word, p + m_pos, sizeof word);
                if (zeroBytes(word ^ (kEach * '\r')) == 0) {
                    m_line += zeroBytes(word ^ (kEach * '\n'));
                    m_pos += 8;
                    continue;
                }
            }
            if (p[m_pos] == '\n') {
                ++m_line;
            } else if (p[m_pos] == '\r') {
                // CR LF ends one line, at its LF.
                if (m_pos + 1 >= m_bytes.size() || p[m_pos + 1] != '\n') ++m_line;
            }
            ++m_pos;
        }
        return m_line;
    }

private:
    static constexpr std::uint64_t kEach = 0x0101010101010101u;
    static constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;

    // How many of the word's bytes are zero. The high bit of each zero byte
    // is gathered and the bits added by one multiplication: std::popcount
    // is a library call on processors without the instruction.
    static int zeroBytes(std::uint64_t w) {
        const std::uint64_t zero = ~(((w & kLow7) + kLow7) | w) & ~kLow7;
        return int(((zero >> 7) * kEach) >> 56);
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool isCardBegin(const char* p, qsizetype left) {
    static constexpr char kBegin[] = "BEGIN:VCARD";
    constexpr qsizetype n = sizeof kBegin - 1;
    if (left < n + 1) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != kBegin[i]) return false;
    }
    if (p[n] != '\r' && p[n] != '\n') return false;
    // A blank or tab at the next line's start folds it onto this one.
    const qsizetype next = n + (p[n] == '\r' && n + 1 < left && p[n + 1] == '\n' ? 2 : 1);
    return next >= left || (p[next] != ' ' && p[next] != '\t');
}

void addPiece(QList<FilePiece>& pieces, LineCounter& lines, qsizetype from, qsizetype to) {
    if (to > from) pieces << FilePiece{from, to, lines.lineAt(from)};
}

} // namespace

QList<FilePiece> FilePieces::vcard(const QByteArray& bytes, qsizetype from, qsizetype size) {
    QList<FilePiece> pieces;
    LineCounter lines(bytes);
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = from;
    qsizetype at = from + std::max<qsizetype>(size, 1);
    while (at < n) {
        // The next line start at or after `at` that begins a card.
        const void* lf = std::memchr(p + at - 1, '\n', size_t(n - at + 1));
        if (!lf) break;
        const qsizetype line = static_cast<const char*>(lf) - p + 1;
        if (!isCardBegin(p + line, n - line)) {
            at = line + 1;
            continue;
        }
        addPiece(pieces, lines, start, line);
        start = line;
        at = line + std::max<qsizetype>(size, 1);
    }
    addPiece(pieces, lines, start, n);
    return pieces;
}

QList<FilePiece> FilePieces::csv(const QByteArray& bytes, qsizetype from, qsizetype size,
                                 char delimiter) {
    QList<FilePiece> pieces;
    LineCounter lines(bytes);
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    const qsizetype step = std::max<qsizetype>(size, 1);
    qsizetype start = from;
    bool quoted = false; // inside a quoted field
    bool begun = false;  // the field holds something, or began with a quote
    for (qsizetype i = from; i < n; ++i) {
        const char c = p[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && p[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == '"' && !begun) {
            quoted = true;
            begun = true;
        } else if (c == delimiter) {
            begun = false;
        } else if (c == '\r' || c == '\n') {
            begun = false;
            if (c == '\n' && i + 1 - start >= step && i + 1 < n) {
                addPiece(pieces, lines, start, i + 1);
                start = i + 1;
            }
        } else {
            begun = true;
        }
    }
    addPiece(pieces, lines, start, n);
    return pieces;
}

qsizetype FilePieces::headerEnd(const QByteArray& bytes, qsizetype from) {
    bool quoted = false;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) return i;
    }
    return bytes.size();
}

} // namespace adrelo
