// vCard and CSV output, the atomic file write, and the round trip of a
// generated address book through every format.

#include "FileSizeLimit.h"
#include "InterchangeTestSupport.h"

#include "interchange/ContactExport.h"

#include "contacts/PhoneCodeList.h"
#include "store/DateValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <phonenumbers/phonenumberutil.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Undoes vCard folding by removing each CRLF that is followed by a space. For example,
// "NOTE:ab\r\n c" becomes "NOTE:abc".
QByteArray unfold(QByteArray text) {
    return text.replace("\r\n ", "");
}

// Each value exercises an escape or a special case seen in the expected output. The comma in the
// address and group and the semicolon in the company are escaped; the notes hold a newline and a
// backslash. Mars (+999x) is no usable code, so 777 is written as typed. Only PersonalEmail2 is
// set, and a birthday with a time of day is written both as BDAY and as X-ADRELO-BIRTHDAY.
ContactRecord sampleContact() {
    ContactRecord c;
    c[Field::Firstname] = QStringLiteral("Seán");
    c[Field::Lastname] = QStringLiteral("O'Brien");
    c[Field::PersonalPhoneCode] = QStringLiteral("Eire (+353)");
    c[Field::PersonalHomePhone] = QStringLiteral("12345");
    c[Field::PersonalEmail2] = QStringLiteral("sean@example.ie");
    c[Field::PersonalAddress1] = QStringLiteral("1 Main St, Apt 2");
    c[Field::PersonalCity] = QStringLiteral("Dublin");
    c[Field::BusinessPhoneCode] = QStringLiteral("Mars (+999x)");
    c[Field::BusinessPhone2] = QStringLiteral("777");
    c[Field::BusinessExt] = QStringLiteral("12");
    c[Field::BusinessCompany] = QStringLiteral("Pubs; Inns");
    c[Field::Notes] = QStringLiteral("Line one\nback\\slash");
    c[Field::CategorieName] = QStringLiteral("Friends, old");
    c.birthday = DateValue::fromDateTime(QDateTime(QDate(1980, 5, 12), QTime(14, 30)));
    return c;
}

// A book whose every field is filled, with accents, apostrophes, emoji,
// commas, semicolons, backslashes and long multi-line notes.
QList<ContactRecord> generatedBook(int count, const FieldWidths& widths) {
    // A fixed seed makes the book the same on every run, so a failing contact can be reproduced.
    QRandomGenerator rnd(20260611);
    const QStringList names{
        "Seán",       "Zoë",        "José María", "Anne-Laure", "D'Artagnan",
        "Ångström",   "Łukasz",     "Ελένη",      "Мария",      "李小龍",
        "O'Neil; Jr", "Smith, Jr.", "🎉 Party",    "Nguyễn",     "Müller-Lüdenscheidt"};
    const QStringList places{"12, rue de l'Église; bât. B", "Flat 2\\3, 5 King's Road",
                             "Straße 7; Hinterhaus", "🏠 Casa, Via Roma 1"};
    const QStringList groups{"Friends, old", "Work; Paris", "L'équipe 🎉", "Family"};
    // The code-box entries are extended with a bare "Mars", which carries no calling code.
    QStringList codes = PhoneCodeList::entries();
    codes << QStringLiteral("Mars");
    auto pick = [&](const QStringList& from) { return from[int(rnd.bounded(from.size()))]; };
    // Returns n random decimal digits.
    auto digits = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + rnd.bounded(10));
        return s;
    };
    QList<ContactRecord> book;
    for (int i = 0; i < count; ++i) {
        ContactRecord c;
        // Every text field is first filled with a name, a place and the index, cut to the field's
        // width (400 when the width is 0). The result is trimmed, since a cut can end on a space.
        // The fields below then overwrite their own slots.
        for (int f = 0; f < kTextFieldCount; ++f) {
            const int width = widths[size_t(f)] ? widths[size_t(f)] : 400;
            QString v = pick(names) + u' ' + pick(places) + u' ' + QString::number(i);
            c.text[size_t(f)] = v.left(width).trimmed();
        }
        // The index appended to Firstname keeps every contact distinct, which the round trip
        // relies on when it expects no duplicates.
        c[Field::Firstname] = pick(names) + QString::number(i);
        c[Field::Lastname] = pick(names);
        c[Field::PersonalPhoneCode] = pick(codes);
        c[Field::BusinessPhoneCode] = pick(codes);
        for (Field f : {Field::PersonalHomePhone, Field::PersonalMobilePhone, Field::BusinessPhone1,
                        Field::BusinessPhone2, Field::BusinessMobile})
            c[f] = digits(6 + int(rnd.bounded(6)));
        c[Field::BusinessFax] = digits(2) + u' ' + digits(2) + u'-' + digits(4);
        c[Field::BusinessExt] = digits(3);
        c[Field::PersonalZip] = QStringLiteral("SW1A 1AA");
        c[Field::BusinessZip] = digits(5);
        c[Field::PersonalCountry] = QStringLiteral("Côte d'Ivoire");
        c[Field::PersonalEmail1] = QStringLiteral("a.o'neil+%1@example.org").arg(i);
        c[Field::PersonalEmail2] = QStringLiteral("second%1@exämple.org").arg(i);
        c[Field::BusinessEmail] = QStringLiteral("work%1@example.com").arg(i);
        // The semicolon and comma in the address test escaping in both vCard and CSV.
        c[Field::PersonalWebpage] = QStringLiteral("https://example.org/~a;b,c/%1").arg(i);
        c[Field::CategorieName] = pick(groups);
        // The trailing newline and the twelve repeated segments make a long value, so the vCard
        // output must fold it.
        c[Field::Notes] = QStringLiteral("Line 1: %1\nLine 2; y, z \\ back\\slash 😀\n").arg(i) +
                          QString(pick(names) + QStringLiteral(" — ")).repeated(12);
        // Some contacts leave the first of two fields empty.
        if (i % 7 == 0) c[Field::BusinessPhone1].clear();
        if (i % 11 == 0) c[Field::PersonalEmail1].clear();
        const QDate day = QDate(1930, 1, 1).addDays(rnd.bounded(27000));
        // Odd contacts get a date only. Even contacts get a date with a random millisecond within
        // the day, which tests how the fraction survives each format.
        c.birthday = i % 2 ? DateValue::fromDate(day)
                           : DateValue::fromDateTime(QDateTime(
                                 day, QTime::fromMSecsSinceStartOfDay(rnd.bounded(86400000))));
        book << c;
    }
    return book;
}

// Countries of the round trip: their region and their code-box entry.
const QList<QPair<const char*, const char*>> kCountries{
    {"GB", "UK (+44)"},          {"US", "USA (+1)"},          {"CA", "Canada (+1)"},
    {"FR", "France (+33)"},      {"DE", "Germany (+49)"},     {"IT", "Italy (+39)"},
    {"ES", "Spain (+34)"},       {"NL", "Netherlands (+31)"}, {"BE", "Belgium (+32)"},
    {"CH", "Switzerland (+41)"}, {"AT", "Austria (+43)"},     {"SE", "Sweden (+46)"},
    {"NO", "Norway (+47)"},      {"PL", "Poland (+48)"},      {"AU", "Australia (+61)"},
    {"JP", "Japan (+81)"},       {"BR", "Brazil (+55)"},      {"IN", "India (+91)"},
    {"RU", "Russia (+7)"},       {"IE", "Eire (+353)"}};

// A valid number of the region as the editor stores it: the national
// digits, trunk prefix and all; the example number with its last digits
// changed where that keeps it valid.
QString nationalNumber(const std::string& region, bool mobile, QRandomGenerator& rnd) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber example;
    // The example number of the region and type is the starting point. It stays in use if none of
    // the changed numbers below is valid.
    util.GetExampleNumberForType(
        region, mobile ? PhoneNumberUtil::MOBILE : PhoneNumberUtil::FIXED_LINE, &example);
    PhoneNumber number = example;
    // Each attempt replaces the last three digits with a random 000 to 999, up to 20 times. For
    // example, 1234567 becomes 1234000 plus the random number, such as 1234089.
    for (int attempt = 0; attempt < 20; ++attempt) {
        PhoneNumber changed = example;
        changed.set_national_number(example.national_number() / 1000 * 1000 + rnd.bounded(1000));
        if (util.IsValidNumber(changed)) {
            number = changed;
            break;
        }
    }
    std::string national;
    // The number is formatted in national form and only its digits are kept. A trunk prefix stays,
    // while spaces, dashes and parentheses go, so "(201) 555-0123" would become "2015550123".
    util.Format(number, PhoneNumberUtil::NATIONAL, &national);
    QString digits;
    for (const QChar c : QString::fromStdString(national))
        if (c.isDigit()) digits += c;
    return digits;
}

// Contacts whose numbers are valid in one of twenty countries, a country
// per side, in the form the editor stores.
QList<ContactRecord> twentyCountries(int count) {
    QRandomGenerator rnd(20260612);
    QList<ContactRecord> book;
    for (int i = 0; i < count; ++i) {
        ContactRecord c;
        c[Field::Firstname] = QStringLiteral("Caller%1").arg(i);
        c[Field::Lastname] = QStringLiteral("Round");
        c[Field::CategorieName] = QStringLiteral("World");
        for (const FieldSide side : {FieldSide::Personal, FieldSide::Business}) {
            // The personal and business sides each draw their own country.
            const auto& [region, entry] = kCountries[int(rnd.bounded(kCountries.size()))];
            c[ContactFields::callingCode(side)] = QString::fromUtf8(entry);
            for (const Field f : ContactFields::phones(side)) {
                // Some numbers are left empty, the first of two now and then.
                if (rnd.bounded(5) == 0) continue;
                const bool mobile = f == Field::PersonalMobilePhone || f == Field::BusinessMobile;
                c[f] = nationalNumber(region, mobile, rnd);
            }
        }
        // An extension is set only on every third contact that has a BusinessPhone1. The
        // two-argument bounded excludes its upper end, giving 1 to 998.
        if (!c[Field::BusinessPhone1].isEmpty() && i % 3 == 0)
            c[Field::BusinessExt] = QString::number(rnd.bounded(1, 999));
        book << c;
    }
    return book;
}

} // namespace

class ContactExportTest : public QObject {
    Q_OBJECT

private slots:
    // The rows use characters of one, two and three UTF-8 bytes, and four-byte emoji mixed with
    // ASCII. The 75-octet limit therefore falls at different places within a character.
    void foldsAt75Octets_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("ASCII") << QString(200, u'x');
        QTest::newRow("two-byte letters") << QString(100, u'é');
        QTest::newRow("three-byte letters") << QString(90, u'€');
        QTest::newRow("emoji") << QString(QStringLiteral("a😀")).repeated(40);
    }
    void foldsAt75Octets() {
        QFETCH(QString, value);
        const QByteArray line = "NOTE:" + value.toUtf8();
        const QByteArray folded = ContactExport::fold(line);
        // Each physical line is checked with its CR removed: it must be at most 75 octets. Once
        // the leading space of a continuation is removed, it must not start with a UTF-8
        // continuation byte (10xxxxxx), and it must decode and re-encode unchanged. Together these
        // rule out a split character.
        for (const QByteArray& physical : folded.split('\n')) {
            const QByteArray l = physical.endsWith('\r') ? physical.chopped(1) : physical;
            QVERIFY2(l.size() <= 75, l.constData());
            const QByteArray content = l.startsWith(' ') ? l.mid(1) : l;
            QVERIFY((static_cast<unsigned char>(content.front()) & 0xC0) != 0x80);
            QVERIFY(QString::fromUtf8(content).toUtf8() == content); // whole sequences only
        }
        // Unfolding the result must give back the original line byte for byte.
        QCOMPARE(unfold(folded), line);
    }

    void writesVersion_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        // The rows differ in the vCard 4.0 and 3.0 forms. In 4.0, TEL uses VALUE=uri with
        // "tel:+353-12345", types are in lower case, and BDAY is basic (19800512). In 3.0, TEL is
        // "+353 12345", types are in upper case, and BDAY is extended (1980-05-12).
        QTest::newRow("4.0") << int(ContactExport::Format::VCard40)
                             << "BEGIN:VCARD\nVERSION:4.0\nFN:Seán O'Brien\nN:O'Brien;Seán;;;\n"
                                "ORG:Pubs\\; Inns;\nTEL;VALUE=uri;TYPE=home,voice:tel:+353-12345\n"
                                "TEL;TYPE=work,voice;X-ADRELO-FIELD=BusinessPhone2:777\n"
                                "EMAIL;TYPE=home;X-ADRELO-FIELD=PersonalEmail2:sean@example.ie\n"
                                "ADR;TYPE=home:;;1 Main St\\, Apt 2;Dublin;;;\nBDAY:19800512\n"
                                "X-ADRELO-BIRTHDAY:1980-05-12T14:30:00.000\n"
                                "NOTE:Line one\\nback\\\\slash\nCATEGORIES:Friends\\, old\n"
                                "X-ADRELO-PERSONALPHONECODE:Eire (+353)\n"
                                "X-ADRELO-BUSINESSPHONECODE:Mars (+999x)\n"
                                "X-ADRELO-BUSINESSEXT:12\nEND:VCARD\n";
        QTest::newRow("3.0") << int(ContactExport::Format::VCard30)
                             << "BEGIN:VCARD\nVERSION:3.0\nFN:Seán O'Brien\nN:O'Brien;Seán;;;\n"
                                "ORG:Pubs\\; Inns;\nTEL;TYPE=HOME,VOICE:+353 12345\n"
                                "TEL;TYPE=WORK,VOICE;X-ADRELO-FIELD=BusinessPhone2:777\n"
                                "EMAIL;TYPE=HOME;X-ADRELO-FIELD=PersonalEmail2:sean@example.ie\n"
                                "ADR;TYPE=HOME:;;1 Main St\\, Apt 2;Dublin;;;\nBDAY:1980-05-12\n"
                                "X-ADRELO-BIRTHDAY:1980-05-12T14:30:00.000\n"
                                "NOTE:Line one\\nback\\\\slash\nCATEGORIES:Friends\\, old\n"
                                "X-ADRELO-PERSONALPHONECODE:Eire (+353)\n"
                                "X-ADRELO-BUSINESSPHONECODE:Mars (+999x)\n"
                                "X-ADRELO-BUSINESSEXT:12\nEND:VCARD\n";
    }
    void writesVersion() {
        QFETCH(int, format);
        QFETCH(QString, expected);
        const QByteArray card =
            ContactExport::vcard(StoredContact{42, sampleContact()}, ContactExport::Format(format));
        // Every line break must be CRLF, and no line may be empty.
        QVERIFY(!card.contains("\n\n") && card.count('\n') == card.count("\r\n"));
        QList<QByteArray> lines = unfold(card).split('\n');
        // The third line is the UID. It is removed before the comparison because its value is not
        // written in the expected text.
        QVERIFY(lines[2].startsWith("UID:urn:uuid:"));
        const QByteArray uid = lines[2];
        lines.removeAt(2);
        QCOMPARE(QString::fromUtf8(lines.join('\n')).remove(u'\r'), expected);
        // The same id gives the same UID, another id another.
        QVERIFY(
            ContactExport::vcard(StoredContact{42, ContactRecord{}}, ContactExport::Format(format))
                .contains(uid));
        QVERIFY(
            !ContactExport::vcard(StoredContact{43, ContactRecord{}}, ContactExport::Format(format))
                 .contains(uid));
    }

    void writesCsv() {
        const QByteArray doc = ContactExport::document({StoredContact{1, sampleContact()}},
                                                       ContactExport::Format::Csv);
        // The document starts with the UTF-8 byte order mark and then the header of column names.
        QVERIFY(doc.startsWith("\xEF\xBB\xBF"
                               "Firstname,Lastname,PersonalPhoneCode,"));
        QVERIFY(doc.contains(",Notes,Birthday,CategorieName,"));
        // Fields holding a comma, a semicolon or a line break are quoted. The home phone with a
        // known code is written in international form, while 777 under the Mars code is written as
        // typed.
        QVERIFY(doc.contains("Seán,O'Brien,Eire (+353),+353 12345,,,sean@example.ie,,\"1 Main St, "
                             "Apt 2\",,Dublin,,,,\"Line one\nback\\slash\",1980-05-12T14:30:00.000,"
                             "\"Friends, old\",Mars (+999x),,777,12,,,,,,,\"Pubs; Inns\","));
        QVERIFY(doc.endsWith("\r\n"));
    }

    void fileIsReplacedWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.vcf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is far longer than the new one, so any leftover x would show that it was
        // overwritten in place rather than replaced.
        old.write(QByteArray(100000, 'x'));
        old.close();
        ContactExport::writeFile(path, {StoredContact{1, sampleContact()}},
                                 ContactExport::Format::VCard40);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        QVERIFY(written.startsWith("BEGIN:VCARD\r\n") && written.endsWith("END:VCARD\r\n"));
        // 'x' plus "xxxx" is a run of five x, which the sample card does not contain.
        QVERIFY(!written.contains('x' + QByteArray("xxxx")));
        // Only out.vcf remains, so no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.vcf"});

        const QString nowhere = dir.filePath(QStringLiteral("missing/out.vcf"));
        // A directory that does not exist makes writeFile throw FileError. If it returns instead,
        // QFAIL ends the test.
        try {
            ContactExport::writeFile(nowhere, {}, ContactExport::Format::Csv);
            QFAIL("no error raised");
        } catch (const FileError& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Cannot write \"") + nowhere));
        }
        // A failed write leaves no file at the target path.
        QVERIFY(!QFile::exists(nowhere));
    }

    // Exporting onto a link writes the file it names; the link stays.
    void linkedFileIsReplacedAndTheLinkKept() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.vcf"));
        const QString link = dir.filePath(QStringLiteral("link.vcf"));
        QFile old(real);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
        old.close();
        // QFile::link creates a symbolic link to the real file.
        QVERIFY(QFile::link(real, link));
        ContactExport::writeFile(link, {StoredContact{1, sampleContact()}},
                                 ContactExport::Format::VCard40);
        // The link is still a link, and the old QFile object, reused for reading, shows that the
        // file it points to holds the new card.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("BEGIN:VCARD\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("link.vcf"), QStringLiteral("real.vcf")}));
    }

    // A file size limit stands for a full disk: the message gives the
    // system's reason, never "Unknown error", and the earlier file stays.
    void fullDiskSaysTheSystemsReason_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("vCard 4.0") << int(ContactExport::Format::VCard40);
        QTest::newRow("CSV") << int(ContactExport::Format::Csv);
    }
    // Two thousand sample cards are far more than the 100,000-byte limit allows, so the write must
    // fail partway.
    void fullDiskSaysTheSystemsReason() {
        QFETCH(int, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.vcf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
        old.close();
        QList<StoredContact> contacts;
        for (int i = 0; i < 2000; ++i)
            contacts << StoredContact{i + 1, sampleContact()};
        QString why;
        {
            const FileSizeLimit full(100 * 1000);
            QVERIFY(full.isSet());
            try {
                ContactExport::writeFile(path, contacts, ContactExport::Format(format));
            } catch (const FileError& e) {
                why = e.message();
            }
        }
        // The message carries the system's text for the error and the path. The earlier file is
        // unchanged, and no temporary file remains.
        QVERIFY2(why.contains(QStringLiteral("File too large")), qPrintable(why));
        QVERIFY2(why.contains(path), qPrintable(why));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier export"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.vcf"});
    }

    void twentyCountriesComeBack_data();
    void twentyCountriesComeBack();

    // The same rows serve twentyCountriesComeBack.
    void roundTrip_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("vCard 4.0") << int(ContactExport::Format::VCard40);
        QTest::newRow("vCard 3.0") << int(ContactExport::Format::VCard30);
        QTest::newRow("CSV") << int(ContactExport::Format::Csv);
    }
    void roundTrip() {
        QFETCH(int, format);
        FreshBook source;
        ImportPlan plan;
        // Three thousand generated contacts and their four groups are written into a fresh book,
        // and the stored contacts are taken as the original.
        plan.contacts = generatedBook(3000, source.widths());
        for (const char* g : {"Friends, old", "Work; Paris", "L'équipe 🎉", "Family"})
            plan.groups << ImportPlan::Group{QString::fromUtf8(g), false, true, 0};
        QVERIFY(ContactImport::write(source.db, plan));
        const QList<StoredContact> original = source.contacts();
        QCOMPARE(original.size(), 3000);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("book.") +
                                          ContactExport::fileSuffix(ContactExport::Format(format)));
        ContactExport::writeFile(file, original, ContactExport::Format(format));

        FreshBook target;
        // The plan for an empty target must report no problems and no duplicates, and must create
        // exactly the four groups.
        const ImportPlan back = ContactImport::plan(target.db, {file});
        QVERIFY2(back.problems.isEmpty(), qPrintable(back.summary().left(2000)));
        QCOMPARE(back.duplicates, 0);
        QCOMPARE(back.newGroups(), 4);
        QVERIFY(ContactImport::write(target.db, back));
        const QList<StoredContact> copy = target.contacts();
        QCOMPARE(copy.size(), original.size());
        for (qsizetype i = 0; i < original.size(); ++i) {
            // Equal records are skipped. For any others, comparing field lists first gives a
            // readable failure, and the birthdays, held as day counts with the time as a fraction,
            // must then agree to nine decimals.
            if (original[i].record == copy[i].record) continue;
            QCOMPARE(fieldsOf(copy[i].record), fieldsOf(original[i].record));
            QCOMPARE(QString::number(*copy[i].record.birthday, 'f', 9),
                     QString::number(*original[i].record.birthday, 'f', 9));
        }
    }
};

// 1,000 contacts with numbers of twenty countries go out in international
// form and come back into an empty book field for field.
void ContactExportTest::twentyCountriesComeBack_data() {
    roundTrip_data();
}

void ContactExportTest::twentyCountriesComeBack() {
    QFETCH(int, format);
    FreshBook source;
    ImportPlan plan;
    plan.contacts = twentyCountries(1000);
    plan.groups << ImportPlan::Group{QStringLiteral("World"), false, true, 0};
    QVERIFY(ContactImport::write(source.db, plan));
    const QList<StoredContact> original = source.contacts();
    QCOMPARE(original.size(), 1000);

    // The document is unfolded so that the search for a written number is not broken by a fold.
    const QByteArray document =
        unfold(ContactExport::document(original, ContactExport::Format(format)));
    // Only vCard 4.0 writes numbers as tel: URIs.
    const bool uri = ContactExport::Format(format) == ContactExport::Format::VCard40;
    int international = 0;
    for (const StoredContact& c : original)
        for (const FieldSide side : {FieldSide::Personal, FieldSide::Business})
            for (const Field f : ContactFields::phones(side)) {
                // For each stored number, phoneText must give the international form, and that
                // exact text must appear in the document.
                if (c.record[f].isEmpty()) continue;
                const QString written = ContactExport::phoneText(c.record, f, uri);
                QVERIFY2(written.startsWith(uri ? QStringLiteral("tel:+") : QStringLiteral("+")),
                         qPrintable(written));
                QVERIFY2(document.contains(written.toUtf8()), qPrintable(written));
                ++international;
            }
    // The count guards against most of the numbers being skipped instead of checked.
    QVERIFY(international > 4000);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("world.") +
                                      ContactExport::fileSuffix(ContactExport::Format(format)));
    ContactExport::writeFile(file, original, ContactExport::Format(format));
    FreshBook target;
    const ImportPlan back = ContactImport::plan(target.db, {file});
    QVERIFY2(back.problems.isEmpty(), qPrintable(back.summary().left(2000)));
    QVERIFY(ContactImport::write(target.db, back));
    const QList<StoredContact> copy = target.contacts();
    QCOMPARE(copy.size(), original.size());
    // After the import into an empty book, every contact must match its original field for field.
    for (qsizetype i = 0; i < original.size(); ++i)
        QCOMPARE(fieldsOf(copy[i].record), fieldsOf(original[i].record));
}

QTEST_GUILESS_MAIN(ContactExportTest)
#include "ContactExportTest.moc"
