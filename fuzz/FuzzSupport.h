/*
 * Helpers shared by the fuzz targets. bytesOf wraps the fuzzer's input. contactsOf runs the card
 * reader and mapper over bytes held in memory and keeps the contacts that mapped. checkPieces
 * writes the bytes to a temporary file, reads that file through the file import twice (once whole,
 * once in small pieces) and aborts when the two results differ. Field widths come from the
 * schema's field table, so no database is opened, and the mapper and temporary folder are
 * function-local statics built once per process and reused by every input.
 */
#pragma once

#include "interchange/CardMapper.h"
#include "interchange/ContactImport.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace adrelo::fuzz {

// The widths the schema gives the fields, without a database.
inline FieldWidths schemaWidths() {
    // Each text field's width from the schema's field info, indexed by field number.
    FieldWidths widths{};
    for (int i = 0; i < kTextFieldCount; ++i)
        widths[size_t(i)] = ContactFields::info(Field(i)).width;
    return widths;
}

// Every contact a file's bytes give, mapped.
inline QList<ContactRecord> contactsOf(const QByteArray& bytes, ContactImport::Format format) {
    // Static, so one mapper built from the schema widths serves every input in the process.
    static const CardMapper mapper(schemaWidths());
    QList<ContactRecord> out;
    ContactImport::readCards(bytes, QStringLiteral("fuzz"), format, [&](RawCard&& card) {
        const CardMapper::Result r = mapper.map(card);
        // Only cards that mapped to a contact are kept: empty cards, cards holding only a group
        // and refused cards are left out.
        if (!r.empty && !r.groupOnly && r.refusal.isEmpty()) out << r.record;
    });
    return out;
}

// Reading the bytes as a file in small pieces, on several threads, must give
// exactly what reading them in one go gives; aborts (a finding) when not.
inline void checkPieces(const QByteArray& bytes, ContactImport::Format format) {
    // One temporary folder for the whole process; each input overwrites the same file because of
    // Truncate.
    static QTemporaryDir dir;
    const QString path = dir.filePath(format == ContactImport::Format::VCard
                                          ? QStringLiteral("fuzz.vcf")
                                          : QStringLiteral("fuzz.csv"));
    {
        QFile file(path);
        // When the file can't be written, the check is skipped rather than reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(bytes);
    }
    const FieldWidths widths = schemaWidths();
    // A piece size of 2^40 bytes is larger than any fuzz input, so this read takes the file in one
    // piece.
    ContactImport::setPieceSize(qsizetype(1) << 40);
    const ReadContacts whole = ContactImport::read({path}, widths);
    // The second read uses pieces of 1 to 23 bytes, depending on input length: 100 bytes gives 100
    // % 23 = 8, so pieces of 9 bytes. Different inputs thus try different piece sizes.
    ContactImport::setPieceSize(1 + qsizetype(bytes.size() % 23));
    const ReadContacts pieces = ContactImport::read({path}, widths);
    // Compares file by file, then card by card over every mapped field and flag (the photo is
    // checked beside the record's own ==), then the problems by their text and notice flag.
    const auto same = [](const ReadContacts& a, const ReadContacts& b) {
        if (a.files.size() != b.files.size()) return false;
        for (qsizetype f = 0; f < a.files.size(); ++f) {
            const ReadContacts::File& x = a.files[f];
            const ReadContacts::File& y = b.files[f];
            if (x.cards.size() != y.cards.size() || x.problems.size() != y.problems.size())
                return false;
            for (qsizetype i = 0; i < x.cards.size(); ++i) {
                const CardMapper::Result& r = x.cards[i].result;
                const CardMapper::Result& s = y.cards[i].result;
                if (x.cards[i].line != y.cards[i].line ||
                    x.cards[i].pictures != y.cards[i].pictures || !(r.record == s.record) ||
                    r.record.photo != s.record.photo || r.group != s.group ||
                    r.workOnly != s.workOnly || r.businessGroup != s.businessGroup ||
                    r.empty != s.empty || r.groupOnly != s.groupOnly ||
                    r.refusal != s.refusal || r.cut != s.cut || r.photoNote != s.photoNote)
                    return false;
            }
            for (qsizetype i = 0; i < x.problems.size(); ++i)
                if (x.problems[i].text() != y.problems[i].text() ||
                    x.problems[i].notice != y.problems[i].notice)
                    return false;
        }
        return true;
    };
    // Aborting is how the fuzzer records the input as a finding.
    if (!same(whole, pieces)) std::abort();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace adrelo::fuzz
