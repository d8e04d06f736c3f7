#include "DuplicateFinder.h"

#include "DuplicatePhones.h"
#include "store/ContactFields.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/SqlDialect.h"
#include "store/TextFold.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char asciiLower(char16_t c) {
    return char(c >= u'A' && c <= u'Z' ? c + 32 : c);
}

std::string nameKey(const QString& text) {
    // Most names are ASCII, where folding is lowering the letters: no
    // decomposition and no QString on the way.
    if (isAscii(text)) {
        std::string key;
        key.reserve(size_t(text.size()));
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
                key += asciiLower(u);
        }
        return key;
    }
    QString cleaned;
    cleaned.reserve(text.size());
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

// What the name buckets compare of one contact, worked out once.
struct NameKeys {
    std::string first;
    std::string last;
    bool initial = false; // the first name is an initial ("A." or "A")
};

// A bucket of the name keys holds more than the reason says: the swapped
// bucket also the names in the same order, the initial's also two full first
// names of one letter.
bool qualifies(Reason reason, const NameKeys& a, const NameKeys& b) {
    switch (reason) {
    case SwappedName:
        return a.first != b.first;
    case InitialName:
        return a.first != b.first && (a.initial || b.initial);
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

// The indexes of `count` keys ordered so that equal keys are next to each
// other, each run in the order the keys came. Hashes are sorted, so that
// strings are compared only where they are likely equal, and none moves.
template <typename KeyOf> std::vector<int> groupedOrder(size_t count, const KeyOf& keyOf) {
    std::vector<std::pair<size_t, int>> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = {std::hash<std::string>{}(keyOf(int(i))), int(i)};
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const int byKey = keyOf(a.second).compare(keyOf(b.second));
        return byKey != 0 ? byKey < 0 : a.second < b.second;
    });
    std::vector<int> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = order[i].second;
    return out;
}

struct Found {
    int score = 0;
    unsigned reasons = 0;
};

// Name reasons never meet on one pair: the same name has equal first names,
// the swapped and the initial's need them to differ, and a swapped pair with
// the same last name would have equal first names too.
bool isName(int reason) {
    return reason >= SameName;
}

// A second reason makes a pair surer; reasons are noted best first.
int scoreOf(unsigned reasons) {
    int score = 0;
    for (int reason = 0; reason < kReasons; ++reason)
        if (reasons & (1u << reason))
            score = score == 0 ? kScore[reason] : std::min(100, score + 5);
    return score;
}

class Matcher {
public:
    // `pairwise`: every pair is noted on its own, for callers that need
    // each pair's score; otherwise a name bucket joins its members at once.
    Matcher(const std::vector<NameKeys>& names, bool pairwise)
        : m_parent(names.size()), m_paired(names.size()), m_names(names), m_pairwise(pairwise) {
        std::iota(m_parent.begin(), m_parent.end(), 0);
        for (auto& of : m_nameBucket)
            of.assign(names.size(), -1);
        for (auto& keyed : m_keyed)
            keyed.reserve(names.size());
    }

    // Only pairs of one contact below `split` and one from it on are noted.
    void onlyAcross(int split) { m_split = split; }

    void bucket(Reason reason, std::string key, int contact) {
        if (!key.empty()) m_keyed[reason].push_back({std::move(key), contact});
    }

    void pairBuckets(const QList<DuplicateCandidate>& contacts,
                     const QSet<DuplicateFinder::Pair>& no) {
        std::unordered_set<int> marked; // contacts in a pair marked "not duplicates"
        if (!no.isEmpty()) {
            QSet<qint64> ids;
            for (const auto& [a, b] : no)
                ids << a << b;
            for (int i = 0; i < contacts.size(); ++i)
                if (ids.contains(contacts[i].id)) marked.insert(i);
        }
        std::vector<int> members;
        for (int reason = 0; reason < kReasons; ++reason) {
            // A bucket is a run of equal keys, its members in the order they came.
            std::vector<Keyed>& keyed = m_keyed[reason];
            const auto keyOf = [&](int k) -> const std::string& { return keyed[size_t(k)].key; };
            const std::vector<int> order = groupedOrder(keyed.size(), keyOf);
            int bucketId = 0;
            for (size_t from = 0, to = 0; from < order.size(); from = to) {
                while (to < order.size() && keyOf(order[to]) == keyOf(order[from]))
                    ++to;
                if (to - from < 2 || to - from > size_t(kLargestBucket)) continue;
                members.clear();
                for (size_t k = from; k < to; ++k)
                    members.push_back(keyed[size_t(order[k])].contact);
                if (isName(reason)) {
                    for (const int m : members)
                        m_nameBucket[reason - SameName][size_t(m)] = bucketId;
                    ++bucketId;
                }
                const bool whole = !m_pairwise && isName(reason) &&
                                   std::none_of(members.begin(), members.end(),
                                                [&](int m) { return marked.count(m) != 0; });
                if (whole) {
                    joinBucket(members, Reason(reason));
                    continue;
                }
                if (m_split >= 0 && (std::all_of(members.begin(), members.end(),
                                                 [&](int m) { return m < m_split; }) ||
                                     std::all_of(members.begin(), members.end(),
                                                 [&](int m) { return m >= m_split; })))
                    continue;
                for (size_t i = 0; i < members.size(); ++i)
                    for (size_t j = i + 1; j < members.size(); ++j)
                        note(contacts, no, members[i], members[j], Reason(reason));
            }
            keyed = {};
        }
        if (!m_pairwise) addNameReasons();
    }

    QList<DuplicateSet> sets(const QList<DuplicateCandidate>& contacts) {
        const int count = int(m_parent.size());
        std::vector<int> score(size_t(count), 0);
        std::vector<unsigned> reasons(size_t(count), 0);
        const auto add = [&](int member, int found, unsigned why) {
            const int root = rootOf(member);
            score[size_t(root)] = std::max(score[size_t(root)], found);
            reasons[size_t(root)] |= why;
        };
        for (const auto& [pair, found] : m_pairs)
            add(int(pair >> 32), found.score, found.reasons);
        for (const auto& [member, reason] : m_joined)
            add(member, kScore[reason], 1u << reason);
        // In the order of each set's first contact, so that equal scores keep that order.
        std::vector<int> slotOfRoot(size_t(count), -1);
        QList<DuplicateSet> out;
        for (int i = 0; i < count; ++i) {
            if (!m_paired[size_t(i)]) continue;
            const int root = rootOf(i);
            int& slot = slotOfRoot[size_t(root)];
            if (slot < 0) {
                slot = int(out.size());
                DuplicateSet set;
                set.score = score[size_t(root)];
                for (int reason = 0; reason < kReasons; ++reason)
                    if (reasons[size_t(root)] & (1u << reason))
                        set.reasons << QString::fromLatin1(kWords[reason]);
                out << set;
            }
            out[slot].ids << contacts[i].id;
        }
        std::stable_sort(out.begin(), out.end(), [](const DuplicateSet& a, const DuplicateSet& b) {
            return a.score > b.score;
        });
        return out;
    }

    // Each pair found, smaller index in the high half, with its score; all
    // of them only when pairwise.
    const std::unordered_map<std::uint64_t, Found>& pairs() const { return m_pairs; }

private:
    void note(const QList<DuplicateCandidate>& contacts, const QSet<DuplicateFinder::Pair>& no,
              int a, int b, Reason reason) {
        if (a == b || (m_split >= 0 && (a < m_split) == (b < m_split)) ||
            !qualifies(reason, m_names[size_t(a)], m_names[size_t(b)]) ||
            (!no.isEmpty() && no.contains(DuplicateFinder::pairOf(contacts[a].id, contacts[b].id))))
            return;
        const auto key = (std::uint64_t(std::min(a, b)) << 32) | std::uint32_t(std::max(a, b));
        Found& found = m_pairs[key];
        if (found.reasons & (1u << reason)) return;
        found.reasons |= 1u << reason;
        found.score = scoreOf(found.reasons);
        join(a, b);
    }

    void join(int a, int b) {
        m_paired[size_t(a)] = true;
        m_paired[size_t(b)] = true;
        m_parent[size_t(rootOf(a))] = rootOf(b);
    }

    // Those members of a name bucket that pair with another of it; they are
    // always one set. Same name: all. Swapped: all, once two first names are
    // in. Initial: every member whose first name differs from an initial's.
    void joinBucket(const std::vector<int>& members, Reason reason) {
        std::vector<int> joined;
        const auto first = [&](int m) -> const std::string& { return m_names[size_t(m)].first; };
        if (reason == SameName) {
            joined = members;
        } else if (reason == SwappedName) {
            if (std::any_of(members.begin(), members.end(),
                            [&](int m) { return first(m) != first(members.front()); }))
                joined = members;
        } else {
            const std::string* initial = nullptr;
            bool twoInitials = false;
            for (const int m : members)
                if (m_names[size_t(m)].initial) {
                    if (initial && *initial != first(m)) twoInitials = true;
                    if (!initial) initial = &first(m);
                }
            if (!initial) return;
            for (const int m : members)
                if (twoInitials || first(m) != *initial) joined.push_back(m);
            if (joined.empty()) return;
            if (!twoInitials)
                for (const int m : members)
                    if (m_names[size_t(m)].initial) joined.push_back(m);
        }
        if (joined.empty()) return;
        for (const int m : joined)
            join(m, joined.front());
        m_joined.emplace_back(joined.front(), reason);
    }

    // A pair noted for its e-mail or phone whose name bucket was joined as a
    // whole gets that name's reason too, as it would pair by pair.
    void addNameReasons() {
        for (auto& [pair, found] : m_pairs) {
            const int a = int(pair >> 32);
            const int b = int(pair & 0xffffffffu);
            for (int reason = SameName; reason < kReasons; ++reason) {
                const int shared = m_nameBucket[reason - SameName][size_t(a)];
                if (shared < 0 || shared != m_nameBucket[reason - SameName][size_t(b)] ||
                    !qualifies(Reason(reason), m_names[size_t(a)], m_names[size_t(b)]))
                    continue;
                found.reasons |= 1u << reason;
                found.score = scoreOf(found.reasons);
            }
        }
    }

    int rootOf(int i) {
        while (m_parent[size_t(i)] != i)
            i = m_parent[size_t(i)] = m_parent[size_t(m_parent[size_t(i)])];
        return i;
    }

    std::vector<int> m_parent;
    std::vector<bool> m_paired;
    const std::vector<NameKeys>& m_names;
    bool m_pairwise = false;
    int m_split = -1; // onlyAcross(): below it the book, from it on the file
    struct Keyed {
        std::string key;
        int contact = 0;
    };
    // Each reason's keys with their contacts, made buckets once all are in:
    // a sort of one vector costs far less than a map of vectors.
    std::vector<Keyed> m_keyed[kReasons];
    // Each contact's bucket of each name reason among those of 2 up to
    // kLargestBucket members; -1: none.
    std::vector<int> m_nameBucket[kReasons - SameName];
    // Smaller index in the high half.
    std::unordered_map<std::uint64_t, Found> m_pairs;
    // A member of each name bucket joined as a whole, with its reason.
    std::vector<std::pair<int, Reason>> m_joined;
};

} // namespace

QList<DuplicateCandidate> DuplicateFinder::candidates(Database& db) {
    // Only the columns the keys are made of: most of a row is never compared.
    QList<Field> fields{Field::Id};
    candidateOf(0, [&](Field field) {
        if (!fields.contains(field)) fields << field;
        return QString();
    });
    QStringList columns;
    std::vector<int> columnOf(size_t(kColumnCount), -1);
    for (const Field field : fields) {
        columnOf[size_t(field)] = int(columns.size());
        columns << fieldName(field);
    }
    // Read straight from the statement by column index: a whole book goes
    // through here, and a value by name costs a lookup and a QVariant each.
    db.open();
    const QString text =
        QStringLiteral("select \"%1\" from _contacts").arg(columns.join(u"\", \""));
    const QByteArray sql = SqlDialect::translate(text).first().sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(stmt, sqlite3_finalize);
    const auto textOf = [&](Field field) {
        const int column = columnOf[size_t(field)];
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        if (!utf8) return QString();
        return QString::fromUtf8(utf8, sqlite3_column_bytes(stmt, column));
    };
    QList<DuplicateCandidate> out;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        out << candidateOf(sqlite3_column_int64(stmt, 0), textOf);
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    return out;
}

namespace {

struct PhoneEntry {
    int contact = 0;
    const QString* code = nullptr;
    const QString* number = nullptr;
    std::optional<std::string> exact;
};

bool sameSpelling(const PhoneEntry& a, const PhoneEntry& b) {
    return *a.number == *b.number && *a.code == *b.code;
}

// The exact keys of a block's numbers. A number written the same way under
// the same code box has the same key: a block of one spelling (a switchboard
// several contacts share) is read not at all, any other once per spelling.
void readExactly(std::vector<PhoneEntry>& entries, const std::string& block) {
    const bool oneSpelling = std::all_of(entries.begin(), entries.end(), [&](const PhoneEntry& e) {
        return sameSpelling(e, entries.front());
    });
    if (oneSpelling) {
        // Blocks never share a key, and none of these starts an exact key.
        for (PhoneEntry& e : entries)
            e.exact = '\x1e' + block;
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].exact) continue;
        const auto read =
            std::find_if(entries.begin(), entries.begin() + qsizetype(i),
                         [&](const PhoneEntry& e) { return sameSpelling(e, entries[i]); });
        entries[i].exact = read != entries.begin() + qsizetype(i)
                               ? *read->exact
                               : DuplicatePhones::exactKey(*entries[i].code, *entries[i].number);
    }
}

// Puts the numbers into the phone buckets by their exact keys, reading
// exactly only those that share a block with another contact's.
void bucketPhones(Matcher& matcher, const QList<DuplicateCandidate>& contacts) {
    // A block is a run of equal keys, its numbers in the order they came.
    std::vector<std::pair<std::string, PhoneEntry>> numbers;
    for (int i = 0; i < contacts.size(); ++i)
        for (const auto& [code, number] : contacts[i].phones) {
            DuplicatePhones::Block block = DuplicatePhones::block(code, number);
            if (!block.key.empty())
                numbers.emplace_back(std::move(block.key),
                                     PhoneEntry{i, &code, &number, std::move(block.exact)});
        }
    const auto keyOf = [&](int k) -> const std::string& { return numbers[size_t(k)].first; };
    const std::vector<int> order = groupedOrder(numbers.size(), keyOf);
    std::vector<PhoneEntry> entries;
    for (size_t from = 0, to = 0; from < order.size(); from = to) {
        while (to < order.size() && keyOf(order[to]) == keyOf(order[from]))
            ++to;
        if (to - from < 2) continue;
        const std::string& key = keyOf(order[from]);
        entries.clear();
        for (size_t k = from; k < to; ++k)
            entries.push_back(std::move(numbers[size_t(order[k])].second));
        const int first = entries.front().contact;
        const bool others =
            std::any_of(entries.begin(), entries.end(),
                        [first](const PhoneEntry& e) { return e.contact != first; });
        if (!others) continue;
        readExactly(entries, key);
        for (const PhoneEntry& e : entries)
            matcher.bucket(SamePhone, *e.exact, e.contact);
    }
}

// The e-mail folded; ASCII ones (nearly all) without a QString on the way.
std::string emailKey(const QString& email) {
    if (!isAscii(email)) return TextFold::folded(email.trimmed());
    qsizetype from = 0;
    qsizetype to = email.size();
    const auto blank = [&](qsizetype i) {
        const char16_t u = email[i].unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    };
    while (from < to && blank(from))
        ++from;
    while (to > from && blank(to - 1))
        --to;
    std::string key;
    key.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i)
        key += asciiLower(email[i].unicode());
    return key;
}

// Buckets every contact by its keys and notes the pairs that share one.
void matchAll(Matcher& matcher, const QList<DuplicateCandidate>& contacts,
              const std::vector<NameKeys>& names, const QSet<DuplicateFinder::Pair>& no) {
    for (int i = 0; i < contacts.size(); ++i) {
        const DuplicateCandidate& c = contacts[i];
        for (const QString& email : c.emails)
            if (email.contains(u'@')) matcher.bucket(SameEmail, emailKey(email), i);
        const auto& [first, last, initial] = names[size_t(i)];
        if (first.empty() || last.empty()) continue;
        matcher.bucket(SameName, joined(first, last), i);
        // Both orders go in one bucket of their own; a pair in the same
        // order is found as the same name already.
        matcher.bucket(SwappedName, joined(std::min(first, last), std::max(first, last)), i);
        // The initial's bucket holds the full names under their first letter too.
        matcher.bucket(InitialName, joined(last, initial ? first : first.substr(0, 1)), i);
    }
    bucketPhones(matcher, contacts);
    matcher.pairBuckets(contacts, no);
}

std::vector<NameKeys> nameKeysOf(const QList<DuplicateCandidate>& contacts) {
    std::vector<NameKeys> names;
    names.reserve(size_t(contacts.size()));
    for (const DuplicateCandidate& c : contacts)
        names.push_back(
            {nameKey(c.firstname), nameKey(c.lastname), !initialOf(c.firstname).empty()});
    return names;
}

} // namespace

QList<DuplicateSet> DuplicateFinder::find(const QList<DuplicateCandidate>& contacts,
                                          const QSet<Pair>& notDuplicates) {
    const std::vector<NameKeys> names = nameKeysOf(contacts);
    Matcher matcher(names, false);
    matchAll(matcher, contacts, names, notDuplicates);
    return matcher.sets(contacts);
}

QList<qint64> DuplicateFinder::closest(const QList<DuplicateCandidate>& book,
                                       const QList<DuplicateCandidate>& incoming) {
    QList<qint64> out(incoming.size(), 0);
    if (book.isEmpty() || incoming.isEmpty()) return out;
    const QList<DuplicateCandidate> all = book + incoming;
    const std::vector<NameKeys> names = nameKeysOf(all);
    const int known = int(book.size());
    Matcher matcher(names, true);
    // Two of the book, or two of the new ones, are not asked about here.
    matcher.onlyAcross(known);
    matchAll(matcher, all, names, {});
    std::vector<std::pair<int, int>> best(size_t(incoming.size()), {0, 0}); // score, -book index
    for (const auto& [pair, found] : matcher.pairs()) {
        const int a = int(pair >> 32);
        const int b = int(pair & 0xffffffffu);
        const int mine = b - known;
        const std::pair<int, int> score{found.score, -a};
        if (score > best[size_t(mine)]) {
            best[size_t(mine)] = score;
            out[mine] = book[a].id;
        }
    }
    return out;
}

DuplicateCandidate DuplicateFinder::candidateOf(qint64 id,
                                                const std::function<QString(Field)>& text) {
    DuplicateCandidate c;
    c.id = id;
    c.firstname = text(Field::Firstname);
    c.lastname = text(Field::Lastname);
    for (const FieldSpec& spec : ContactFields::all())
        if (spec.kind == FieldKind::Email) c.emails << text(spec.field);
    for (const FieldSide side : {FieldSide::Personal, FieldSide::Business}) {
        const QString code = text(ContactFields::callingCode(side));
        for (const Field phone : ContactFields::phones(side))
            c.phones << std::pair{code, text(phone)};
    }
    return c;
}

} // namespace adrelo
