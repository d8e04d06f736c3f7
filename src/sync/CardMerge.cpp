/*
 * Merges the contact's local edits into the server's vCard text. CardLines splits a card into
 * logical lines and maps each property the reader returns to the line it came from. Merger goes
 * through the field groups; wherever `base` and `local` differ, it finds the server property,
 * marks its line as touched and records replacement lines cut from our own export of just those
 * fields. A change with no server property becomes an added line. assemble copies untouched lines
 * byte for byte, puts replacements in place of touched lines and places added lines before
 * END:VCARD, while fresh exports the whole contact under a kept UID.
 */
#include "CardMerge.h"

#include "interchange/ContactExport.h"
#include "interchange/VCardReader.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>

namespace adrelo {

namespace {

using F = Field;

// The card's content lines, each with the physical lines it was folded into,
// and what the reader made of them.
struct CardLines {
    // Each entry keeps its folding and line ends, so an untouched line goes back exactly as it was
    // received.
    QList<QByteArray> lines; // logical lines, still folded, with their line ends
    QList<CardProperty> properties;
    // Runs parallel to `properties`: lineOf[i] is the index in `lines` of properties[i].
    QList<int> lineOf; // the logical line of each property
    QString version;

    explicit CardLines(const QByteArray& card) {
        QList<int> logicalOfPhysical;
        int physical = 0;
        // Each pass takes one physical line with its '\n'; a last line without a newline runs to
        // the end of the card.
        for (qsizetype at = 0; at < card.size(); ++physical) {
            qsizetype end = card.indexOf('\n', at);
            end = end < 0 ? card.size() : end + 1;
            const QByteArray piece = card.mid(at, end - at);
            // A line that starts with a space or tab continues the previous logical line. For
            // "NOTE:ab\r\n cd\r\n", logicalOfPhysical is [0, 0]. Such a line at the very start has
            // nothing to continue, so it opens its own line.
            const bool continues =
                (piece.startsWith(' ') || piece.startsWith('\t')) && !lines.isEmpty();
            if (continues)
                lines.back() += piece;
            else
                lines << piece;
            logicalOfPhysical << int(lines.size()) - 1;
            at = end;
        }
        VCardReader::read(QString::fromUtf8(card), QString(), [&](RawCard&& raw) {
            for (CardProperty& p : raw.properties) {
                // The reader's line numbers are taken as 1-based physical lines. A property
                // outside the card's lines is dropped, which keeps `properties` and `lineOf` the
                // same length.
                const int physicalLine = p.line - 1;
                if (physicalLine < 0 || physicalLine >= logicalOfPhysical.size()) continue;
                lineOf << logicalOfPhysical[physicalLine];
                // Remembered so that replacement lines come from an export in the card's own
                // version.
                if (p.name == u"VERSION") version = p.text();
                properties << std::move(p);
            }
        });
    }
};

// Keeps digits only and strips leading zeros: "0030 12-34" gives "00301234", then "301234".
QString digits(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isDigit()) out += c;
    while (out.startsWith(u'0'))
        out.remove(0, 1);
    return out;
}

// Phones match when the server's digits end with ours, so "030 1234" (digits "301234") matches
// "+49 30 1234" ("49301234"). An empty digit string never matches. Other values compare as text,
// ignoring case.
bool sameValue(const CardProperty& p, const QString& value, bool phone) {
    if (!phone) return p.text().compare(value, Qt::CaseInsensitive) == 0;
    const QString theirs = digits(p.text()), ours = digits(value);
    return !ours.isEmpty() && theirs.endsWith(ours);
}

class Merger {
public:
    // One replacement slot and one touched flag per logical line of the server card.
    Merger(const QByteArray& card, const ContactRecord& base, const ContactRecord& local)
        : m_card(card), m_base(base), m_local(local),
          m_v4(m_card.version.startsWith(QLatin1String("4"))) {
        m_replacement.resize(m_card.lines.size());
        m_touched.resize(m_card.lines.size());
    }

    // Each step claims the server properties it changes. find skips lines already claimed, so two
    // fields never replace the same property, and the order of the steps decides which field gets
    // which property.
    QByteArray run() {
        names();
        single({F::BusinessCompany, F::BusinessDepartment}, "ORG");
        single({F::BusinessTitle}, "TITLE");
        // Properties that may repeat: each field is one of them, found by its old value.
        for (const FieldSpec& info : ContactFields::all())
            if (info.vcardProperty &&
                (info.kind == FieldKind::Phone || info.kind == FieldKind::Email ||
                 info.kind == FieldKind::Web))
                valueField(info);
        address(F::PersonalAddress1, u"home");
        address(F::BusinessAddress1, u"work");
        birthday();
        photo();
        notes();
        group();
        // These three fields travel in X-ADRELO- properties named after their column, in upper
        // case.
        for (F f : {F::PersonalPhoneCode, F::BusinessPhoneCode, F::BusinessExt})
            single({f}, ("X-ADRELO-" + ContactFields::column(f).toUpper()).toLatin1());
        return assemble();
    }

private:
    bool changed(F f) const { return m_base[f] != m_local[f]; }
    bool anyChanged(const QList<F>& fields) const {
        for (F f : fields)
            if (changed(f)) return true;
        return false;
    }

    // Our export of the local contact with only these fields, as lines of
    // the named property.
    QList<QByteArray> ours(const QList<F>& fields, QByteArrayView property,
                           bool withBirthday = false) const {
        // Both calling codes are copied every time, so a phone field exports with the local code.
        // valueField sends a phone again when only its code changed.
        ContactRecord only;
        for (F f : fields)
            only[f] = m_local[f];
        for (F code : {F::PersonalPhoneCode, F::BusinessPhoneCode})
            only[code] = m_local[code];
        if (withBirthday) only.birthday = m_local.birthday;
        const QByteArray card =
            ContactExport::vcard(StoredContact{0, only}, m_v4 ? ContactExport::Format::VCard40
                                                              : ContactExport::Format::VCard30);
        // Parsed with the same CardLines, so every line returned is a whole logical line, folded
        // and with its line end.
        const CardLines lines(card);
        QList<QByteArray> out;
        for (int i = 0; i < lines.properties.size(); ++i)
            if (lines.properties[i].name == QLatin1String(property))
                out << lines.lines[lines.lineOf[i]];
        return out;
    }

    // The first property not yet replaced that passes `match`, or -1.
    int find(QStringView name, const std::function<bool(const CardProperty&)>& match = {}) const {
        // An empty `match` accepts any property with the name.
        for (int i = 0; i < m_card.properties.size(); ++i) {
            const CardProperty& p = m_card.properties[i];
            if (p.name == name && !m_touched[m_card.lineOf[i]] && (!match || match(p))) return i;
        }
        return -1;
    }

    void replace(int property, const QList<QByteArray>& lines) {
        // -1 means there is no server property to replace: the lines are added before END:VCARD.
        // An empty list given for an existing property deletes its line.
        if (property < 0) {
            m_added << lines;
            return;
        }
        const int line = m_card.lineOf[property];
        m_touched[line] = true;
        m_replacement[line] = lines;
    }

    void single(const QList<F>& fields, QByteArrayView property) {
        // Meant for properties that appear once: it takes the first unclaimed property of that
        // name.
        if (!anyChanged(fields)) return;
        replace(find(QString::fromLatin1(property)), ours(fields, property));
    }

    void names() {
        if (!anyChanged({F::Firstname, F::Lastname})) return;
        // FN is rebuilt by our export from the first name, the last name and the company.
        replace(find(u"FN"), ours({F::Firstname, F::Lastname, F::BusinessCompany}, "FN"));
        const int n = find(u"N");
        // N is rebuilt from the server's components, padded to the five vCard parts, so a prefix
        // and suffix the server has (parts 3 and 4) are kept.
        QStringList parts = n >= 0 ? m_card.properties[n].components() : QStringList();
        while (parts.size() < 5)
            parts << QString();
        // The mapper joins given and additional names into the first name.
        if (changed(F::Lastname)) parts[0] = m_local[F::Lastname];
        if (changed(F::Firstname)) {
            parts[1] = m_local[F::Firstname];
            // The additional name is cleared because the new first name stands for both. For
            // example, "Doe;John;Paul;Dr.;" with the first name changed to "Jon" becomes
            // "Doe;Jon;;Dr.;".
            parts[2].clear();
        }
        QStringList escaped;
        for (const QString& p : parts)
            escaped << CardProperty::escape(p);
        // With n == -1 this adds an N line.
        replace(n, {ContactExport::fold(("N:" + escaped.join(u';')).toUtf8()) + "\r\n"});
    }

    void valueField(const FieldSpec& info) {
        const F f = info.field;
        const bool phone = info.kind == FieldKind::Phone;
        const F code = ContactFields::callingCode(info.side);
        // A phone is sent again when only its side's calling code changed.
        if (!changed(f) && !(phone && changed(code))) return;
        const QString property = QString::fromLatin1(info.vcardProperty);
        const QString old = m_base[f];
        // The old value locates the server property. An empty old value means the field is new, so
        // its line is added.
        const int at = old.isEmpty() ? -1 : find(property, [&](const CardProperty& p) {
            return sameValue(p, old, phone);
        });
        // An empty local value deletes the server property that held the old value.
        replace(at, m_local[f].isEmpty() ? QList<QByteArray>{} : ours({f}, info.vcardProperty));
    }

    void address(F first, QStringView type) {
        QList<F> fields;
        // Takes the six fields that follow `first` in Field's order.
        for (int k = 0; k < 6; ++k)
            fields << F(int(first) + k);
        if (!anyChanged(fields)) return;
        int at = find(u"ADR", [&](const CardProperty& p) { return p.hasType(type); });
        // With no ADR typed "home", the first ADR not typed "work" is taken as home.
        if (at < 0 && type == u"home")
            at = find(u"ADR", [](const CardProperty& p) { return !p.hasType(u"work"); });
        replace(at, ours(fields, "ADR"));
    }

    // A photo changed here goes out whole, in place of the server's. The
    // reader keeps photos out of the properties: they are found by name.
    static int photoLine(const CardLines& card, const QList<bool>& touched = {}) {
        // Matches the name before ':' and before any ';' parameters, after dropping a "group."
        // prefix and ignoring case: "item1.PHOTO;ENCODING=b:…" gives "PHOTO".
        for (int i = 0; i < card.lines.size(); ++i) {
            QByteArray name = card.lines[i].left(card.lines[i].indexOf(':'));
            name = name.left(name.indexOf(';') < 0 ? name.size() : name.indexOf(';'));
            name = name.mid(name.lastIndexOf('.') + 1).trimmed().toUpper();
            if (name == "PHOTO" && (touched.isEmpty() || !touched[i])) return i;
        }
        return -1;
    }

    void photo() {
        if (m_base.photo == m_local.photo) return;
        ContactRecord only;
        only.photo = m_local.photo;
        const CardLines ours(
            ContactExport::vcard(StoredContact{0, only}, m_v4 ? ContactExport::Format::VCard40
                                                              : ContactExport::Format::VCard30));
        const int at = photoLine(ours);
        // If our export has no PHOTO line (the photo was removed), `lines` is empty and the
        // server's photo line is deleted.
        const QList<QByteArray> lines =
            at >= 0 ? QList<QByteArray>{ours.lines[at]} : QList<QByteArray>{};
        const int theirs = photoLine(m_card, m_touched);
        if (theirs < 0) {
            m_added << lines;
            return;
        }
        m_touched[theirs] = true;
        m_replacement[theirs] = lines;
    }

    void birthday() {
        if (m_base.birthday == m_local.birthday) return;
        // BDAY and X-ADRELO-BIRTHDAY are each replaced from an export that holds only the
        // birthday. Each is added when the server lacks it, and deleted when our export has none.
        replace(find(u"BDAY"), ours({}, "BDAY", true));
        replace(find(u"X-ADRELO-BIRTHDAY"), ours({}, "X-ADRELO-BIRTHDAY", true));
    }

    // The mapper adds lines to Notes for what has no field; those stay in
    // their own properties on the server and must not come back as a note.
    void notes() {
        if (!changed(F::Notes)) return;
        const int at = find(u"NOTE");
        const QString serverNote = at >= 0 ? m_card.properties[at].text() : QString();
        // `added` holds the base note's lines that the server's NOTE lacks. For example, a base
        // "hi\nX: y" with a server note "hi" gives ["X: y"]. A local "hi!\nX: y" then keeps only
        // "hi!".
        QStringList added = m_base[F::Notes].split(u'\n');
        for (const QString& line : serverNote.split(u'\n'))
            added.removeOne(line);
        QStringList kept;
        for (const QString& line : m_local[F::Notes].split(u'\n'))
            if (!added.removeOne(line)) kept << line;
        const QString note = kept.join(u'\n');
        replace(at, note.isEmpty()
                        ? QList<QByteArray>{}
                        : QList<QByteArray>{
                              ContactExport::fold(("NOTE:" + CardProperty::escape(note)).toUtf8()) +
                              "\r\n"});
    }

    // Only the category that was the group is replaced: the card's other
    // categories (and labels such as "myContacts") stay where they are.
    void group() {
        if (!changed(F::CategorieName)) return;
        const QString& was = m_base[F::CategorieName];
        const QString& now = m_local[F::CategorieName];
        const auto named = [](const QString& name) {
            return [name](const QString& v) { return v.compare(name, Qt::CaseInsensitive) == 0; };
        };
        // The property holding the old group is preferred; otherwise the first unclaimed
        // CATEGORIES is taken, and with none the list starts empty and is added.
        int at = was.isEmpty() ? -1 : find(u"CATEGORIES", [&](const CardProperty& p) {
            const QStringList v = p.listValues();
            return std::any_of(v.begin(), v.end(), named(was));
        });
        if (at < 0) at = find(u"CATEGORIES");
        QStringList values = at >= 0 ? m_card.properties[at].listValues() : QStringList();
        const auto old = std::find_if(values.begin(), values.end(), named(was));
        // The new group takes the old one's place. Server "Family,friends,myContacts" with
        // "Friends" changed to "Work" gives "Family,Work,myContacts".
        const qsizetype place = old == values.end() ? 0 : old - values.begin();
        if (!was.isEmpty()) values.removeIf(named(was));
        // A new group that is already listed, in any case, is not added a second time.
        if (!now.isEmpty() && std::none_of(values.begin(), values.end(), named(now)))
            values.insert(std::min(place, values.size()), now);
        QStringList escaped;
        for (const QString& v : values)
            escaped << CardProperty::escape(v);
        // An empty list deletes the CATEGORIES line.
        replace(at, values.isEmpty()
                        ? QList<QByteArray>{}
                        : QList<QByteArray>{
                              ContactExport::fold(("CATEGORIES:" + escaped.join(u',')).toUtf8()) +
                              "\r\n"});
    }

    QByteArray assemble() const {
        QByteArray out;
        // `end` is the last END:VCARD line. Without one, added lines go at the very end of the
        // card.
        int end = int(m_card.lines.size());
        for (int i = 0; i < m_card.lines.size(); ++i)
            if (m_card.lines[i].trimmed().toUpper() == "END:VCARD") end = i;
        // Runs one step past the last line so that added lines are still placed when `end` equals
        // the line count.
        for (int i = 0; i <= m_card.lines.size(); ++i) {
            if (i == end)
                for (const QByteArray& l : m_added)
                    out += l;
            if (i == m_card.lines.size()) break;
            if (!m_touched[i]) {
                out += m_card.lines[i];
                continue;
            }
            for (const QByteArray& l : m_replacement[i])
                out += l;
        }
        return out;
    }

    CardLines m_card;
    // The two records are referenced, not copied, so they must outlive the Merger; apply keeps it
    // within one expression.
    const ContactRecord& m_base;
    const ContactRecord& m_local;
    bool m_v4;
    QList<QList<QByteArray>> m_replacement;
    QList<bool> m_touched;
    QList<QByteArray> m_added;
};

} // namespace

QByteArray CardMerge::apply(const QByteArray& serverCard, const ContactRecord& base,
                            const ContactRecord& local) {
    return Merger(serverCard, base, local).run();
}

QByteArray CardMerge::fresh(const ContactRecord& local, const QString& uid) {
    // Always exported as vCard 3.0.
    QByteArray card = ContactExport::vcard(StoredContact{0, local}, ContactExport::Format::VCard30);
    // The export's UID follows the row id; a synced card keeps the one it
    // was created with.
    const qsizetype at = card.indexOf("\r\nUID:");
    const qsizetype end = card.indexOf("\r\n", at + 2);
    if (at >= 0 && end > at) card.replace(at + 2, end - at - 2, "UID:" + uid.toUtf8());
    return card;
}

} // namespace adrelo
