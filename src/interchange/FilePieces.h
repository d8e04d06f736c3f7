#pragma once

#include <QByteArray>
#include <QList>

namespace adrelo {

// A stretch of a file's bytes, cut where a reader starting afresh reads on
// as one that read everything before: at the start of a line that begins a
// card (vCard) or a row (CSV). Lines are counted as the readers count them:
// CR LF, CR and LF each end one.
struct FilePiece {
    qsizetype from = 0;
    qsizetype to = 0;
    int firstLine = 1; // the number of the piece's first line in the file
};

class FilePieces {
public:
    // Pieces of at least `size` bytes (the last may be shorter), each cut
    // before a line "BEGIN:VCARD". The bytes from `from` on are one piece
    // when there is no such line.
    static QList<FilePiece> vcard(const QByteArray& bytes, qsizetype from, qsizetype size);
    // Pieces cut after a line end outside a quoted field, quotes read as
    // the CSV reader reads them with this delimiter.
    static QList<FilePiece> csv(const QByteArray& bytes, qsizetype from, qsizetype size,
                                char delimiter);
    // Where the search for the header row's delimiter stops: the first line
    // end outside quotes (a quote turning them on or off anywhere), or the end.
    static qsizetype headerEnd(const QByteArray& bytes, qsizetype from);
};

} // namespace adrelo
