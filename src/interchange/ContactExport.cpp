/*
 * Writes a contact book out as vCard 3.0, vCard 4.0 or CSV, either into one byte array or streamed
 * into an atomic file. writeDocument is the single path for both: it first builds GroupKinds from
 * the contacts and the book's groups, then emits one card or CSV row per contact, then one entry
 * per group that no contact names. CardWriter builds a single card: its constructor writes BEGIN,
 * VERSION and UID, and finish writes every other property in a fixed order and closes the card.
 * Phones pass through phoneText, which picks a form that import turns back into the same stored
 * number and code box. Data that vCard has no property for travels under X-ADRELO- extension
 * names.
 */
#include "ContactExport.h"

#include "CallingCodes.h"
#include "CsvCell.h"
#include "DateText.h"
#include "RawCard.h"
#include "contacts/PhoneNumberService.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/DateValue.h"
#include "store/TableCursor.h"

#include <QHash>
#include <QSet>

#include <QUuid>
#include <algorithm>

namespace adrelo {

namespace {

using F = Field;

// Ids become UIDs in a namespace of our own, so the same contact always
// exports with the same UID.
const QUuid kUidNamespace(QStringLiteral("{6f1d7a52-3c0b-4e8e-9a51-2d0c7b3e5a10}"));

// Keeps a reference to the contact's record, so the StoredContact must outlive the writer; m_out
// collects the folded lines, each ending in CR LF.
class CardWriter {
public:
    CardWriter(const StoredContact& contact, bool v4, const QString& groupKind)
        : m_c(contact.record), m_v4(v4), m_groupKind(groupKind) {
        m_out.reserve(1024);
        line("BEGIN", {}, QStringLiteral("VCARD"));
        line("VERSION", {}, v4 ? QStringLiteral("4.0") : QStringLiteral("3.0"));
        // The UID is a version-5 UUID of the decimal id. Id 42, for example, always hashes "42" in
        // kUidNamespace, so re-exports of a contact share its UID.
        line("UID", {},
             QStringLiteral("urn:uuid:") +
                 QUuid::createUuidV5(kUidNamespace, QString::number(contact.id))
                     .toString(QUuid::WithoutBraces));
    }

    QByteArray finish() {
        names();
        work();
        for (const char* property : {"TEL", "EMAIL", "URL"})
            fieldsWritten(property);
        addresses();
        dates();
        photo();
        // The NOTE gets X-ADRELO-LINE-END=CRLF only when lineEndParam finds that every line end in
        // the notes is CR LF.
        if (!m_c[F::Notes].isEmpty()) text("NOTE", lineEndParam(m_c[F::Notes]), m_c[F::Notes]);
        if (!m_c[F::CategorieName].isEmpty()) text("CATEGORIES", {}, m_c[F::CategorieName]);
        // Fields vCard has no property for, under names of our own.
        for (F f : {F::PersonalPhoneCode, F::BusinessPhoneCode, F::BusinessExt})
            if (!m_c[f].isEmpty() || emptyCodeBoxMatters(f))
                text(("X-ADRELO-" + ContactFields::column(f).toUpper()).toLatin1(), {}, m_c[f]);
        // The single-card vcard() passes an empty kind, so such cards carry no group kind.
        if (!m_groupKind.isEmpty()) text("X-ADRELO-GROUP-KIND", {}, m_groupKind);
        line("END", {}, QStringLiteral("VCARD"));
        return m_out;
    }

private:
    // Import fills an empty code box from a number that carries a code of
    // its own; an empty box under numbers is written, so that it stays empty.
    bool emptyCodeBoxMatters(F f) const {
        // Only calling-code boxes qualify, and only when a phone on the same side (personal or
        // business) holds something other than blanks.
        if (ContactFields::info(f).kind != FieldKind::CallingCode) return false;
        const QList<F> phones = ContactFields::phones(ContactFields::info(f).side);
        return std::any_of(phones.begin(), phones.end(),
                           [&](F phone) { return !m_c[phone].trimmed().isEmpty(); });
    }

    // Joins the types with commas, upper-casing them for 3.0. For example, {"home"} gives
    // "TYPE=HOME" in 3.0 and "TYPE=home" in 4.0.
    QByteArray typeParam(const QList<QByteArray>& types) const {
        QByteArray t;
        for (const QByteArray& type : types) {
            if (!t.isEmpty()) t += ',';
            t += m_v4 ? type : type.toUpper();
        }
        return "TYPE=" + t;
    }

    // vCard has one line break; notes whose every line end is CR LF say so.
    static QList<QByteArray> lineEndParam(const QString& notes) {
        const qsizetype crlf = notes.count(QLatin1String("\r\n"));
        // "a\r\nb\r\nc" has 2 CR LF, 2 LF and 2 CR, so it gets the parameter; "a\r\nb\nc" has 1 CR
        // LF but 2 LF, so it doesn't; text with no CR LF never does.
        if (crlf == 0 || notes.count(u'\n') != crlf || notes.count(u'\r') != crlf) return {};
        return {"X-ADRELO-LINE-END=CRLF"};
    }

    // `escaped` must already be escaped. The parameters are joined with ';', and the whole line is
    // folded after UTF-8 encoding.
    void line(const QByteArray& name, const QList<QByteArray>& params, const QString& escaped) {
        QByteArray l = name;
        for (const QByteArray& p : params)
            l += ';' + p;
        l += ':';
        l += escaped.toUtf8();
        m_out += ContactExport::fold(l);
        m_out += "\r\n";
    }

    void text(const QByteArray& name, const QList<QByteArray>& params, const QString& value) {
        line(name, params, CardProperty::escape(value));
    }

    // Escapes each component on its own before joining, so a ';' inside a component does not split
    // it.
    void structured(const QByteArray& name, const QList<QByteArray>& params,
                    const QStringList& parts) {
        QStringList escaped;
        for (const QString& p : parts)
            escaped << CardProperty::escape(p);
        line(name, params, escaped.join(u';'));
    }

    void names() {
        const QString first = m_c[F::Firstname], last = m_c[F::Lastname];
        // FN tries "first last" trimmed, then the company, then the first non-empty of the two
        // personal emails and the business email; it is written even if all of them are empty.
        QString fn = (first + u' ' + last).trimmed();
        if (fn.isEmpty()) fn = m_c[F::BusinessCompany];
        for (F f : {F::PersonalEmail1, F::PersonalEmail2, F::BusinessEmail})
            if (fn.isEmpty()) fn = m_c[f];
        text("FN", {}, fn);
        // N components are family; given; additional; prefixes; suffixes, and the last three stay
        // empty.
        structured("N", {}, {last, first, QString(), QString(), QString()});
    }

    void work() {
        if (!m_c[F::BusinessCompany].isEmpty() || !m_c[F::BusinessDepartment].isEmpty())
            structured("ORG", {}, {m_c[F::BusinessCompany], m_c[F::BusinessDepartment]});
        if (!m_c[F::BusinessTitle].isEmpty()) text("TITLE", {}, m_c[F::BusinessTitle]);
    }

    // The fields the field table writes as `property`, in table order. A
    // field written while an earlier one of the same property and types is
    // empty says which it is, so that import puts it back in its own place.
    void fieldsWritten(const char* property) {
        // Collects every spec of this property, empty ones included, so that a later field can see
        // that an earlier sibling is empty.
        QList<const FieldSpec*> written;
        for (const FieldSpec& info : ContactFields::all()) {
            if (!info.vcardProperty || qstrcmp(info.vcardProperty, property) != 0) continue;
            written << &info;
            const QString& value = m_c[info.field];
            if (value.isEmpty()) continue;
            QList<QByteArray> params{typeParam(QByteArray(info.vcardTypes).split(','))};
            // When two fields share types and the first is empty while the second has a value, the
            // second gets X-ADRELO-FIELD=<its column>. Without it, import would put the value into
            // the first field.
            for (const FieldSpec* earlier : written)
                if (earlier != &info && qstrcmp(earlier->vcardTypes, info.vcardTypes) == 0 &&
                    m_c[earlier->field].isEmpty()) {
                    params << "X-ADRELO-FIELD=" + ContactFields::column(info.field).toLatin1();
                    break;
                }
            if (info.kind != FieldKind::Phone) {
                text(property, params, value);
                continue;
            }
            const QString number = ContactExport::phoneText(m_c, info.field, m_v4);
            // phoneText returns a tel: URI only with uri true, that is for 4.0; VALUE=uri then
            // goes in front of TYPE.
            if (number.startsWith(QLatin1String("tel:"))) params.prepend("VALUE=uri");
            text(property, params, number);
        }
    }

    // Relies on the six address fields lying in a row in Field order from `first`. k=1 is read
    // before k=0, so the second field fills the extended-address slot and the first fills street;
    // +2 to +5 give locality, region, code and country. parts starts with an empty PO box.
    void address(F first, const char* type) {
        QStringList parts{QString()};
        bool any = false;
        // ADR: PO box; extended address; street; locality; region; code; country
        for (int k : {1, 0, 2, 3, 4, 5}) {
            parts << m_c[F(int(first) + k)];
            any = any || !parts.back().isEmpty();
        }
        // No ADR is written when all six fields are empty.
        if (any) structured("ADR", {typeParam({type})}, parts);
    }

    void addresses() {
        address(F::PersonalAddress1, "home");
        address(F::BusinessAddress1, "work");
    }

    void dates() {
        if (!m_c.birthday) return;
        QList<QByteArray> params;
        // 3.0 has no spelling for a date without a year, so month-day birthdays carry
        // X-APPLE-OMIT-YEAR with DateText::kOmittedYear.
        if (!m_v4 && DateValue::isMonthDay(*m_c.birthday))
            params << "X-APPLE-OMIT-YEAR=" + QByteArray::number(DateText::kOmittedYear);
        line("BDAY", params, DateText::vcardDate(*m_c.birthday, m_v4));
        // The editor may store a time of day with the birthday; keep it.
        if (DateText::hasTimeOfDay(*m_c.birthday))
            line("X-ADRELO-BIRTHDAY", {}, DateText::isoText(*m_c.birthday));
    }

    // 4.0 carries the photo as a data URI, 3.0 as base64 with its type.
    void photo() {
        if (m_c.photo.isNull()) return;
        const QString mime = PhotoDecoder::mimeType(m_c.photo.type);
        // A photo whose type has no known MIME type is left out with no trace.
        if (mime.isEmpty()) return;
        const QString data = QString::fromLatin1(m_c.photo.bytes.toBase64());
        if (m_v4)
            line("PHOTO", {}, QStringLiteral("data:") + mime + QStringLiteral(";base64,") + data);
        else
            line("PHOTO", {"ENCODING=b", "TYPE=" + m_c.photo.type.toUpper()}, data);
    }

    const ContactRecord& m_c;
    bool m_v4;
    QString m_groupKind;
    QByteArray m_out;
};

// Quotes a value that holds a comma, quote, CR, LF, semicolon or tab, or that starts or ends with
// white space, and doubles its inner quotes: say "hi" becomes "say ""hi""". An empty value is
// written as nothing.
void csvField(QByteArray& out, const QString& value) {
    const bool quote = value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
                       value.contains(u'\r') || value.contains(u';') || value.contains(u'\t') ||
                       (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!quote) {
        out += value.toUtf8();
        return;
    }
    out += '"';
    out += QString(value).replace(u'"', QLatin1String("\"\"")).toUtf8();
    out += '"';
}

} // namespace

QString ContactExport::fileSuffix(Format format) {
    return format == Format::Csv ? QStringLiteral("csv") : QStringLiteral("vcf");
}

// Lines of at most 75 bytes pass unchanged. Longer ones break before any UTF-8 sequence that would
// cross 75 octets, with the length taken from the lead byte, so a character is never split. The
// inserted space counts as octet 1 of the next line. A 100-byte ASCII line, for example, becomes
// 75 bytes, CR LF and a space, then 25 bytes.
QByteArray ContactExport::fold(const QByteArray& line) {
    if (line.size() <= 75) return line;
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3);
    int width = 0;
    for (qsizetype i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const int len = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
        if (width + len > 75) {
            out += "\r\n ";
            width = 1;
        }
        out += line.mid(i, len);
        width += len;
        i += len;
    }
    return out;
}

QByteArray ContactExport::vcard(const StoredContact& contact, Format format) {
    return CardWriter(contact, format == Format::VCard40, {}).finish();
}

// One column per text field in Field order, with Birthday right after Notes and GroupKind last.
// csvRow must keep the same order.
QByteArray ContactExport::csvHeader() {
    QByteArray out;
    for (int i = 0; i < kTextFieldCount; ++i) {
        if (i) out += ',';
        out += ContactFields::column(Field(i)).toLatin1();
        if (Field(i) == Field::Notes) out += ",Birthday";
    }
    return out + ",GroupKind\r\n";
}

QString ContactExport::phoneText(const ContactRecord& record, Field phone, bool uri) {
    const QString& number = record[phone];
    const QString& code = record[ContactFields::callingCode(ContactFields::info(phone).side)];
    // A blank number, or a side with an empty code box, goes out exactly as stored.
    if (number.trimmed().isEmpty() || code.isEmpty()) return number;
    // The international form where reading it back gives the stored text,
    // which only a number of digits alone can be.
    const bool digitsAlone =
        std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    QString whole =
        digitsAlone ? PhoneNumberService::internationalForm(code, number, uri) : QString();
    if (!whole.isEmpty()) {
        const auto back = PhoneNumberService::splitOwnCountry(uri ? whole.mid(4) : whole, code);
        // The international form is kept only when parsing it back is canonical and gives the same
        // code box and the same national digits.
        if (back && back->canonical && back->codeEntry == code && back->nationalDigits == number)
            return whole;
    }
    // Otherwise the code in front of the number as stored, which import
    // takes off again.
    const QString digits = CallingCodes::codeOf(code);
    // A code box whose digits codeOf can't find leaves the number as stored.
    if (digits.isEmpty()) return number;
    if (number.trimmed().startsWith(u'+')) {
        // Import takes the box's own code off such a number; the code
        // written once more in front, two blanks after it, keeps it on.
        const auto split = CallingCodes::split(number, digits);
        const auto canonical = PhoneNumberService::splitOwnCountry(number, code);
        const bool cut = (split && split->code == digits) ||
                         (canonical && canonical->canonical && canonical->codeEntry == code);
        // With code digits 49, a stored "+49 30 1234" that import would strip goes out as "+49
        // +49 30 1234", so the inner "+49" survives import.
        return cut ? u'+' + digits + QStringLiteral("  ") + number : number;
    }
    // Import drops what separates a code from the number; a number that
    // begins with such a character goes out without the code.
    if (CallingCodes::isSeparator(number.front())) return number;
    QString written = u'+' + digits + u' ' + number;
    // Only a written form that libphonenumber might read as canonical needs the check below; any
    // other form keeps a single blank.
    if (!PhoneNumberService::mayBeCanonical(written)) return written;
    // Spelt as libphonenumber spells another stored form ("1998119" where
    // the country writes "01998119"), a second blank keeps it apart.
    const auto back = PhoneNumberService::splitOwnCountry(written, code);
    if (back && back->canonical && back->codeEntry == code)
        return u'+' + digits + QStringLiteral("  ") + number;
    return written;
}

// Each cell goes through CsvCell::neutralised, with the phone flag passed on, and is then quoted
// as needed. Birthday follows Notes as ISO text and is empty when there is none; the group kind
// ends the row.
QByteArray ContactExport::csvRow(const ContactRecord& record, const QString& groupKind) {
    QByteArray out;
    for (int i = 0; i < kTextFieldCount; ++i) {
        if (i) out += ',';
        const bool phone = ContactFields::info(Field(i)).kind == FieldKind::Phone;
        csvField(out,
                 CsvCell::neutralised(
                     phone ? phoneText(record, Field(i), false) : record.text[size_t(i)], phone));
        if (Field(i) == Field::Notes) {
            out += ',';
            if (record.birthday) out += DateText::isoText(*record.birthday).toLatin1();
        }
    }
    return out + ',' + groupKind.toLatin1() + "\r\n";
}

namespace {

// The document piece by piece, so a large book is never held twice.
// "business" or "personal" on a contact of a group; "personal group" or
// "business group" on a group that goes without contacts.
struct GroupKinds {
    // Case-folded keys, so "Work" and "work" are one group. With duplicate names, the later
    // group's kind wins.
    QHash<QString, bool> business; // folded name -> kind
    QList<ExportGroup> empty;

    // A contact with no category adds "" to `used`. A group counts as empty only when no contact
    // names it, in any letter case.
    GroupKinds(const QList<StoredContact>& contacts, const QList<ExportGroup>& groups) {
        QSet<QString> used;
        for (const StoredContact& c : contacts)
            used.insert(c.record[F::CategorieName].toCaseFolded());
        for (const ExportGroup& g : groups) {
            business.insert(g.name.toCaseFolded(), g.business);
            if (!used.contains(g.name.toCaseFolded())) empty << g;
        }
    }
    // Returns an empty kind when the category names no known group, including when the category is
    // empty.
    QString of(const ContactRecord& r) const {
        const auto it = business.constFind(r[F::CategorieName].toCaseFolded());
        if (it == business.constEnd()) return {};
        return *it ? QStringLiteral("business") : QStringLiteral("personal");
    }
    static QString ofEmpty(const ExportGroup& g) {
        return g.business ? QStringLiteral("business group") : QStringLiteral("personal group");
    }
};

// Hands each piece to `write` once, in order. For CSV that is the BOM and header, the contact rows
// and the empty-group rows; otherwise it is the contact cards and then the group cards.
template <typename Write>
void writeDocument(const QList<StoredContact>& contacts, ContactExport::Format format,
                   const QList<ExportGroup>& groups, Write&& write) {
    const GroupKinds kinds(contacts, groups);
    if (format == ContactExport::Format::Csv) {
        write("\xEF\xBB\xBF" + ContactExport::csvHeader()); // lets spreadsheets see UTF-8
        for (const StoredContact& c : contacts)
            write(ContactExport::csvRow(c.record, kinds.of(c.record)));
        for (const ExportGroup& g : kinds.empty) {
            // An empty group's row is a record whose only field is the category name.
            ContactRecord r;
            r[F::CategorieName] = g.name;
            write(ContactExport::csvRow(r, GroupKinds::ofEmpty(g)));
        }
        return;
    }
    const bool v4 = format == ContactExport::Format::VCard40;
    for (const StoredContact& c : contacts)
        write(CardWriter(c, v4, kinds.of(c.record)).finish());
    for (const ExportGroup& g : kinds.empty) {
        QByteArray card = "BEGIN:VCARD\r\nVERSION:" + QByteArray(v4 ? "4.0" : "3.0") + "\r\n";
        // KIND:group exists only in 4.0; on 3.0 the X-ADRELO-GROUP-KIND line alone marks the
        // group.
        if (v4) card += "KIND:group\r\n";
        const QByteArray name = CardProperty::escape(g.name).toUtf8();
        // FN and CATEGORIES carry the same escaped name, each folded on its own.
        card += ContactExport::fold("FN:" + name) + "\r\n";
        card += ContactExport::fold("CATEGORIES:" + name) + "\r\n";
        card += "X-ADRELO-GROUP-KIND:" + GroupKinds::ofEmpty(g).toLatin1() + "\r\nEND:VCARD\r\n";
        write(card);
    }
}

} // namespace

QByteArray ContactExport::document(const QList<StoredContact>& contacts, Format format,
                                   const QList<ExportGroup>& groups) {
    QByteArray out;
    writeDocument(contacts, format, groups, [&](const QByteArray& piece) { out += piece; });
    return out;
}

void ContactExport::writeFile(const QString& path, const QList<StoredContact>& contacts,
                              Format format, const QList<ExportGroup>& groups) {
    // Writes through AtomicFile, and commit runs only after every piece was written in full. Any
    // failure throws a FileError that names the path and file.why().
    AtomicFile file(path);
    const auto fail = [&] {
        return FileError(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.why()));
    };
    if (!file.open(QIODevice::WriteOnly)) throw fail();
    bool ok = true;
    writeDocument(contacts, format, groups,
                  [&](const QByteArray& piece) { ok = ok && file.write(piece) == piece.size(); });
    if (!ok || !file.commit()) throw fail();
}

QList<ExportGroup> ContactExport::groupsOf(Database& db) {
    QList<ExportGroup> groups;
    const QString table = QStringLiteral("_categories");
    // A book with no _categories table yields no groups. In that table, a non-zero Business value
    // marks a business group, and rows keep the cursor's order.
    if (!db.tableExists(table)) return groups;
    TableCursor c(db);
    c.setTableName(table);
    c.open();
    const int name = c.fieldIndex(QStringLiteral("Name"));
    const int business = c.fieldIndex(QStringLiteral("Business"));
    for (int row = 0; row < c.recordCount(); ++row)
        groups << ExportGroup{c.rowText(row, name), c.rowValue(row, business).toInt() != 0};
    return groups;
}

} // namespace adrelo
