/*
 * Merges contacts in stages. read loads each id's row into a MergeContact. choices finds the
 * fields on which non-blank values differ, ignoring case. merged builds one contact from them.
 * write stores it over the first id and deletes the other rows, with one execute call inside a
 * named UndoJournal step. The _notDuplicates table keeps id pairs the user has marked as distinct,
 * stored lowest id first so that each pair has a single row.
 */
#include "ContactMerge.h"

#include "ContactSteps.h"

#include "store/Database.h"
#include "store/DateValue.h"
#include "store/PhotoStore.h"
#include "store/Query.h"
#include "store/UndoJournal.h"

#include <QLocale>
#include <QSet>

namespace adrelo {

namespace {

// Holds the id pairs kept apart.
const QString kApart = QStringLiteral("_notDuplicates");

// The group is never chosen, filled or updated, so the merged contact keeps the first contact's
// group.
bool isGroup(Field f) {
    return f == Field::CategorieName;
}

// Longer is fuller; the first of equal length wins.
int fullest(const QStringList& values) {
    // Ties keep the earlier value because the test is strict: for "Jo", " Joanna ", "Joanne" the
    // trimmed sizes are 2, 6 and 6, so index 1 wins.
    int best = 0;
    for (int i = 1; i < values.size(); ++i)
        if (values[i].trimmed().size() > values[best].trimmed().size()) best = i;
    return best;
}

QString birthdayText(double value) {
    return DateValue::shortText(DateValue::toDate(value), QLocale());
}

// An empty e-mail field when `field` is one, those of its own side first.
std::optional<Field> freeEmailField(const MergeContact& contact, Field field) {
    // Non-e-mail fields get none. Otherwise the search returns the first empty e-mail field on the
    // same side, or else the first empty one on the other side, or none.
    const FieldSpec& spec = ContactFields::info(field);
    if (spec.kind != FieldKind::Email) return std::nullopt;
    std::optional<Field> otherSide;
    for (const FieldSpec& candidate : ContactFields::all()) {
        if (candidate.kind != FieldKind::Email || candidate.field == field ||
            !contact.text[size_t(candidate.field)].trimmed().isEmpty())
            continue;
        if (candidate.side == spec.side) return candidate.field;
        if (!otherSide) otherSide = candidate.field;
    }
    return otherSide;
}

void addNote(QString& notes, const QString& line) {
    // Any note already contained as a substring is skipped. Lines are joined by CRLF unless the
    // notes are empty or already end in a newline: "a" plus "b" gives "a\r\nb".
    if (notes.contains(line)) return;
    if (!notes.isEmpty() && !notes.endsWith(u'\n')) notes += QStringLiteral("\r\n");
    notes += line;
}

void ensureApartTable(Database& db) {
    // "if not exists" lets keepApart run again and again; the primary key and "insert or ignore"
    // keep each pair to one row.
    db.execute(QStringLiteral("create table if not exists ") + kApart +
               QStringLiteral(" (IdA integer not null, IdB integer not null, "
                              "primary key (IdA, IdB))"));
}

} // namespace

QString MergeContact::name() const {
    // Trimming removes the space left when one of the two names is blank.
    return (text[size_t(Field::Firstname)] + u' ' + text[size_t(Field::Lastname)]).trimmed();
}

QList<MergeContact> ContactMerge::read(Database& db, const QList<qint64>& ids) {
    QList<MergeContact> out;
    Query query(db);
    for (const qint64 id : ids) {
        // The query is reused, closed before each new text. An id with no row is skipped, so the
        // result can hold fewer contacts than there are ids.
        query.close();
        query.setText(QStringLiteral("select * from _contacts where ") +
                      ContactFields::column(Field::Id) + QStringLiteral(" = :id"));
        query.setParam(QStringLiteral("id"), id);
        query.open();
        if (query.eof()) continue;
        MergeContact contact;
        contact.id = id;
        for (int i = 0; i < kTextFieldCount; ++i)
            contact.text[size_t(i)] = query.fieldText(fieldName(ContactFields::at(i)));
        if (!query.isNull(fieldName(Field::Birthday)))
            contact.birthday = query.asDateTime(fieldName(Field::Birthday));
        out << contact;
    }
    query.close();
    return out;
}

QList<MergeChoice> ContactMerge::choices(const QList<MergeContact>& contacts) {
    QList<MergeChoice> out;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const Field field = ContactFields::at(i);
        if (isGroup(field) || field == Field::Notes) continue;
        QStringList values;
        QSet<QString> distinct;
        for (const MergeContact& c : contacts) {
            // Blank values are kept too, so that values[k] belongs to contacts[k].
            values << c.text[size_t(i)];
            // "YOUNG" and "Young" are one value: the first's spelling stays.
            if (!c.text[size_t(i)].trimmed().isEmpty())
                distinct.insert(c.text[size_t(i)].trimmed().toCaseFolded());
        }
        // A blank beside a value is no disagreement, since merged fills blanks: "YOUNG", "Young"
        // and "" fold to {"young"}, so no choice results.
        if (distinct.size() > 1) out << MergeChoice{field, values, fullest(values)};
    }
    return out;
}

MergeContact ContactMerge::merged(const QList<MergeContact>& contacts,
                                  const QList<MergeChoice>& choices) {
    // An empty set yields a default MergeContact.
    MergeContact out = contacts.value(0);
    QString& notes = out.text[size_t(Field::Notes)];
    // Fields the first leaves empty are filled from the others; notes join.
    for (int k = 1; k < contacts.size(); ++k) {
        const MergeContact& other = contacts[k];
        for (int i = 0; i < kTextFieldCount; ++i) {
            const Field field = ContactFields::at(i);
            const QString& value = other.text[size_t(i)];
            if (field == Field::Notes) {
                if (!value.trimmed().isEmpty()) addNote(notes, value);
            } else if (!isGroup(field) && out.text[size_t(i)].trimmed().isEmpty()) {
                out.text[size_t(i)] = value;
            }
        }
        // The first birthday found is taken; a later, different one is added to the notes as a
        // line.
        if (!out.birthday) {
            out.birthday = other.birthday;
        } else if (other.birthday && *other.birthday != *out.birthday) {
            addNote(notes, QStringLiteral("Birthday: ") + birthdayText(*other.birthday));
        }
    }
    // Choices are applied after the fill-in, so the chosen value overrides it. For e-mail values
    // "a@x" and "b@y" with 0 chosen, b@y goes to an empty e-mail field, or else into Notes as
    // "<caption>: b@y".
    for (const MergeChoice& choice : choices) {
        const size_t at = size_t(choice.field);
        out.text[at] = choice.values.value(choice.chosen);
        QSet<QString> placed{out.text[at].trimmed().toCaseFolded()};
        for (const QString& value : choice.values) {
            const QString trimmed = value.trimmed().toCaseFolded();
            // Values that differ only in case or surrounding blanks are dropped here, as is a
            // value equal to the chosen one.
            if (trimmed.isEmpty() || placed.contains(trimmed)) continue;
            placed.insert(trimmed);
            // A second address takes a free e-mail field.
            if (const std::optional<Field> free = freeEmailField(out, choice.field)) {
                // The field it fills is no longer empty, so a third address takes another free
                // field or goes to Notes.
                out.text[size_t(*free)] = value;
                continue;
            }
            addNote(notes, ContactFields::caption(choice.field) + QStringLiteral(": ") + value);
        }
    }
    return out;
}

void ContactMerge::write(Database& db, const QList<qint64>& ids, const MergeContact& merged) {
    if (ids.isEmpty()) return;
    QStringList sets;
    QVariantMap params;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const Field field = ContactFields::at(i);
        if (isGroup(field)) continue;
        const QString param = QStringLiteral("f%1").arg(i);
        sets << ContactFields::column(field) + QStringLiteral(" = :") + param;
        // An empty text is stored as null, as the editor stores it.
        const QString& value = merged.text[size_t(i)];
        // Only an exactly empty text becomes null; text made only of blanks is stored as it is.
        params.insert(param, value.isEmpty() ? QVariant() : QVariant(value));
    }
    sets << ContactFields::column(Field::Birthday) + QStringLiteral(" = :birthday");
    params.insert(QStringLiteral("birthday"),
                  merged.birthday ? DateValue::toStored(*merged.birthday) : QVariant());
    const QString idColumn = ContactFields::column(Field::Id);
    // Every field update targets the first id; the others are only deleted.
    params.insert(QStringLiteral("keep"), ids.front());
    QString sql = QStringLiteral("update _contacts set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where ") + idColumn + QStringLiteral(" = :keep");
    // The merged contact takes the first photo among the set when it has none;
    // deleting the others would take theirs with them.
    const bool photos = db.tableExists(PhotoStore::tableName());
    // Each other id gets its photo update, when the photo table exists, before its delete: for ids
    // 7 and 9, photo Id 9 becomes 7 unless 7 has a photo, then contact 9 is deleted.
    for (int k = 1; k < ids.size(); ++k) {
        const QString param = QStringLiteral("gone%1").arg(k);
        if (photos)
            sql += QStringLiteral("; update %1 set Id = :keep where Id = :%2 and not exists "
                                  "(select 1 from %1 where Id = :keep)")
                       .arg(PhotoStore::tableName(), param);
        sql += QStringLiteral("; delete from _contacts where ") + idColumn +
               QStringLiteral(" = :") + param;
        params.insert(param, ids[k]);
    }
    // The whole merge is one step, named after the contact it leaves.
    const UndoJournal::Step step(
        db, QStringLiteral("Merge %1")
                .arg(UndoJournal::quoted(ContactSteps::nameOf(
                    merged.text[size_t(Field::Firstname)], merged.text[size_t(Field::Lastname)]))));
    db.execute(sql, params);
}

QList<std::pair<qint64, qint64>> ContactMerge::notDuplicates(Database& db) {
    QList<std::pair<qint64, qint64>> out;
    // With no table there is nothing to read, and none is created.
    if (!db.tableExists(kApart)) return out;
    Query query(db);
    query.setText(QStringLiteral("select IdA, IdB from ") + kApart);
    query.open();
    for (; !query.eof(); query.next())
        out << std::pair{query.value(QStringLiteral("IdA")).toLongLong(),
                         query.value(QStringLiteral("IdB")).toLongLong()};
    query.close();
    return out;
}

void ContactMerge::keepApart(Database& db, const QList<qint64>& ids) {
    ensureApartTable(db);
    QString sql;
    QVariantMap params;
    int n = 0;
    // Each pair i<j is stored with the smaller id first: ids 3, 1 and 2 give (1,3), (2,3) and
    // (1,2). For k ids there are k(k-1)/2 inserts, with parameters a0/b0 onwards.
    for (int i = 0; i < ids.size(); ++i)
        for (int j = i + 1; j < ids.size(); ++j) {
            const QString a = QStringLiteral("a%1").arg(n), b = QStringLiteral("b%1").arg(n);
            ++n;
            sql += QStringLiteral("insert or ignore into ") + kApart +
                   QStringLiteral(" (IdA, IdB) values (:") + a + QStringLiteral(", :") + b +
                   QStringLiteral(");");
            params.insert(a, qMin(ids[i], ids[j]));
            params.insert(b, qMax(ids[i], ids[j]));
        }
    // With fewer than two ids no statement runs, though the table has already been created.
    if (!sql.isEmpty()) db.execute(sql, params);
}

} // namespace adrelo
