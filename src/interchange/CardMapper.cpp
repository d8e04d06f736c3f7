/*
 * Turns one parsed vCard into a ContactRecord for the address book. A Builder made for each card
 * first scans the properties for Apple group labels, KIND:org and the first category that the book
 * knows as a group. run() then applies the card's direct column values, the birthday, the
 * X-ADRELO- fields and the direct phones, and walks the other properties sorted by kind and
 * preference, putting each value into the first free matching field and writing what finds no
 * field into Notes as "Label: value" lines. finish() strips controls and line breaks, moves values
 * too wide for their field to Notes, caps the notes and sets the result's flags; map() then adds
 * the photo.
 */
#include "CardMapper.h"

#include "CallingCodes.h"
#include "DateText.h"
#include "contacts/PhoneNumberService.h"
#include "store/DateValue.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <bitset>

namespace adrelo {

// Names compared with a known length: a u"" literal is measured at each use.
using namespace Qt::StringLiterals;

namespace {

using F = Field;

// Technical properties that carry no contact data of their own.
const QSet<QString>& droppedProperties() {
    // other() returns at once for these names, so they never reach Notes.
    static const QSet<QString> set{QStringLiteral("PRODID"),
                                   QStringLiteral("REV"),
                                   QStringLiteral("UID"),
                                   QStringLiteral("CLIENTPIDMAP"),
                                   QStringLiteral("X-ABLABEL"),
                                   QStringLiteral("X-ABADR"),
                                   QStringLiteral("X-ABUID"),
                                   QStringLiteral("X-ABSHOWAS"),
                                   QStringLiteral("X-MS-OL-DESIGN"),
                                   QStringLiteral("X-MS-OL-DEFAULT-POSTAL-ADDRESS"),
                                   QStringLiteral("X-ADRELO-BIRTHDAY")};
    return set;
}

QString labelOf(const QString& name) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("NICKNAME"), QStringLiteral("Nickname")},
        {QStringLiteral("ANNIVERSARY"), QStringLiteral("Anniversary")},
        {QStringLiteral("X-ANNIVERSARY"), QStringLiteral("Anniversary")},
        {QStringLiteral("X-MS-ANNIVERSARY"), QStringLiteral("Anniversary")},
        {QStringLiteral("X-EVOLUTION-ANNIVERSARY"), QStringLiteral("Anniversary")},
        {QStringLiteral("IMPP"), QStringLiteral("IM")},
        {QStringLiteral("X-AIM"), QStringLiteral("AIM")},
        {QStringLiteral("X-JABBER"), QStringLiteral("Jabber")},
        {QStringLiteral("X-SKYPE"), QStringLiteral("Skype")},
        {QStringLiteral("X-SKYPE-USERNAME"), QStringLiteral("Skype")},
        {QStringLiteral("X-MSN"), QStringLiteral("MSN")},
        {QStringLiteral("X-YAHOO"), QStringLiteral("Yahoo")},
        {QStringLiteral("X-ICQ"), QStringLiteral("ICQ")},
        {QStringLiteral("X-GOOGLE-TALK"), QStringLiteral("Google Talk")},
        {QStringLiteral("ROLE"), QStringLiteral("Role")},
        {QStringLiteral("GENDER"), QStringLiteral("Gender")},
        {QStringLiteral("GEO"), QStringLiteral("Geo")},
        {QStringLiteral("TZ"), QStringLiteral("Time zone")},
        {QStringLiteral("LANG"), QStringLiteral("Language")},
        {QStringLiteral("RELATED"), QStringLiteral("Related")},
        {QStringLiteral("X-ABRELATEDNAMES"), QStringLiteral("Related")},
        {QStringLiteral("X-ABDATE"), QStringLiteral("Date")},
        {QStringLiteral("SORT-STRING"), QStringLiteral("Sort as")},
        {QStringLiteral("X-PHONETIC-FIRST-NAME"), QStringLiteral("Phonetic first name")},
        {QStringLiteral("X-PHONETIC-LAST-NAME"), QStringLiteral("Phonetic last name")},
        {QStringLiteral("LABEL"), QStringLiteral("Address label")},
        {QStringLiteral("PHOTO"), QStringLiteral("Photo")},
        {QStringLiteral("LOGO"), QStringLiteral("Logo")},
        {QStringLiteral("KEY"), QStringLiteral("Key")},
        {QStringLiteral("MAILER"), QStringLiteral("Mail program")},
        {QStringLiteral("FN"), QStringLiteral("Full name")},
        {QStringLiteral("BDAY"), QStringLiteral("Birthday")},
        {QStringLiteral("TITLE"), QStringLiteral("Title")},
        {QStringLiteral("ORG"), QStringLiteral("Organization")},
        {QStringLiteral("KIND"), QStringLiteral("Kind")},
    };
    // An unknown name is its own label, so "X-FOO:bar" becomes the note "X-FOO: bar".
    return labels.value(name, name);
}

// Apple writes its own labels as "_$!<Mobile>!$_".
QString cleanLabel(QString label) {
    // "_$!<Mobile>!$_" is 14 characters long; mid(4, 6) leaves "Mobile".
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.mid(4, label.size() - 8);
    return label.trimmed();
}

QString singleLine(QString s) {
    // CR LF is replaced first, then any lone CR, so "a\r\nb\rc" becomes "a\nb\nc" and never gains
    // an empty line.
    if (!s.contains(u'\r')) return s;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

bool isNoiseType(const QString& t) {
    // The length selects the branch, so most types are turned down after a single comparison.
    switch (t.size()) {
    case 3:
        return t == "dom"_L1;
    case 4:
        return t == "pref"_L1 || t == "x400"_L1 || t == "intl"_L1;
    case 5:
        return t == "voice"_L1;
    case 6:
        return t == "postal"_L1 || t == "parcel"_L1;
    case 8:
        return t == "internet"_L1;
    default:
        return false;
    }
}

QStringList describingTypes(const CardProperty& p) {
    QStringList out;
    // A set only for many: a card may give thousands of types.
    const bool many = p.types.size() > 16;
    QSet<QString> seen;
    for (const QString& t : p.types) {
        if (isNoiseType(t) || t.startsWith(QLatin1String("x-"))) continue;
        if (many ? seen.contains(t) : out.contains(t)) continue;
        if (many) seen.insert(t);
        out << t;
    }
    return out;
}

// Code points, as the engine counts a field's width.
qsizetype characters(const QString& s) {
    // Counts UTF-16 units but skips the low half of each surrogate pair: "a" followed by one emoji
    // has size 3 and counts 2.
    if (s.size() <= 0) return 0;
    qsizetype n = 0;
    for (const QChar c : s)
        n += !c.isLowSurrogate();
    return n;
}

// Every Unicode blank (no-break space, tab, form feed, ...) counts as one
// space, on the export's side as on ours: else a name grows a note per trip.
QString normalisedBlanks(const QString& s) {
    return singleLine(s).simplified();
}

// The text split at blanks (as normalisedBlanks counts them), commas and
// full stops, in one pass.
QStringList words(const QString& s) {
    QStringList out;
    qsizetype start = -1;
    // The index runs one past the end, so a last word is closed too: "Lee, Ann." gives "Lee" and
    // "Ann".
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool gap = i == s.size() || s[i].isSpace() || s[i] == u',' || s[i] == u'.';
        if (!gap) {
            if (start < 0) start = i;
        } else if (start >= 0) {
            out << s.mid(start, i - start);
            start = -1;
        }
    }
    return out;
}

// Google's own labels, which are no groups of the user's.
// Control characters mean nothing in a contact, and a file of ours that
// held them would read back as binary data.
QString withoutControls(QString s) {
    // Tab, line feed, carriage return and form feed stay; every other C0 control and DEL goes.
    s.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') ||
               c.unicode() == 0x7F;
    });
    return s;
}

bool isSystemLabel(const QString& name) {
    static const QSet<QString> labels{QStringLiteral("mycontacts"), QStringLiteral("my contacts"),
                                      QStringLiteral("starred")};
    // Plain ASCII without controls is compared in place.
    if (std::all_of(name.begin(), name.end(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
        // This path allocates nothing; a leading "* " is dropped, so "* Starred" matches as well.
        QStringView n = QStringView(name).trimmed();
        if (n.startsWith(u"* ")) n = n.mid(2);
        return n.compare(u"mycontacts", Qt::CaseInsensitive) == 0 ||
               n.compare(u"my contacts", Qt::CaseInsensitive) == 0 ||
               n.compare(u"starred", Qt::CaseInsensitive) == 0;
    }
    // Compared as it will be stored, without control characters.
    QString n = withoutControls(name).trimmed().toLower();
    if (n.startsWith(QLatin1String("* "))) n = n.mid(2);
    return labels.contains(n);
}

// ContactFields::textFieldByName, without its walk through every column
// for the ASCII names our own files give on every card.
std::optional<Field> textField(QStringView name) {
    // Keys are lower-cased column names and display names; when two fields share a name, add()
    // keeps the first.
    static const QHash<QString, Field> byLowerName = [] {
        QHash<QString, Field> m;
        // The first column that has a name wins, as in the walk.
        const auto add = [&](const char* n, Field f) {
            const QString key = QString::fromLatin1(n).toLower();
            if (!m.contains(key)) m.insert(key, f);
        };
        for (const FieldSpec& spec : ContactFields::all()) {
            add(spec.column, spec.field);
            if (spec.name) add(spec.name, spec.field);
        }
        return m;
    }();
    if (name.isEmpty()) return std::nullopt;
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    // Names with any non-ASCII character take ContactFields' own lookup instead of this table.
    if (!ascii) return ContactFields::textFieldByName(name.toString());
    const auto it = byLowerName.constFind(name.toString().toLower());
    // Fields at or past kTextFieldCount are no text fields and are treated like an unknown name.
    if (it == byLowerName.cend() || int(*it) >= kTextFieldCount) return std::nullopt;
    return *it;
}

// These dates are dropped in other() when their text is an empty date.
bool isDateProperty(const QString& name) {
    return name == "ANNIVERSARY"_L1 || name == "X-ANNIVERSARY"_L1 ||
           name == "X-MS-ANNIVERSARY"_L1 || name == "X-EVOLUTION-ANNIVERSARY"_L1 ||
           name == "X-ABDATE"_L1 || name == "DEATHDATE"_L1;
}

class Builder {
public:
    Builder(const RawCard& card, const FieldWidths& widths, const QSet<QString>& knownGroups)
        : m_card(card), m_widths(widths) {
        // All three facts are gathered before run() because handlers read them whichever property
        // comes first: labels for typing and labelling, KIND:org for fullName, and the group so
        // that categories() notes only the other names.
        for (const CardProperty& p : card.properties) {
            // The label is keyed by the property group ("item1"), which is what ties it to the TEL
            // or EMAIL of the same group.
            if (p.name == "X-ABLABEL"_L1 && !p.group.isEmpty())
                m_labels.insert(p.group, cleanLabel(p.text()));
            if (p.name == "KIND"_L1 && p.text().trimmed().compare(u"org", Qt::CaseInsensitive) == 0)
                m_organisation = true;
            // The first category the book has as a group is the contact's group.
            if (p.name == "CATEGORIES"_L1 && m_group.isEmpty() && !knownGroups.isEmpty())
                for (const QString& n : categoryNames(p))
                    if (knownGroups.contains(n.toCaseFolded())) {
                        // knownGroups holds case-folded names, while the group keeps the card's
                        // own spelling.
                        m_group = n;
                        break;
                    }
        }
    }

    CardMapper::Result run() {
        // A calling-code column is marked as stated even when empty, so withoutCallingCode leaves
        // numbers whole under an empty box that our own file gave.
        for (const auto& [field, value] : m_card.direct) {
            if (!value.isEmpty()) rec[field] = value;
            if (ContactFields::info(field).kind == FieldKind::CallingCode)
                m_statedCodes.set(size_t(field));
        }
        // The order matters: the direct birthday claims rec.birthday before any BDAY, own fields
        // fill before the properties compete for free fields, and directPhones runs once both may
        // have filled the code boxes.
        applyDirectBirthday();
        applyOwnFields();
        directPhones();
        for (const Entry& e : inHandlingOrder()) {
            if (e.rank != Other)
                handle(e.rank, *e.p);
            else
                other(*e.p);
        }
        // The card's own notes come after the lines gathered from properties.
        m_extra += m_card.notes;
        return finish();
    }

private:
    // Names first, FN last (it is compared with what the card filled), then
    // the rest in file order; within a kind the preferred come first.
    enum Rank { Name, Org, Tel, Email, Url, Adr, Title, Bday, Note, Categories, FullName, Other };
    // The length selects the branch, so most names cost one comparison.
    static Rank rankOf(const QString& n) {
        switch (n.size()) {
        case 1:
            return n == "N"_L1 ? Name : Other;
        case 2:
            return n == "FN"_L1 ? FullName : Other;
        case 3:
            if (n == "TEL"_L1) return Tel;
            if (n == "ORG"_L1) return Org;
            if (n == "URL"_L1) return Url;
            if (n == "ADR"_L1) return Adr;
            return Other;
        case 4:
            if (n == "BDAY"_L1) return Bday;
            if (n == "NOTE"_L1) return Note;
            return Other;
        case 5:
            if (n == "EMAIL"_L1) return Email;
            if (n == "TITLE"_L1) return Title;
            return Other;
        case 10:
            return n == "CATEGORIES"_L1 ? Categories : Other;
        default:
            return Other;
        }
    }

    struct Entry {
        Rank rank;
        int pref;
        const CardProperty* p;
    };

    std::vector<Entry> inHandlingOrder() {
        const QList<CardProperty>* source = &m_card.properties;
        // The properties are copied only when labels exist, so types can be added without touching
        // the card; entries then point into m_props, which lives as long as the Builder.
        if (!m_labels.isEmpty()) {
            // A label of the property's group ("Mobile", "Assistant") types it.
            m_props = m_card.properties;
            for (CardProperty& p : m_props) {
                const QString label = m_labels.value(p.group).toLower();
                if (label.isEmpty()) continue;
                // Labels are added lower-case, and "mobile" becomes "cell" so phone() files the
                // number as a mobile.
                p.types << (label == "mobile"_L1 ? QStringLiteral("cell") : label);
                if (label == "homepage"_L1) p.types << QStringLiteral("home");
            }
            source = &m_props;
        }
        std::vector<Entry> entries;
        entries.reserve(size_t(source->size()));
        // X-ADRELO- properties were handled by applyOwnFields; a missing preference (0) ranks as
        // 1000, behind any stated one.
        for (const CardProperty& p : *source)
            if (!p.name.startsWith(QLatin1String("X-ADRELO-")))
                entries.push_back({rankOf(p.name), p.pref ? p.pref : 1000, &p});
        // stable_sort keeps file order among equal keys; Other entries compare by rank alone, so
        // they stay in file order whatever their preference.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.rank != Other && a.pref < b.pref;
        });
        return entries;
    }

    // X-ADRELO-<FIELD> carries fields that vCard has no property for.
    void applyOwnFields() {
        for (const CardProperty& p : m_card.properties) {
            // X-ADRELO-BIRTHDAY is read in finish() by applyOwnBirthday.
            if (!p.name.startsWith(QLatin1String("X-ADRELO-")) || p.name == "X-ADRELO-BIRTHDAY"_L1)
                continue;
            if (p.name == "X-ADRELO-GROUP-KIND"_L1) {
                const QString kind = p.text().trimmed().toLower();
                // "business group" sets both flags; "business" alone sets only m_businessGroup,
                // and "group" sets m_groupOnly with m_businessGroup false.
                m_businessGroup = kind.startsWith(QLatin1String("business"));
                m_groupOnly = kind.endsWith(QLatin1String("group"));
                continue;
            }
            // mid(9) removes the nine characters of "X-ADRELO-".
            const auto field = textField(QStringView(p.name).mid(9));
            // An unknown field name, or Notes, becomes a labelled note line instead of overwriting
            // Notes.
            if (!field || *field == F::Notes) {
                other(p);
                continue;
            }
            // Unlike fill(), this overwrites whatever the direct columns put there.
            rec[*field] = p.text();
            if (ContactFields::info(*field).kind == FieldKind::CallingCode)
                m_statedCodes.set(size_t(*field));
        }
    }

    void applyDirectBirthday() {
        if (m_card.directBirthday) birthday(*m_card.directBirthday, nullptr);
    }

    QString labelFor(const CardProperty& p, const QString& base) const {
        // An Apple group label replaces the types: with none, EMAIL;TYPE=work,internet gives
        // "E-mail (work)", since "internet" is noise.
        const QString groupLabel = m_labels.isEmpty() ? QString() : m_labels.value(p.group);
        const QStringList parts =
            groupLabel.isEmpty() ? describingTypes(p) : QStringList{groupLabel};
        return parts.isEmpty() ? base : base + QStringLiteral(" (") + parts.join(u", ") + u')';
    }

    void note(const QString& label, const QString& value) {
        // Blank values are dropped here, so callers may pass empty parts freely.
        if (!value.trimmed().isEmpty()) m_extra << label + QStringLiteral(": ") + value;
    }

    // A note labelled by the property: the label is only made when needed.
    void noteFor(const CardProperty& p, const QString& base, const QString& value) {
        if (!value.trimmed().isEmpty()) note(labelFor(p, base), value);
    }

    // Puts the value into the first empty field of `targets`; false when all are taken.
    bool fill(std::initializer_list<F> targets, const QString& value) {
        // Targets are tried in the order given, which sets their priority.
        for (F f : targets)
            if (rec[f].isEmpty()) {
                rec[f] = value;
                return true;
            }
        return false;
    }

    bool fillSlot(const CardProperty& p, const QString& value) {
        // The slot names a field directly; it is used only while that field is still empty.
        const auto f = textField(p.slot);
        if (!f || !rec[*f].isEmpty()) return false;
        rec[*f] = value;
        return true;
    }

    void handle(Rank rank, const CardProperty& p) {
        switch (rank) {
        case Name:
            return name(p);
        case FullName:
            return fullName(p);
        case Org:
            return organization(p);
        case Tel:
            return phone(p);
        case Email:
            return email(p);
        case Url:
            return webPage(p);
        case Adr:
            return address(p);
        case Title:
            // Once BusinessTitle is taken, the title goes to Notes as written.
            if (!fill({F::BusinessTitle}, singleLine(p.text()).trimmed()))
                note(labelFor(p, QStringLiteral("Title")), p.text());
            return;
        case Bday:
            return birthday(p.text(), &p, p.omitYear);
        case Note: {
            // NOTE texts are kept apart from m_extra so they come before the gathered lines in
            // Notes.
            const QString text = singleLine(p.text());
            if (text.isEmpty()) return;
            m_notes << text;
            // A single CR LF note makes every line end in Notes CR LF.
            m_crlfNotes = m_crlfNotes || p.crlf;
            return;
        }
        case Categories:
            return categories(p);
        case Other:
            return;
        }
    }

    void name(const CardProperty& p) {
        const QStringList c = p.components();
        auto part = [&](int i) { return i < c.size() ? c[i].trimmed() : QString(); };
        // Only the first N fills names; a later one is noted whole.
        if (m_haveName) {
            note(QStringLiteral("Name"), c.join(u' ').simplified());
            return;
        }
        m_haveName = true;
        // N components in vCard order: family, given, additional, prefix, suffix.
        // "N:Lee;Ann;Marie;Dr.;" gives Firstname "Ann Marie", Lastname "Lee" and the note "Name
        // prefix: Dr.".
        QString first = part(1);
        if (!part(2).isEmpty()) first = (first + u' ' + part(2)).trimmed();
        fill({F::Firstname}, first);
        fill({F::Lastname}, part(0));
        // All five parts' words are kept for fullName's comparison.
        m_nameWords =
            words(part(0) + u' ' + part(1) + u' ' + part(2) + u' ' + part(3) + u' ' + part(4));
        note(QStringLiteral("Name prefix"), part(3));
        note(QStringLiteral("Name suffix"), part(4));
        // Newer cards add components (a second surname, a generation).
        QStringList more;
        for (qsizetype i = 5; i < c.size(); ++i)
            if (!c[i].trimmed().isEmpty()) more << c[i];
        if (!more.isEmpty()) note(QStringLiteral("Name (more)"), more.join(QStringLiteral(", ")));
    }

    bool isEmailOnCard(const QString& text) const {
        return std::any_of(m_card.properties.begin(), m_card.properties.end(),
                           [&](const CardProperty& q) {
                               return q.name == "EMAIL"_L1 && normalisedBlanks(q.text()) == text;
                           });
    }

    void fullName(const CardProperty& p) {
        // FullName ranks last, so N, ORG and EMAIL have already been handled here.
        const QString fn = normalisedBlanks(p.text());
        // A full name that is the company or an address says nothing new.
        if (fn.isEmpty() || fn == normalisedBlanks(rec[F::BusinessCompany]) || isEmailOnCard(fn))
            return;
        // For KIND:org, FN becomes the company when no ORG gave one.
        if (m_organisation && rec[F::BusinessCompany].isEmpty()) {
            rec[F::BusinessCompany] = singleLine(p.text());
            return;
        }
        if (rec[F::Firstname].isEmpty() && rec[F::Lastname].isEmpty() && !m_usedFullName &&
            !m_organisation) {
            m_usedFullName = true;
            // Without N, FN is split once at its last blank: "Ann Marie Lee" gives Firstname "Ann
            // Marie" and Lastname "Lee"; one word goes to Firstname alone.
            const qsizetype space = fn.lastIndexOf(u' ');
            if (space < 0) {
                rec[F::Firstname] = fn;
            } else {
                rec[F::Firstname] = fn.left(space);
                rec[F::Lastname] = fn.mid(space + 1);
            }
            return;
        }
        // Nor does one made of the name's own words.
        // A set: a name of many words must not take the square of its length.
        const QStringList fnWords = words(fn);
        // Most often the words are the name's as written: no set is needed.
        if (fnWords.size() * m_nameWords.size() <= 64 &&
            std::all_of(fnWords.begin(), fnWords.end(),
                        [&](const QString& w) { return m_nameWords.contains(w); }))
            return;
        // When the quick case-sensitive check fails, the words of N and of both filled names are
        // compared case-folded; FN "ANN LEE" under N:Lee;Ann gives no note.
        QSet<QString> known;
        for (const QStringList& list :
             {m_nameWords, words(rec[F::Firstname]), words(rec[F::Lastname])})
            for (const QString& w : list)
                known.insert(w.toCaseFolded());
        if (std::all_of(fnWords.begin(), fnWords.end(),
                        [&](const QString& w) { return known.contains(w.toCaseFolded()); }))
            return;
        note(QStringLiteral("Full name"), fn);
    }

    void organization(const CardProperty& p) {
        const QStringList c = p.components();
        // "ORG:Acme;Sales;EMEA" gives company "Acme" and department "Sales, EMEA"; empty units are
        // skipped.
        const QString company = c.value(0).trimmed();
        QStringList rest;
        for (qsizetype i = 1; i < c.size(); ++i)
            if (!c[i].trimmed().isEmpty()) rest << c[i].trimmed();
        const QString department = rest.join(QStringLiteral(", "));
        // Only an ORG that finds both fields empty fills them; a later one becomes a note such as
        // "Organization: Acme, Sales".
        if (rec[F::BusinessCompany].isEmpty() && rec[F::BusinessDepartment].isEmpty()) {
            rec[F::BusinessCompany] = company;
            rec[F::BusinessDepartment] = department;
        } else {
            QStringList all{company};
            all << rest;
            all.removeAll(QString());
            note(labelFor(p, QStringLiteral("Organization")), all.join(QStringLiteral(", ")));
        }
    }

    // Numbers from our own columns, once the code boxes are filled.
    void directPhones() {
        // Direct phones are only stripped of a code, against the code box of their own side.
        for (const auto& [field, value] : m_card.direct)
            if (ContactFields::info(field).kind == FieldKind::Phone && !rec[field].isEmpty())
                rec[field] = withoutCallingCode(
                    ContactFields::callingCode(ContactFields::info(field).side), rec[field]);
    }

    // A number with its own "+NN" or "00NN" sets the side's code box to its
    // country when the box is empty (or says that country already), and is
    // then stored as its national digits; otherwise it is stored whole.
    QString withoutCallingCode(F codeField, const QString& number) {
        // Our own file said the box is empty: the number stays as written.
        if (rec[codeField].isEmpty() && m_statedCodes.test(size_t(codeField))) return number;
        // Under a filled box only a canonical form is split; a typed
        // "+44 020 ..." is told by its shape, without libphonenumber.
        const bool ask = rec[codeField].isEmpty() || PhoneNumberService::mayBeCanonical(number);
        // An empty box, or a number that may be canonical, is passed to PhoneNumberService; its
        // split fills an empty box with the country's entry.
        if (const auto split =
                ask ? PhoneNumberService::splitOwnCountry(number, rec[codeField]) : std::nullopt) {
            if (rec[codeField].isEmpty()) {
                rec[codeField] = split->codeEntry;
                return split->nationalDigits;
            }
            // Under its own code box (our export), a number in any other
            // spelling was stored so: the text after the code comes back.
            if (rec[codeField] == split->codeEntry && split->canonical)
                return split->nationalDigits;
        }
        // What libphonenumber cannot read, split at the code the list gives.
        const QString current = CallingCodes::codeOf(rec[codeField]);
        // The list-based fallback, with the box's code preferred for run-together digits.
        const auto intl = CallingCodes::split(number, current);
        if (!intl) return number;
        // Under a filled box the prefix goes only when it is the box's code: with "UK (+44)", "+44
        // 20 7946" gives "20 7946", while "+33 1 23" stays whole.
        if (!rec[codeField].isEmpty()) return current == intl->code ? intl->rest : number;
        const QString entry = CallingCodes::uniqueEntryFor(intl->code);
        // An empty box is set only when the code names exactly one list entry; otherwise the
        // number stays whole.
        if (entry.isEmpty()) return number;
        rec[codeField] = entry;
        return intl->rest;
    }

    // Types that still let a number go into a field; any other type sends it to Notes.
    static bool isPhoneType(const QString& t) {
        switch (t.size()) {
        case 3:
            return t == "fax"_L1;
        case 4:
            return t == "home"_L1 || t == "work"_L1 || t == "cell"_L1 || t == "main"_L1 ||
                   t == "pref"_L1;
        case 5:
            return t == "voice"_L1;
        case 6:
            return t == "mobile"_L1 || t == "iphone"_L1;
        case 8:
            return t == "internet"_L1;
        default:
            return false;
        }
    }

    bool placePhone(F slot, const QString& number) {
        // A taken slot refuses, so the caller can try the next one or note the number.
        if (!rec[slot].isEmpty()) return false;
        // Remembered so phone() files an extension only with the number that went into
        // BusinessPhone1.
        m_lastPhone = slot;
        // Relies on Field's order: every slot from BusinessPhoneCode on belongs to the business
        // side.
        const bool business = slot >= F::BusinessPhoneCode;
        rec[slot] =
            withoutCallingCode(business ? F::BusinessPhoneCode : F::PersonalPhoneCode, number);
        return true;
    }

    void phone(const CardProperty& p) {
        // "tel:+1-555-0100;ext=42" gives the number "+1-555-0100" and the extension "42"; other
        // parameters after ";" are dropped.
        QString number = singleLine(p.text()).trimmed();
        if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) number = number.mid(4);
        QString ext;
        if (const qsizetype semi = number.indexOf(u';'); semi >= 0) {
            const qsizetype at = number.indexOf(QLatin1String(";ext="), 0, Qt::CaseInsensitive);
            if (at >= 0) ext = number.mid(at + 5).section(u';', 0, 0);
            number = number.left(semi);
        }
        if (number.isEmpty()) return;
        bool placed = false;
        // A slot that names an empty field wins over any types.
        if (const auto f = textField(p.slot); f && rec[*f].isEmpty()) {
            placed = placePhone(*f, number);
        } else {
            const bool work = p.hasType(u"work");
            const bool home = p.hasType(u"home");
            const bool cell = p.hasType(u"cell") || p.hasType(u"mobile") || p.hasType(u"iphone");
            const bool fax = p.hasType(u"fax");
            // Any other kind (pager, assistant, car, Evolution's and
            // Android's own X- labels) has no field.
            const bool odd = std::any_of(p.types.begin(), p.types.end(),
                                         [](const QString& t) { return !isPhoneType(t); });
            // Checked in this order: a fax that is not home goes to BusinessFax (a home fax is
            // noted); cell with work goes to BusinessMobile; cell to PersonalMobilePhone; any
            // unlisted type to Notes; work to BusinessPhone1, then BusinessPhone2; all else,
            // untyped numbers included, to PersonalHomePhone.
            if (fax)
                placed = !home && placePhone(F::BusinessFax, number);
            else if (cell && work)
                placed = placePhone(F::BusinessMobile, number);
            else if (cell)
                placed = placePhone(F::PersonalMobilePhone, number);
            else if (odd)
                placed = false;
            else if (work)
                placed =
                    placePhone(F::BusinessPhone1, number) || placePhone(F::BusinessPhone2, number);
            else
                placed = placePhone(F::PersonalHomePhone, number);
        }
        if (!placed) note(phoneLabel(p), number);
        // An extension stays only with a number in BusinessPhone1 and an empty BusinessExt;
        // otherwise it is noted, and an empty one is dropped by note().
        const bool extPlaced = placed && m_lastPhone == F::BusinessPhone1 && !ext.isEmpty() &&
                               fill({F::BusinessExt}, ext);
        if (!extPlaced) note(QStringLiteral("Extension"), ext);
    }

    // The label of a phone kept in Notes, with its own X- types in words.
    QString phoneLabel(const CardProperty& p) const {
        if (!m_labels.isEmpty() && !m_labels.value(p.group).isEmpty())
            return labelFor(p, QStringLiteral("Phone"));
        // "x-evolution-callback" adds "callback": "x-" and then "evolution-" are removed.
        QStringList parts = describingTypes(p);
        for (const QString& t : p.types) {
            if (!t.startsWith(QLatin1String("x-"))) continue;
            QString label = t.mid(2);
            if (label.startsWith(QLatin1String("evolution-"))) label = label.mid(10);
            if (!label.isEmpty() && !parts.contains(label)) parts << label;
        }
        return parts.isEmpty() ? QStringLiteral("Phone")
                               : QStringLiteral("Phone (") + parts.join(u", ") + u')';
    }

    void email(const CardProperty& p) {
        QString address = singleLine(p.text()).trimmed();
        // "mailto:" is seven characters.
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            address = address.mid(7);
        if (address.isEmpty()) return;
        if (fillSlot(p, address)) return;
        // Work addresses take BusinessEmail only; others take PersonalEmail1, then PersonalEmail2,
        // so a third goes to Notes.
        const bool placed = p.hasType(u"work")
                                ? fill({F::BusinessEmail}, address)
                                : fill({F::PersonalEmail1, F::PersonalEmail2}, address);
        if (!placed) note(labelFor(p, QStringLiteral("E-mail")), address);
    }

    void webPage(const CardProperty& p) {
        const QString url = singleLine(p.text()).trimmed();
        if (url.isEmpty() || fillSlot(p, url)) return;
        const bool work = p.hasType(u"work");
        // Untyped, home and work pages may take a field; one typed only with other words, such as
        // "blog", is noted.
        const bool typed = work || p.hasType(u"home") || describingTypes(p).isEmpty();
        const bool placed = typed && fill({work ? F::BusinessWebPage : F::PersonalWebpage}, url);
        if (!placed) note(labelFor(p, QStringLiteral("Web page")), url);
    }

    void address(const CardProperty& p) {
        // Components in vCard order: PO box, extended, street, city, region, postal code, country;
        // padded to seven so short cards index safely.
        QStringList c = p.components();
        while (c.size() < 7)
            c << QString();
        for (QString& part : c)
            part = singleLine(part).trimmed();
        // Newer cards add components past the country; they have no field.
        QStringList more = c.mid(7);
        more.removeAll(QString());
        c = c.mid(0, 7);
        const bool work = p.hasType(u"work");
        // An address typed only with noise types such as "postal" counts as home; any other
        // describing type sends it to Notes.
        const bool other = !work && !p.hasType(u"home") && !describingTypes(p).isEmpty();
        const F first = work ? F::BusinessAddress1 : F::PersonalAddress1;
        const auto at = [&](int offset) { return F(int(first) + offset); };
        bool free = !other;
        // All six fields must be empty, so a second home address is noted rather than merged into
        // the first.
        for (int k = 0; k < 6 && free; ++k)
            if (!rec[at(k)].isEmpty()) free = false;
        if (!free) {
            QStringList shown;
            for (const QString& part : c)
                if (!part.isEmpty()) shown << QString(part).replace(u'\n', QStringLiteral(", "));
            note(labelFor(p, QStringLiteral("Address")), shown.join(QStringLiteral(", ")));
            return;
        }
        // A street of several lines gives its second line to line two.
        QString street = c[2];
        QString extended = c[1];
        // "1 Main St\nFlat 2" puts "1 Main St" in line one and "Flat 2" before any extended part
        // in line two.
        if (const qsizetype nl = street.indexOf(u'\n'); nl >= 0) {
            const QString more = street.mid(nl + 1).replace(u'\n', QStringLiteral(", "));
            street = street.left(nl);
            extended = extended.isEmpty() ? more : more + QStringLiteral(", ") + extended;
        }
        rec[at(0)] = street;
        rec[at(1)] = QString(extended).replace(u'\n', QStringLiteral(", "));
        rec[at(2)] = c[3];
        rec[at(3)] = c[4];
        rec[at(4)] = c[5];
        rec[at(5)] = c[6];
        // A PO box has no field and is noted, labelled by the property.
        noteFor(p, QStringLiteral("PO box"), c[0]);
        noteFor(p, QStringLiteral("Address (more)"), more.join(QStringLiteral(", ")));
        // Kept for other(), which drops a LABEL that only repeats an address.
        m_addressTexts << c.join(u' ');
    }

    // Noted under "Birthday", with the property's types when it is one.
    void birthday(const QString& text, const CardProperty* p, int omitYear = 0) {
        DateText::Parsed d = DateText::parse(text);
        // Apple writes a birthday without a year in the year it names.
        if (d.value && omitYear > 0 && DateValue::toDate(*d.value).year() == omitYear) {
            // A date whose year equals omitYear is stored as month and day alone.
            const QDate day = DateValue::toDate(*d.value);
            d.value = DateValue::fromMonthDay(day.month(), day.day());
        }
        // The first valid birthday wins; later ones and unreadable text go to Notes.
        if (d.value && !rec.birthday) {
            rec.birthday = *d.value;
            return;
        }
        if (DateText::isEmptyDate(text)) return;
        // A date without a year is noted in DateText's ISO form, any other as written.
        const QString value = d.noYear ? DateText::isoText(*d.value) : text.trimmed();
        if (p)
            noteFor(*p, QStringLiteral("Birthday"), value);
        else
            note(QStringLiteral("Birthday"), value);
    }

    static QStringList categoryNames(const CardProperty& p) {
        QStringList names;
        // A value is split at ";" only when it holds a CR, after escaping it again.
        for (const QString& v : p.listValues()) {
            // Escaped again, a value only changes where it holds a CR.
            const QStringList parts = v.contains(u'\r')
                                          ? CardProperty::split(CardProperty::escape(v), u';')
                                          : QStringList{v};
            for (const QString& part : parts) {
                // Trimmed as stored: blanks behind a control character are outer ones.
                const QString n = withoutControls(part).trimmed();
                // Empty names and system labels are never groups.
                if (!n.isEmpty() && !isSystemLabel(n)) names << n;
            }
        }
        return names;
    }

    void categories(const CardProperty& p) {
        // The first name becomes the group unless the constructor chose a known one; names that
        // differ from the group, case aside, become "Category" notes.
        for (const QString& n : categoryNames(p)) {
            if (m_group.isEmpty())
                m_group = n;
            else if (n.compare(m_group, Qt::CaseInsensitive) != 0)
                note(QStringLiteral("Category"), n);
        }
    }

    void other(const CardProperty& p) {
        if (droppedProperties().contains(p.name)) return;
        // KIND:individual is the ordinary case and adds nothing.
        if (p.name == "KIND"_L1 &&
            p.text().trimmed().compare(u"individual", Qt::CaseInsensitive) == 0)
            return;
        // KIND is already expressed by the organisation or group-only handling.
        if (p.name == "KIND"_L1 && (m_organisation || m_groupOnly)) return;
        // A label that only repeats an address says nothing new.
        if (p.name == "LABEL"_L1 && !m_addressTexts.isEmpty()) {
            QStringList addressWords;
            for (const QString& t : m_addressTexts)
                addressWords << words(t);
            // Compared case-folded: a LABEL is dropped when each of its words occurs in some
            // address.
            if (!addressWords.isEmpty() && sameWords(addressWords, p.text())) return;
        }
        if (isDateProperty(p.name) && DateText::isEmptyDate(p.text())) return;

        // Non-empty components are joined with "; ": "NICKNAME:Annie" becomes "Nickname: Annie".
        QStringList parts = p.components();
        parts.removeAll(QString());
        note(labelFor(p, labelOf(p.name)), singleLine(parts.join(QStringLiteral("; "))));
    }

    static bool sameWords(const QStringList& addressWords, const QString& text) {
        // The address words go into a set, so each LABEL word is looked up once.
        QSet<QString> known;
        for (const QString& w : addressWords)
            known.insert(w.toCaseFolded());
        const QStringList w = words(text);
        return std::all_of(w.begin(), w.end(), [&](const QString& word) {
            return known.contains(word.toCaseFolded());
        });
    }

    void applyOwnBirthday() {
        for (const CardProperty& p : m_card.properties) {
            if (p.name != "X-ADRELO-BIRTHDAY"_L1) continue;
            const DateText::Parsed d = DateText::parse(p.text());
            // The own birthday replaces the stored one only when there is none or both have the
            // same whole-number part, so it never replaces a different date.
            if (d.value && (!rec.birthday || std::floor(*rec.birthday) == std::floor(*d.value)))
                rec.birthday = d.value;
        }
    }

    CardMapper::Result finish() {
        applyOwnBirthday();
        CardMapper::Result result;
        // A group-only card yields just the group name and kind; the record is left empty.
        if (m_groupOnly) {
            result.groupOnly = true;
            result.group = m_group.isEmpty() ? rec[F::CategorieName] : m_group;
            result.businessGroup = m_businessGroup;
            return result;
        }
        // The card's category fills the group field only when no direct value did.
        if (!m_group.isEmpty() && rec[F::CategorieName].isEmpty()) rec[F::CategorieName] = m_group;
        // Controls go from every field first, so the line-break and width checks see the stored
        // text.
        for (QString& t : rec.text)
            t = withoutControls(std::move(t));
        // Single-line fields hold no line breaks.
        for (int i = 0; i < kTextFieldCount; ++i)
            if (F(i) != F::Notes &&
                (rec.text[size_t(i)].contains(u'\n') || rec.text[size_t(i)].contains(u'\r')))
                rec.text[size_t(i)] = singleLine(rec.text[size_t(i)]).replace(u'\n', u' ');
        rec.trimOuterBlanks();
        // A value longer than its field moves to Notes whole.
        for (int i = 0; i < kTextFieldCount; ++i) {
            const F f = F(i);
            const int width = m_widths[size_t(i)];
            // A width of zero or less means no limit; a wider value goes whole to Notes under its
            // caption and its field is cleared.
            if (f == F::Notes || width <= 0 || characters(rec[f]) <= width) continue;
            note(ContactFields::caption(f), rec[f]);
            rec[f].clear();
        }
        // Notes are built as: the existing Notes, then NOTE texts, then the gathered lines, one
        // per line.
        if (!m_extra.isEmpty() || !m_notes.isEmpty()) {
            QStringList all;
            if (!rec[F::Notes].isEmpty()) all << rec[F::Notes];
            all << m_notes << m_extra;
            // One kind of line end throughout, as vCard carries no mix:
            // CR LF where the file's notes said so.
            rec[F::Notes] = singleLine(all.join(u'\n'));
            if (m_crlfNotes) rec[F::Notes].replace(u'\n', QLatin1String("\r\n"));
        }
        rec[F::Notes] = withoutControls(std::move(rec[F::Notes]));
        // The cap counts UTF-16 units; keep steps back one when the cut would split a surrogate
        // pair.
        if (rec[F::Notes].size() > CardMapper::kNotesCap) {
            const qsizetype was = rec[F::Notes].size();
            qsizetype keep = CardMapper::kNotesCap;
            if (rec[F::Notes][keep - 1].isHighSurrogate()) --keep;
            rec[F::Notes].truncate(keep);
            result.cut = QStringLiteral("the notes were cut to %1 of their %2 characters")
                             .arg(keep)
                             .arg(was);
        }
        const int notesWidth = m_widths[size_t(F::Notes)];
        // The refusal is set, but the record is still returned with it.
        if (notesWidth > 0 && characters(rec[F::Notes]) > notesWidth)
            result.refusal = QStringLiteral("the notes are longer than the %1 characters Notes "
                                            "holds; the contact is not imported")
                                 .arg(notesWidth);
        bool personal = false, business = false;
        // The code boxes do not count; workOnly is set when a field from BusinessPhone1 on in
        // Field's order is filled and no personal contact field is.
        for (int i = 0; i < kTextFieldCount; ++i) {
            const F f = F(i);
            if (rec[f].isEmpty() || f == F::PersonalPhoneCode || f == F::BusinessPhoneCode)
                continue;
            if (f >= F::PersonalHomePhone && f <= F::PersonalCountry) personal = true;
            if (f >= F::BusinessPhone1) business = true;
        }
        result.workOnly = business && !personal;
        result.businessGroup = m_businessGroup;
        // A contact counts as empty only with no birthday and every text field empty.
        result.empty = !rec.birthday && std::all_of(rec.text.begin(), rec.text.end(),
                                                    [](const QString& t) { return t.isEmpty(); });
        result.group = rec[F::CategorieName];
        result.record = std::move(rec);
        return result;
    }

    const RawCard& m_card;
    const FieldWidths& m_widths;
    QList<CardProperty> m_props;
    QHash<QString, QString> m_labels;
    QStringList m_extra;
    QStringList m_notes;
    QStringList m_nameWords;
    QString m_group;
    QStringList m_addressTexts; // the card's addresses, their parts joined
    // Stays unset when the card has no X-ADRELO-GROUP-KIND.
    std::optional<bool> m_businessGroup;
    bool m_organisation = false; // KIND:org
    bool m_groupOnly = false;
    bool m_haveName = false;
    bool m_usedFullName = false;
    bool m_crlfNotes = false;
    // Indexed by field number, one bit per column.
    std::bitset<kColumnCount> m_statedCodes; // code boxes our own file gives, empty or not
    // Notes is no phone slot, so no extension is filed before a number has been placed.
    F m_lastPhone = F::Notes;

public:
    ContactRecord rec;
};

} // namespace

CardMapper::CardMapper(const FieldWidths& widths) : m_widths(widths) {}

// Stored case-folded because Builder folds each category name before looking it up.
void CardMapper::setKnownGroups(const QStringList& groups) {
    m_knownGroups.clear();
    for (const QString& g : groups)
        m_knownGroups.insert(g.toCaseFolded());
}

CardMapper::Result CardMapper::map(const RawCard& card) const {
    Result result = Builder(card, m_widths, m_knownGroups).run();
    // Group-only and empty results get no photo; a photo that fails to decode leaves the contact
    // in and puts the reason in photoNote.
    if (card.photoBase64.isEmpty() || result.groupOnly || result.empty) return result;
    PhotoDecoder::Outcome photo = PhotoDecoder::decode(QByteArray::fromBase64(card.photoBase64));
    result.photoNote =
        photo.ok() ? photo.note : QStringLiteral("the photo is not imported: ") + photo.refusal;
    result.record.photo = std::move(photo.photo);
    return result;
}

} // namespace adrelo
