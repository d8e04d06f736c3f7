#pragma once

#include "ContactRows.h"

#include <QByteArray>
#include <stdexcept>

namespace adrelo {

// A file that could not be written; the text is shown to the user.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

class Database;

// A group of the book, so that its kind and an empty group survive the trip.
struct ExportGroup {
    QString name;
    bool business = false;
};

// Writes contacts as vCard 4.0 or 3.0 or as CSV with our field names.
class ContactExport {
public:
    enum class Format { VCard40, VCard30, Csv };

    // The book's groups, in table order.
    static QList<ExportGroup> groupsOf(Database& db);

    static QString fileSuffix(Format format);

    // One card, CRLF line ends, folded at 75 octets.
    static QByteArray vcard(const StoredContact& contact, Format format);
    static QByteArray csvHeader();
    static QByteArray csvRow(const ContactRecord& record, const QString& groupKind = {});
    // A phone field as files carry it: in international form ("+44 20 7946
    // 0000", or "tel:+44-20-7946-0000" as a URI) when its side's code box
    // gives a country; as stored when it gives none or the number cannot be
    // read.
    static QString phoneText(const ContactRecord& record, Field phone, bool uri);
    // Groups given go with the contacts: a business group's kind on each of
    // its contacts, a group without contacts as a card (or row) of its own.
    static QByteArray document(const QList<StoredContact>& contacts, Format format,
                               const QList<ExportGroup>& groups = {});

    // Writes to a temporary name beside the file and renames it over the
    // file when complete, so a failure leaves no half file behind.
    // Raises FileError.
    static void writeFile(const QString& path, const QList<StoredContact>& contacts, Format format,
                          const QList<ExportGroup>& groups = {});

    // Folds one content line (without its CRLF) into lines of at most 75
    // octets, never inside a UTF-8 sequence.
    static QByteArray fold(const QByteArray& line);
};

} // namespace adrelo
