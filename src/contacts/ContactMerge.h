#pragma once

#include "store/ContactFields.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace adrelo {

class Database;

// One contact's fields as a merge compares them.
struct MergeContact {
    qint64 id = 0;
    std::array<QString, kTextFieldCount> text;
    std::optional<double> birthday;

    // "Ada Lovelace", as lists of contacts show it.
    QString name() const;
};

// A field on which the contacts of a set disagree: each one's value, and the
// one the merged contact keeps.
struct MergeChoice {
    Field field;
    QStringList values; // one per contact, in set order
    int chosen = 0;
};

// Merges a set of contacts into the first: the first keeps its id and group;
// a field the others fill where it is empty is taken over; where they
// disagree the choice says which value stays (the fullest by default), and
// the others go to Notes under the field's caption, except a second e-mail,
// which takes the other e-mail field when that is empty. The others are
// deleted. One transaction: the merge happens whole or not at all.
class ContactMerge {
public:
    static QList<MergeContact> read(Database& db, const QList<qint64>& ids);
    // The fields the contacts disagree on, the fullest value chosen.
    static QList<MergeChoice> choices(const QList<MergeContact>& contacts);
    static MergeContact merged(const QList<MergeContact>& contacts,
                               const QList<MergeChoice>& choices);
    // Writes `merged` over the first of `ids` and deletes the rest.
    static void write(Database& db, const QList<qint64>& ids, const MergeContact& merged);

    // "Not duplicates": pairs the user keeps apart, in a table of their own.
    static QList<std::pair<qint64, qint64>> notDuplicates(Database& db);
    static void keepApart(Database& db, const QList<qint64>& ids);
};

} // namespace adrelo
