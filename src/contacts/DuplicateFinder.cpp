#include "DuplicateFinder.h"

#include "PhoneNumberService.h"
#include "store/ContactFields.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TextFold.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace adrelo {

namespace {

enum Reason { SameEmail, SamePhone, SameName, SwappedName, InitialName, kReasons };

constexpr int kScore[kReasons] = {90, 80, 70, 65, 50};
const char* const kWords[kReasons] = {"same e-mail", "same phone number", "same name",
                                      "same name, first and last swapped",
                                      "same last name and initial"};

// A key shared by more contacts than this says nothing of any two of them
// ("info@" of a whole firm, a switchboard number) and would make the work
// grow with its square.
constexpr int kLargestBucket = 50;

std::string nameKey(const QString& text) {
    QString cleaned;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) cleaned += c;
    return TextFold::primaryKey(cleaned);
}

// "A." or "A" alone: the initial's letter; empty otherwise.
std::string initialOf(const QString& firstname) {
    QString trimmed = firstname.trimmed();
    if (trimmed.endsWith(u'.')) trimmed.chop(1);
    return trimmed.size() == 1 && trimmed[0].isLetter() ? nameKey(trimmed) : std::string();
}

std::string phoneKey(const QString& code, const QString& number) {
    const PhoneFacts facts = PhoneNumberService::facts(code, number);
    if (!facts.e164.isEmpty()) return facts.e164.toStdString();
    std::string digits;
    for (const QChar c : number)
        if (c.isDigit()) digits += char(c.digitValue() + '0');
    // Too short to tell two people apart.
    return digits.size() >= 6 ? digits : std::string();
}

// A bucket of the name keys holds more than the reason says: the swapped
// bucket also the names in the same order, the initial's also two full first
// names of one letter.
bool qualifies(Reason reason, const DuplicateCandidate& a, const DuplicateCandidate& b) {
    switch (reason) {
    case SwappedName:
        return nameKey(a.firstname) != nameKey(b.firstname);
    case InitialName:
        return nameKey(a.firstname) != nameKey(b.firstname) &&
               (!initialOf(a.firstname).empty() || !initialOf(b.firstname).empty());
    default:
        return true;
    }
}

std::string joined(const std::string& a, const std::string& b) {
    std::string key;
    key.reserve(a.size() + b.size() + 1);
    key.append(a).append(1, '\x1f').append(b);
    return key;
}

struct Found {
    int score = 0;
    unsigned reasons = 0;
};

class Matcher {
public:
    explicit Matcher(int count) : m_parent(count) {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }

    void bucket(Reason reason, const std::string& key, int contact) {
        if (!key.empty()) m_buckets[reason][key].push_back(contact);
    }

    void pairBuckets(const QList<DuplicateCandidate>& contacts,
                     const QSet<DuplicateFinder::Pair>& no) {
        for (int reason = 0; reason < kReasons; ++reason)
            for (const auto& [key, members] : m_buckets[reason]) {
                if (members.size() < 2 || members.size() > kLargestBucket) continue;
                for (size_t i = 0; i < members.size(); ++i)
                    for (size_t j = i + 1; j < members.size(); ++j)
                        note(contacts, no, members[i], members[j], Reason(reason));
            }
    }

    QList<DuplicateSet> sets(const QList<DuplicateCandidate>& contacts) {
        // Keyed by the set's first contact, so that equal scores keep that order.
        std::map<int, int> firstOfRoot;
        for (int i = int(m_parent.size()) - 1; i >= 0; --i)
            if (m_paired.contains(i)) firstOfRoot[rootOf(i)] = i;
        std::map<int, DuplicateSet> byRoot;
        std::map<int, unsigned> reasonsByRoot;
        for (const auto& [pair, found] : m_pairs) {
            const int root = rootOf(pair.first);
            DuplicateSet& set = byRoot[root];
            set.score = std::max(set.score, found.score);
            reasonsByRoot[root] |= found.reasons;
        }
        for (int i = 0; i < int(m_parent.size()); ++i) {
            auto at = byRoot.find(rootOf(i));
            if (at != byRoot.end() && m_paired.contains(i)) at->second.ids << contacts[i].id;
        }
        QList<DuplicateSet> out;
        std::map<int, int> rootsInOrder;
        for (const auto& [root, first] : firstOfRoot)
            rootsInOrder[first] = root;
        for (const auto& [first, root] : rootsInOrder) {
            DuplicateSet& set = byRoot[root];
            for (int reason = 0; reason < kReasons; ++reason)
                if (reasonsByRoot[root] & (1u << reason))
                    set.reasons << QString::fromLatin1(kWords[reason]);
            out << set;
        }
        std::stable_sort(out.begin(), out.end(), [](const DuplicateSet& a, const DuplicateSet& b) {
            return a.score > b.score;
        });
        return out;
    }

private:
    void note(const QList<DuplicateCandidate>& contacts, const QSet<DuplicateFinder::Pair>& no,
              int a, int b, Reason reason) {
        if (a == b || no.contains(DuplicateFinder::pairOf(contacts[a].id, contacts[b].id)) ||
            !qualifies(reason, contacts[a], contacts[b]))
            return;
        Found& found = m_pairs[{std::min(a, b), std::max(a, b)}];
        if (found.reasons & (1u << reason)) return;
        found.reasons |= 1u << reason;
        // A second reason makes it surer.
        found.score = found.score == 0 ? kScore[reason]
                                       : std::min(100, std::max(found.score, kScore[reason]) + 5);
        m_paired.insert(a);
        m_paired.insert(b);
        m_parent[rootOf(a)] = rootOf(b);
    }

    int rootOf(int i) {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }

    std::vector<int> m_parent;
    std::map<std::string, std::vector<int>> m_buckets[kReasons];
    std::map<std::pair<int, int>, Found> m_pairs;
    QSet<int> m_paired;
};

} // namespace

QList<DuplicateCandidate> DuplicateFinder::candidates(Database& db) {
    QList<DuplicateCandidate> out;
    Query query(db);
    query.setText(QStringLiteral("select * from _contacts"));
    query.open();
    for (; !query.eof(); query.next()) {
        DuplicateCandidate c;
        c.id = query.value(fieldName(Field::Id)).toLongLong();
        c.firstname = query.fieldText(fieldName(Field::Firstname));
        c.lastname = query.fieldText(fieldName(Field::Lastname));
        for (const FieldSpec& spec : ContactFields::all())
            if (spec.kind == FieldKind::Email) c.emails << query.fieldText(fieldName(spec.field));
        for (const FieldSide side : {FieldSide::Personal, FieldSide::Business}) {
            const QString code = query.fieldText(fieldName(ContactFields::callingCode(side)));
            for (const Field phone : ContactFields::phones(side))
                c.phones << std::pair{code, query.fieldText(fieldName(phone))};
        }
        out << c;
    }
    query.close();
    return out;
}

QList<DuplicateSet> DuplicateFinder::find(const QList<DuplicateCandidate>& contacts,
                                          const QSet<Pair>& notDuplicates) {
    Matcher matcher(int(contacts.size()));
    for (int i = 0; i < contacts.size(); ++i) {
        const DuplicateCandidate& c = contacts[i];
        for (const QString& email : c.emails) {
            const QString trimmed = email.trimmed();
            if (trimmed.contains(u'@')) matcher.bucket(SameEmail, TextFold::folded(trimmed), i);
        }
        for (const auto& [code, number] : c.phones)
            matcher.bucket(SamePhone, phoneKey(code, number), i);
        const std::string first = nameKey(c.firstname);
        const std::string last = nameKey(c.lastname);
        if (first.empty() || last.empty()) continue;
        matcher.bucket(SameName, joined(first, last), i);
        // Both orders go in one bucket of their own; a pair in the same
        // order is found as the same name already.
        matcher.bucket(SwappedName, joined(std::min(first, last), std::max(first, last)), i);
        const std::string initial = initialOf(c.firstname);
        // The initial's bucket holds the full names under their first letter too.
        matcher.bucket(InitialName, joined(last, initial.empty() ? first.substr(0, 1) : initial),
                       i);
    }
    matcher.pairBuckets(contacts, notDuplicates);
    return matcher.sets(contacts);
}

} // namespace adrelo
