#pragma once

#include "CardMapper.h"
#include "RawCard.h"

#include <QStringList>
#include <functional>

namespace adrelo {

class Database;

// What an import will do, worked out before anything is written.
struct ImportPlan {
    struct Group {
        QString name;
        bool business = false;
        bool isNew = false;
        int contacts = 0;
    };

    QStringList files;
    QList<ContactRecord> contacts; // to be written, in file order
    QList<Group> groups;           // groups the contacts go into
    int cardsRead = 0;
    int duplicates = 0; // exact duplicates of contacts already in the book, skipped
    int emptyCards = 0; // cards with nothing to store, skipped
    int picturesSkipped = 0;
    int photos = 0;                // contacts to be written with a photo
    QList<ImportProblem> problems; // lines that could not be read, and notices

    int newGroups() const;
    // A few lines for the user: counts, groups, skipped duplicates, problems.
    QString summary() const;
    // One line once written: "42 contacts imported into Family".
    QString doneText() const;
};

// The files read and their cards mapped, before the book is looked at:
// made once per preview, on any thread.
struct ReadContacts {
    struct Card {
        int line = 0;
        int pictures = 0;
        CardMapper::Result result;
    };
    struct File {
        QString name;
        QList<Card> cards;
        QList<ImportProblem> problems;
    };
    QStringList paths;
    QList<File> files;
    bool cancelled = false;
};

} // namespace adrelo

// Grows by moving its memory, as a list of contacts does.
Q_DECLARE_TYPEINFO(adrelo::ReadContacts::Card, Q_RELOCATABLE_TYPE);

namespace adrelo {

// Reads vCard and CSV files into an import plan and writes the plan in one
// transaction through the engine.
class ContactImport {
public:
    enum class Format { VCard, Csv };

    // By extension (.vcf, .vcard, .csv, .txt), else by content.
    static Format formatOf(const QString& path, const QByteArray& bytes);

    // Reads the files and compares them with the address book. Contacts
    // without a category go to `fallbackGroup` (none when empty).
    static ImportPlan plan(Database& db, const QStringList& files,
                           const QString& fallbackGroup = QString());

    // Reads and maps the files, touching no database. `progress` gets the
    // share done in per cent now and then; returning false cancels.
    using ReadProgress = std::function<bool(int percent)>;
    static ReadContacts read(const QStringList& files, const FieldWidths& widths,
                             const ReadProgress& progress = {});
    // The widths of the book's fields, for read().
    static FieldWidths widths(Database& db);
    // Compares what was read with the book: groups, duplicates, problems.
    static ImportPlan plan(Database& db, const ReadContacts& read,
                           const QString& fallbackGroup = QString());

    // Reads cards out of one file's bytes; for tests and the planner.
    // The bytes are let go once decoded: a large file is not held twice.
    static QList<ImportProblem> readCards(QByteArray bytes, const QString& fileName, Format format,
                                          const std::function<void(RawCard&&)>& sink);

    // Bytes per piece of a large file read on several threads; a file of
    // less than two pieces is read on one. Tests make pieces small.
    static void setPieceSize(qsizetype bytes);

    // Called every few contacts with (written, total); returning false
    // cancels the import.
    using Progress = std::function<bool(int done, int total)>;

    // Creates the new groups and stores the contacts, all in one
    // transaction. Returns false when cancelled: then nothing is written.
    // A failure raises DbError and writes nothing either.
    static bool write(Database& db, const ImportPlan& plan, const Progress& progress = {});
};

} // namespace adrelo
