#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace adrelo {

// What a file at the database's place holds, worked out by reading it only:
// the start-up decides from this whether it may create, open or must refuse.
class AddressBookFile {
public:
    // PRAGMA application_id of the files this program creates.
    static constexpr int kApplicationId = 1094996562;

    enum class Kind {
        Missing, // nothing there, or a file without a single table: build a new book
        Ours,    // our application id, or both main tables with the columns we read
        Foreign, // another program's file, or no database at all: never touched
    };
    struct Verdict {
        Kind kind;
        QString reason; // for Foreign: why, for the message
    };
    static Verdict classify(const QString& path);

    // Why the file cannot serve as an address book (damaged pages, an index
    // that disagrees with its table, a missing table or column that the
    // program reads), or nothing when it can. The
    // column layout table may be missing; it is added on opening.
    static std::optional<QString> defect(const QString& path, int busyTimeoutMs = 3000);

    // Columns the program reads, by table.
    static QStringList contactColumns();
    static QStringList groupColumns();
    static QStringList layoutColumns();

    // The journal files SQLite keeps beside a database.
    static QStringList sideFiles(const QString& path);

    // Renames a finished file over the target in one step and makes the
    // rename durable; the system's reason when it fails.
    static std::optional<QString> moveIntoPlace(const QString& from, const QString& to);
};

} // namespace adrelo
