/*
 * Maps a CSV header, from another address program or from our own export, to vCard-like
 * properties, and turns each data row into a raw card. The constructor resolves each header once
 * into a shared Role through roleOf(). roleOf() tries our own field names first, then a fixed
 * table of known headers, then Google's numbered slot pattern. card() walks one row's cells
 * against those roles. It gathers name, organisation, address, birthday and slot parts across
 * several columns before it emits the combined properties. Cells that fit no role become notes
 * labelled by their header.
 */
#include "CsvColumns.h"

#include "CsvCell.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <memory>
#include <utility>

namespace adrelo {

// How the cells of one column are read. One Role is built per header and then shared, read-only,
// by every row.
struct CsvColumns::Role {
    enum Kind {
        Unknown,
        Ignore,
        Direct,   // one of our fields
        Property, // a whole vCard property: name + types
        NamePart, // N component
        OrgPart,  // ORG component
        AddressPart,
        Categories,
        SlotType,  // Google "Phone 1 - Type"
        SlotValue, // Google "Phone 1 - Value"
        SlotNote,  // a Google slot column with no field: a note labelled by the slot
        BirthPart, // Thunderbird's Birth Year / Month / Day
    };
    // Unknown columns end as notes. Ignore columns are dropped.
    Kind kind = Unknown;
    Field field = Field::Notes;
    QString property; // TEL, EMAIL, ... ; the address key for AddressPart; the slot key
    QStringList types;
    // Index into the list the value fills: N (0 family, 1 given, 2 middle, 3 prefix, 4 suffix),
    // ORG (0 name, 1 department), ADR (0 PO box to 6 country) or birth (0 year, 1 month, 2 day).
    int component = 0;
    // Only set on Unknown roles made by ignore(); an empty value means the cell is always kept.
    QString ignoreValue; // a default value that means nothing ("Normal")
};

namespace {

using Role = CsvColumns::Role;

// A column whose every value becomes one whole property. For example, "mobile phone" gives TEL
// with type cell.
Role prop(const char* name, QStringList types = {}) {
    Role r;
    r.kind = Role::Property;
    r.property = QLatin1String(name);
    r.types = std::move(types);
    return r;
}

// For Categories roles, `key` holds the separator between names, not an address or slot key.
Role part(Role::Kind kind, int component, const QString& key = {}, QStringList types = {}) {
    Role r;
    r.kind = kind;
    r.component = component;
    r.property = key;
    r.types = std::move(types);
    return r;
}

// With a value, the column is not ignored outright. Its kind stays Unknown, so card() keeps it as
// a note unless the cell equals that value, case aside. For example, Priority "Normal" is dropped
// and "High" is kept.
Role ignore(const char* unlessNot = nullptr) {
    Role r;
    r.kind = unlessNot ? Role::Unknown : Role::Ignore;
    if (unlessNot) r.ignoreValue = QLatin1String(unlessNot);
    return r;
}

// Built once on first use and keyed by the lower-cased, simplified header. roleOf() looks here
// only after our own field names.
const QHash<QString, Role>& fixedRoles() {
    static const QHash<QString, Role> roles = [] {
        QHash<QString, Role> m;
        const QStringList none;
        // Names (Outlook, Google)
        m[QStringLiteral("first name")] = part(Role::NamePart, 1);
        m[QStringLiteral("given name")] = part(Role::NamePart, 1);
        m[QStringLiteral("middle name")] = part(Role::NamePart, 2);
        m[QStringLiteral("additional name")] = part(Role::NamePart, 2);
        m[QStringLiteral("last name")] = part(Role::NamePart, 0);
        m[QStringLiteral("family name")] = part(Role::NamePart, 0);
        m[QStringLiteral("title")] = part(Role::NamePart, 3);
        m[QStringLiteral("name prefix")] = part(Role::NamePart, 3);
        m[QStringLiteral("suffix")] = part(Role::NamePart, 4);
        m[QStringLiteral("name suffix")] = part(Role::NamePart, 4);
        m[QStringLiteral("name")] = prop("FN");
        m[QStringLiteral("display name")] = prop("FN");
        m[QStringLiteral("nickname")] = prop("NICKNAME");
        m[QStringLiteral("file as")] = ignore();
        m[QStringLiteral("initials")] = ignore();
        // Work
        m[QStringLiteral("company")] = part(Role::OrgPart, 0);
        m[QStringLiteral("organization name")] = part(Role::OrgPart, 0);
        m[QStringLiteral("department")] = part(Role::OrgPart, 1);
        m[QStringLiteral("organization department")] = part(Role::OrgPart, 1);
        m[QStringLiteral("job title")] = prop("TITLE");
        m[QStringLiteral("organization title")] = prop("TITLE");
        // Phones (Outlook)
        m[QStringLiteral("business phone")] = prop("TEL", {"work"});
        m[QStringLiteral("business phone 2")] = prop("TEL", {"work"});
        m[QStringLiteral("home phone")] = prop("TEL", {"home"});
        m[QStringLiteral("home phone 2")] = prop("TEL", {"home"});
        m[QStringLiteral("mobile phone")] = prop("TEL", {"cell"});
        m[QStringLiteral("business fax")] = prop("TEL", {"work", "fax"});
        m[QStringLiteral("home fax")] = prop("TEL", {"home", "fax"});
        m[QStringLiteral("other fax")] = prop("TEL", {"other", "fax"});
        m[QStringLiteral("other phone")] = prop("TEL", {"other"});
        m[QStringLiteral("pager")] = prop("TEL", {"pager"});
        m[QStringLiteral("car phone")] = prop("TEL", {"car"});
        m[QStringLiteral("primary phone")] = prop("TEL", {"main"});
        m[QStringLiteral("company main phone")] = prop("TEL", {"company main"});
        m[QStringLiteral("assistant's phone")] = prop("TEL", {"assistant"});
        m[QStringLiteral("callback")] = prop("TEL", {"callback"});
        m[QStringLiteral("isdn")] = prop("TEL", {"isdn"});
        m[QStringLiteral("radio phone")] = prop("TEL", {"radio"});
        m[QStringLiteral("tty/tdd phone")] = prop("TEL", {"tty/tdd"});
        m[QStringLiteral("telex")] = prop("TEL", {"telex"});
        // E-mail and web (Outlook)
        for (const char* h : {"e-mail address", "e-mail 2 address", "e-mail 3 address"})
            m[QLatin1String(h)] = prop("EMAIL");
        for (const char* h :
             {"e-mail type", "e-mail 2 type", "e-mail 3 type", "e-mail display name",
              "e-mail 2 display name", "e-mail 3 display name"})
            m[QLatin1String(h)] = ignore();
        m[QStringLiteral("web page")] = prop("URL");
        m[QStringLiteral("personal web page")] = prop("URL", {"home"});
        m[QStringLiteral("business web page")] = prop("URL", {"work"});
        // Addresses (Outlook)
        const struct {
            const char* prefix;
            const char* key;
        } sides[] = {{"business", "work"}, {"home", "home"}, {"other", "other"}};
        for (const auto& side : sides) {
            const QString p = QLatin1String(side.prefix);
            const QString key = QLatin1String(side.key);
            const QStringList types{key};
            m[p + QStringLiteral(" street")] = part(Role::AddressPart, 2, key, types);
            // Street 2 and street 3 both fill the extended part; card() joins them with a line
            // feed when both are filled.
            m[p + QStringLiteral(" street 2")] = part(Role::AddressPart, 1, key, types);
            m[p + QStringLiteral(" street 3")] = part(Role::AddressPart, 1, key, types);
            m[p + QStringLiteral(" city")] = part(Role::AddressPart, 3, key, types);
            m[p + QStringLiteral(" state")] = part(Role::AddressPart, 4, key, types);
            m[p + QStringLiteral(" postal code")] = part(Role::AddressPart, 5, key, types);
            m[p + QStringLiteral(" country/region")] = part(Role::AddressPart, 6, key, types);
            m[p + QStringLiteral(" country")] = part(Role::AddressPart, 6, key, types);
            m[p + QStringLiteral(" address po box")] = part(Role::AddressPart, 0, key, types);
        }
        // Dates, notes, groups
        m[QStringLiteral("birthday")] = prop("BDAY");
        m[QStringLiteral("anniversary")] = prop("ANNIVERSARY");
        m[QStringLiteral("notes")] = prop("NOTE");
        // The separator rides in the role: Outlook's categories split on ';', Google's labels on "
        // ::: ".
        m[QStringLiteral("categories")] = part(Role::Categories, 0, QStringLiteral(";"));
        m[QStringLiteral("group membership")] = part(Role::Categories, 0, QStringLiteral(" ::: "));
        m[QStringLiteral("labels")] = part(Role::Categories, 0, QStringLiteral(" ::: "));
        m[QStringLiteral("photo")] = ignore();
        // Outlook's defaults that say nothing
        m[QStringLiteral("priority")] = ignore("normal");
        m[QStringLiteral("sensitivity")] = ignore("normal");
        m[QStringLiteral("private")] = ignore("false");
        m[QStringLiteral("gender")] = ignore("unspecified");
        // Thunderbird
        m[QStringLiteral("primary email")] = prop("EMAIL");
        m[QStringLiteral("secondary email")] = prop("EMAIL");
        m[QStringLiteral("work phone")] = prop("TEL", {"work"});
        m[QStringLiteral("fax number")] = prop("TEL", {"fax"});
        m[QStringLiteral("pager number")] = prop("TEL", {"pager"});
        m[QStringLiteral("mobile number")] = prop("TEL", {"cell"});
        m[QStringLiteral("organization")] = part(Role::OrgPart, 0);
        m[QStringLiteral("web page 1")] = prop("URL", {"work"});
        m[QStringLiteral("web page 2")] = prop("URL", {"home"});
        m[QStringLiteral("screen name")] = prop("X-AIM");
        for (const char* side : {"home", "work"}) {
            const QString k = QLatin1String(side);
            // These keys are the same "home" and "work" keys as the Outlook ones, so columns of
            // either kind feed one ADR per side.
            m[k + QStringLiteral(" address")] = part(Role::AddressPart, 2, k, {k});
            m[k + QStringLiteral(" address 2")] = part(Role::AddressPart, 1, k, {k});
            m[k + QStringLiteral(" city")] = part(Role::AddressPart, 3, k, {k});
            m[k + QStringLiteral(" state")] = part(Role::AddressPart, 4, k, {k});
            m[k + QStringLiteral(" zipcode")] = part(Role::AddressPart, 5, k, {k});
            m[k + QStringLiteral(" country")] = part(Role::AddressPart, 6, k, {k});
        }
        // Ours, past the fields: the group's kind.
        m[QStringLiteral("groupkind")] = prop("X-ADRELO-GROUP-KIND");
        // card() builds a BDAY from these only when month and day are both present.
        m[QStringLiteral("birth year")] = part(Role::BirthPart, 0);
        m[QStringLiteral("birth month")] = part(Role::BirthPart, 1);
        m[QStringLiteral("birth day")] = part(Role::BirthPart, 2);
        return m;
    }();
    return roles;
}

// Turns a slot label into vCard types. It lower-cases the label, splits on blanks, commas and
// slashes, drops a leading * from each word, skips words left empty and renames "mobile" to cell.
// For example, "* Mobile, Work" gives the words "*", "mobile", "work", and the types cell and
// work.
QStringList typesOfLabel(const QString& label) {
    // Split by hand: a regular expression per label was a good part of
    // reading a Google file.
    QStringList words;
    QString current;
    for (const QChar c : label.toLower()) {
        if (c == u' ' || c == u',' || c == u'/') {
            if (!current.isEmpty()) words << std::exchange(current, QString());
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) words << current;
    QStringList types;
    for (const QString& word : words) {
        const QString w = word.startsWith(u'*') ? word.mid(1) : word;
        if (w == u"mobile")
            types << QStringLiteral("cell");
        else if (!w.isEmpty())
            types << w;
    }
    return types;
}

// Our field names are tried on the simplified header before it is lower-cased. Everything else is
// matched lower-cased. A header matching nothing gets an Unknown role.
Role roleOf(const QString& header) {
    const QString h = header.simplified();
    if (const auto f = ContactFields::textFieldByName(h)) {
        Role r;
        r.kind = Role::Direct;
        r.field = *f;
        return r;
    }
    const QString key = h.toLower();
    if (const auto it = fixedRoles().find(key); it != fixedRoles().end()) return *it;
    // Google's numbered columns. For example, "Phone 2 - Value" gives kind "phone", slot key
    // "phone 2" and sub "value".
    static const QRegularExpression slot(
        QStringLiteral("^(phone|e-mail|website|address|im|relation|event|custom field|"
                       "organization|external id) (\\d+) - (.+)$"));
    const auto m = slot.match(key);
    if (!m.hasMatch()) return Role{};
    const QString kind = m.captured(1);
    const QString slotKey = kind + u' ' + m.captured(2);
    const QString sub = m.captured(3);
    // A type or label column of any kind only records the label for its slot; its value is used
    // when the slot's value is written.
    if (sub == u"type" || sub == u"label") return part(Role::SlotType, 0, slotKey);
    if (kind == u"address") {
        static const QHash<QString, int> parts{
            {QStringLiteral("po box"), 0}, {QStringLiteral("extended address"), 1},
            {QStringLiteral("street"), 2}, {QStringLiteral("city"), 3},
            {QStringLiteral("region"), 4}, {QStringLiteral("postal code"), 5},
            {QStringLiteral("country"), 6}};
        // A formatted address is kept only as a note, and card() drops it when the same slot has
        // separate parts.
        if (sub == u"formatted") return part(Role::SlotNote, 0, slotKey);
        if (parts.contains(sub)) return part(Role::AddressPart, parts[sub], slotKey);
        // Any other address sub-column stays Unknown and ends as a note.
        return Role{};
    }
    if (kind == u"organization") {
        if (sub == u"name") return part(Role::OrgPart, 0);
        if (sub == u"department") return part(Role::OrgPart, 1);
        if (sub == u"title") return prop("TITLE");
        return Role{};
    }
    // Any other sub of the remaining kinds is Unknown.
    if (sub != u"value") return Role{};
    static const QHash<QString, QString> property{
        {QStringLiteral("phone"), QStringLiteral("TEL")},
        {QStringLiteral("e-mail"), QStringLiteral("EMAIL")},
        {QStringLiteral("website"), QStringLiteral("URL")}};
    // The slot's property travels in types. It is TEL, EMAIL or URL for the three known kinds,
    // else the kind itself (such as "relation"), which card() turns into a note.
    Role r = part(Role::SlotValue, 0, slotKey);
    r.types = QStringList{property.value(kind, kind)};
    return r;
}

QString withLineFeeds(QString s) {
    // CRLF is replaced first so that it becomes one LF, not two; any lone CR left over becomes LF
    // after it.
    if (s.contains(u'\r'))
        s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return s;
}

// Only the first character is upper-cased; the rest is kept as it is.
QString capitalised(const QString& s) {
    return s.isEmpty() ? s : s.front().toUpper() + s.mid(1);
}

} // namespace

CsvColumns::CsvColumns(const QStringList& header) : m_header(header) {
    int direct = 0;
    for (const QString& h : header) {
        m_roles << std::make_shared<const Role>(roleOf(h));
        // Counts headers that name our own fields. At least kTextFieldCount / 2 (rounded down) of
        // them marks the file as our own export, whose Direct cells are then taken as written.
        direct += m_roles.back()->kind == Role::Direct;
    }
    // Our export writes every field; another program shares a name or two.
    m_own = direct >= kTextFieldCount / 2;
}

// Counts every column with a role other than Unknown, including ignored ones. Columns made by
// ignore() with a value stay Unknown and are not counted.
int CsvColumns::knownColumns() const {
    int n = 0;
    for (const auto& r : m_roles)
        n += r->kind != Role::Unknown;
    return n;
}

RawCard CsvColumns::card(const QStringList& fields, const QString& file, int line) const {
    RawCard card;
    card.file = file;
    card.line = line;
    // N has five parts and ORG has two. The flags record whether any column fed them, so that no
    // empty N or ORG is emitted.
    QStringList name(5), org(2);
    bool hasName = false, hasOrg = false;
    // A QMap iterates sorted by key, so ADR properties come out in key order, not column order.
    QMap<QString, QStringList> addresses; // key -> 7 components
    QMap<QString, QStringList> addressTypes;
    QMap<QString, QString> slotTypes, formatted;
    // A list, not a map: slot values are emitted in column order, and a slot may appear more than
    // once.
    QList<std::pair<QString, QString>> slotValues; // key -> value, in column order
    QMap<QString, QString> slotProperty;
    QStringList birth(3);

    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Our own export's cells come back as written, blanks, line ends and all.
        if (m_own && i < m_roles.size() && m_roles[i]->kind == Role::Direct) {
            // An empty code box is said too: a number with its own code
            // under it stays as it was written.
            if (!fields[i].isEmpty() ||
                ContactFields::info(m_roles[i]->field).kind == FieldKind::CallingCode)
                card.direct << std::pair{m_roles[i]->field, CsvCell::withoutFormulaMark(fields[i])};
            // Either way, a Direct cell of our own file stops here. Empty cells pass only for
            // calling-code fields, and the trimming below never touches these cells.
            continue;
        }
        // Other programs' line ends are ours (LF), as in vCards.
        const QString value = withLineFeeds(fields[i].trimmed());
        // Trimming comes before the check, so a cell holding only blanks adds nothing.
        if (value.isEmpty()) continue;
        // Cells past the end of the header become numbered notes. For example, the fifth cell
        // under a four-column header gives "Column 5: ...".
        if (i >= m_roles.size()) {
            card.notes << QStringLiteral("Column %1: %2").arg(i + 1).arg(value);
            continue;
        }
        const Role& r = *m_roles[i];
        QString header = m_header[i].simplified();
        // An unnamed column is labelled by its 1-based position in its notes.
        if (header.isEmpty()) header = QStringLiteral("Column %1").arg(i + 1);
        switch (r.kind) {
        case Role::Ignore:
            break;
        case Role::Unknown:
            // Compared case-insensitively. For example, "NORMAL" under Priority is dropped too.
            if (r.ignoreValue.isEmpty() || value.compare(r.ignoreValue, Qt::CaseInsensitive) != 0)
                card.notes << header + QStringLiteral(": ") + value;
            break;
        case Role::Direct:
            // A Direct column in another program's file keeps its blanks; only its line ends are
            // converted, and no ' mark is taken off.
            card.direct << std::pair{r.field, withLineFeeds(fields[i])};
            break;
        case Role::BirthPart:
            birth[r.component] = value;
            break;
        case Role::Property:
            // One cell may hold several values separated by " ::: ". Each becomes its own
            // property, and empty pieces are skipped.
            for (const QString& v : value.split(QStringLiteral(" ::: "), Qt::SkipEmptyParts))
                card.properties << CardProperty::make(r.property, r.types, v);
            break;
        case Role::NamePart:
            name[r.component] = value;
            hasName = true;
            break;
        case Role::OrgPart:
            org[r.component] = value;
            hasOrg = true;
            break;
        case Role::AddressPart: {
            QStringList& a = addresses[r.property];
            if (a.isEmpty()) a = QStringList(7);
            // A later line for the same component is appended after a line feed, so Street 2 and
            // Street 3 stack in column order.
            a[r.component] = a[r.component].isEmpty() ? value : a[r.component] + u'\n' + value;
            // The last column of the key sets the types. Slot address parts carry none, so their
            // label supplies the types later.
            addressTypes[r.property] = r.types;
            break;
        }
        case Role::Categories: {
            QStringList names;
            for (QString n : value.split(r.property, Qt::SkipEmptyParts)) {
                n = n.trimmed();
                // A leading "* " is dropped from each name; a name left empty is skipped.
                if (n.startsWith(QLatin1String("* "))) n = n.mid(2);
                if (n.isEmpty()) continue;
                // The names are escaped and then joined with commas into the raw value of one
                // CATEGORIES property.
                names << CardProperty::escape(n);
            }
            if (!names.isEmpty()) {
                CardProperty p;
                p.name = QStringLiteral("CATEGORIES");
                p.raw = names.join(u',');
                card.properties << p;
            }
            break;
        }
        case Role::SlotType:
            slotTypes[r.property] = value;
            break;
        case Role::SlotValue:
            // front() is the property name that roleOf() put in types; every SlotValue role
            // carries exactly one.
            slotProperty[r.property] = r.types.front();
            slotValues << std::pair{r.property, value};
            break;
        case Role::SlotNote:
            formatted[r.property] = value;
            break;
        }
    }
    // A birthday needs both month and day. Month 3 and day 7 give "--0307" without a year, or
    // "1980-03-07" with year 1980.
    if (!birth[1].isEmpty() && !birth[2].isEmpty()) {
        const auto two = [](const QString& s) { return s.rightJustified(2, u'0'); };
        const QString date = birth[0].isEmpty()
                                 ? QStringLiteral("--") + two(birth[1]) + two(birth[2])
                                 : birth[0] + u'-' + two(birth[1]) + u'-' + two(birth[2]);
        card.properties << CardProperty::make(QStringLiteral("BDAY"), {}, date);
    }
    if (hasName) card.properties << CardProperty::makeStructured(QStringLiteral("N"), {}, name);
    if (hasOrg) card.properties << CardProperty::makeStructured(QStringLiteral("ORG"), {}, org);
    // Fixed address columns carry their own side as types. Google slot addresses take their types
    // from the slot's label, such as "Home" giving home.
    for (auto it = addresses.begin(); it != addresses.end(); ++it) {
        QStringList types = addressTypes.value(it.key());
        if (types.isEmpty()) types = typesOfLabel(slotTypes.value(it.key()));
        card.properties << CardProperty::makeStructured(QStringLiteral("ADR"), types, *it);
    }
    // The formatted form is a note only when no part column of that slot was filled.
    for (auto it = formatted.begin(); it != formatted.end(); ++it)
        if (!addresses.contains(it.key())) card.notes << QStringLiteral("Address: ") + *it;
    for (const auto& [key, value] : slotValues) {
        const QString property = slotProperty.value(key);
        const QString label = slotTypes.value(key);
        // Only phone, e-mail and web slots become properties. Other kinds (relation, event, im,
        // custom field, ...) become notes, labelled by the slot's label or else by its kind.
        const bool hasField = property == u"TEL" || property == u"EMAIL" || property == u"URL";
        for (const QString& v : value.split(QStringLiteral(" ::: "), Qt::SkipEmptyParts)) {
            if (hasField) {
                card.properties << CardProperty::make(property, typesOfLabel(label), v.trimmed());
            } else {
                // The kind is the slot key without its number: "custom field 2" gives "Custom
                // field", and "im 1" gives "IM".
                const QString kind =
                    capitalised(key.section(u' ', 0, 0) == u"im" ? QStringLiteral("IM")
                                                                 : key.section(u' ', 0, -2));
                card.notes << (label.isEmpty() ? kind : label) + QStringLiteral(": ") + v.trimmed();
            }
        }
    }
    return card;
}

} // namespace adrelo
