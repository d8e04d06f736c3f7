#pragma once

#include "store/ContactFields.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace adrelo {

class Database;

// What the finder compares of one contact.
struct DuplicateCandidate {
    qint64 id = 0;
    QString firstname;
    QString lastname;
    QStringList emails;
    // Each number with its side's code-box text.
    QList<std::pair<QString, QString>> phones; // {code text, number}
};

// Contacts that are likely the same person, with how sure and why.
struct DuplicateSet {
    QList<qint64> ids;   // in the order they were given
    int score = 0;       // 1..100
    QStringList reasons; // "same e-mail", "same phone number", "same name", ...
};

// Finds likely duplicates: the same e-mail (ignoring case), the same phone
// number (its E.164 form where libphonenumber reads it, its digits
// otherwise), or names that match once accents and case are folded, also
// with first and last name swapped or a first name given as its initial
// ("A. O'Neil" and "Ada O'Neil"). Pairs that match join into sets. Work grows
// with the number of contacts, not its square: contacts are bucketed by key.
class DuplicateFinder {
public:
    // A pair the user said is not the same person, smaller id first.
    using Pair = std::pair<qint64, qint64>;
    static Pair pairOf(qint64 a, qint64 b) { return a < b ? Pair{a, b} : Pair{b, a}; }

    // Every contact of the book, as the finder compares them.
    static QList<DuplicateCandidate> candidates(Database& db);
    // One contact as the finder compares it, from its fields' texts.
    static DuplicateCandidate candidateOf(qint64 id, const std::function<QString(Field)>& text);

    // Best first; sets of equal score in the order of their first contact.
    static QList<DuplicateSet> find(const QList<DuplicateCandidate>& contacts,
                                    const QSet<Pair>& notDuplicates = {});
    // For each of `incoming`, the id of the contact of `book` it looks most
    // like by the same rules (the best score, then the first); 0: none.
    static QList<qint64> closest(const QList<DuplicateCandidate>& book,
                                 const QList<DuplicateCandidate>& incoming);
};

} // namespace adrelo
