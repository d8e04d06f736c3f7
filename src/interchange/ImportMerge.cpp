/*
 * Finds the incoming contacts that look like contacts already in the database and writes an import
 * that merges those and adds the rest. find returns one book id per incoming contact, with 0
 * meaning "add". write splits the plan by that list and merges each book contact's records into
 * it. It then passes the remaining contacts to ContactImport::write, all inside one database
 * transaction under one undo step. Cancelled carries a cancelled import out of the transaction.
 */
#include "ImportMerge.h"

#include "contacts/ContactMerge.h"
#include "contacts/DuplicateFinder.h"
#include "store/Database.h"
#include "store/PhotoStore.h"
#include "store/UndoJournal.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace adrelo {

namespace {

// Thrown inside the transaction when the import is cancelled, and caught only in
// ImportMerge::write.
struct Cancelled {};

MergeContact mergeContactOf(const ContactRecord& record) {
    // Only the text and the birthday take part in the merge; photos are handled after the merge is
    // written.
    MergeContact c;
    c.text = record.text;
    c.birthday = record.birthday;
    return c;
}

// Merges the file's contacts into the book's one, which stays first.
void mergeInto(Database& db, qint64 id, const QList<const ContactRecord*>& records) {
    QList<MergeContact> set = ContactMerge::read(db, {id});
    // A book contact that can no longer be read is left alone, and its records are dropped.
    if (set.isEmpty()) return;
    for (const ContactRecord* r : records)
        set << mergeContactOf(*r);
    ContactMerge::write(db, {id}, ContactMerge::merged(set, ContactMerge::choices(set)));
    PhotoStore photos(db);
    // The book's own photo is kept. Without one, the first photo among the records, in plan order,
    // is used.
    if (!photos.photo(id).isNull()) return;
    for (const ContactRecord* r : records)
        if (!r->photo.isNull()) {
            photos.put(id, r->photo);
            return;
        }
}

} // namespace

int ImportMatches::count() const {
    // An entry of 0 means no match, so only non-zero ids are counted.
    return int(std::count_if(into.begin(), into.end(), [](qint64 id) { return id != 0; }));
}

QString ImportMatches::text() const {
    const int n = count();
    if (n == 0) return QString();
    return n == 1 ? QStringLiteral("1 looks like a contact already here")
                  : QStringLiteral("%1 look like contacts already here").arg(n);
}

ImportMatches ImportMerge::find(Database& db, const QList<ContactRecord>& incoming) {
    const QList<DuplicateCandidate> book = DuplicateFinder::candidates(db);
    // Into an empty book nothing is merged: the file's contacts are not
    // compared with each other here.
    if (book.isEmpty()) return {QList<qint64>(incoming.size(), 0)};
    QList<DuplicateCandidate> mine;
    mine.reserve(incoming.size());
    for (const ContactRecord& r : incoming)
        mine << DuplicateFinder::candidateOf(0, [&](Field f) { return r[f]; });
    return {DuplicateFinder::closest(book, mine)};
}

bool ImportMerge::write(Database& db, const ImportPlan& plan, const ImportMatches& matches,
                        const ContactImport::Progress& progress) {
    ImportPlan added = plan;
    added.contacts.clear();
    // Records matched to the same book contact are gathered, so each book contact is merged once.
    // The std::map runs the merges in ascending id order.
    std::map<qint64, QList<const ContactRecord*>> merged;
    for (qsizetype i = 0; i < plan.contacts.size(); ++i) {
        // QList::value gives 0 past the end, so a contact beyond the match list is added.
        const qint64 into = matches.into.value(i);
        if (into != 0)
            merged[into] << &plan.contacts[i];
        else
            added.contacts << plan.contacts[i];
    }
    // A new group only the merged contacts named is not made.
    QSet<QString> used;
    for (const ContactRecord& r : added.contacts)
        used.insert(r[Field::CategorieName].toCaseFolded());
    added.groups.removeIf([&](const ImportPlan::Group& g) {
        // Only new groups that were counted with contacts, and that no added contact names
        // (compared case-folded), are dropped.
        return g.isNew && g.contacts > 0 && !used.contains(g.name.toCaseFolded());
    });
    // The undo step's name counts every planned contact, merged ones included.
    const int total = int(plan.contacts.size());
    const UndoJournal::Step step(db, total == 1 ? QStringLiteral("Import 1 Contact")
                                                : QStringLiteral("Import %1 Contacts").arg(total));
    try {
        db.transaction([&] {
            for (const auto& [id, records] : merged)
                mergeInto(db, id, records);
            // A write cancelled inside this transaction has to undo the merges too.
            if (!ContactImport::write(db, added, progress)) throw Cancelled{};
        });
    } catch (const Cancelled&) {
        // A cancelled import reports false; any other exception passes on to the caller.
        return false;
    }
    return true;
}

} // namespace adrelo
