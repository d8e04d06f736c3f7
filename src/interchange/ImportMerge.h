#pragma once

#include "ContactImport.h"

#include <QList>

namespace adrelo {

class Database;

// The contacts of an import that look like contacts already in the book, by
// the rules Find Duplicates uses, and their merge into those contacts.
struct ImportMatches {
    // For each contact of the plan, in its order: the id of the book's
    // contact it looks like; 0: none.
    QList<qint64> into;

    int count() const;
    // "12 look like contacts already here"; empty when none do.
    QString text() const;
};

class ImportMerge {
public:
    static ImportMatches find(Database& db, const QList<ContactRecord>& incoming);

    // Writes the plan as one undo step in one transaction: each matched
    // contact is merged into the book's (which keeps its id and group; the
    // file's values fill its empty fields, differing ones go where a merge
    // puts them), the others are added. False when cancelled: nothing written.
    static bool write(Database& db, const ImportPlan& plan, const ImportMatches& matches,
                      const ContactImport::Progress& progress = {});
};

} // namespace adrelo
