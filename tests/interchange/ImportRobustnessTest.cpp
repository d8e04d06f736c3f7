// Files other programs write in their own ways, and round trips that must
// give back every field as it was, however often they are made.

#include "InterchangeTestSupport.h"

#include "interchange/ContactExport.h"

#include <QFile>
#include <memory>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Builds the path of a fixture under the source tree's tests/interchange/fixtures folder, so data
// rows can name just the file, e.g. "twins.vcf" becomes that folder plus "/twins.vcf".
QString fixture(const QString& name) {
    return testSourceDir() + QStringLiteral("/tests/interchange/fixtures/") + name;
}

// Every contact of the plan as sorted "Field=value" lines, "--" between contacts.
QStringList contactsOf(const ImportPlan& plan) {
    QStringList out;
    for (const ContactRecord& c : plan.contacts) {
        // The marker is tested against the output, not the index, so two contacts give their
        // lines, one "--", then the second's lines, with no "--" at the end; an empty plan gives
        // an empty list.
        if (!out.isEmpty()) out << QStringLiteral("--");
        out << fieldsOf(c);
    }
    return out;
}

// Puts a hand-written expected list into the shape contactsOf gives: each run of lines between
// "--" markers is sorted by itself, while the order of contacts and the markers stay. Data rows
// can then list fields in any order, e.g. {"Lastname=B", "Firstname=A", "--", "Notes=x"} becomes
// {"Firstname=A", "Lastname=B", "--", "Notes=x"}.
QStringList sorted(QStringList contacts) {
    QStringList out, one;
    // The extra trailing marker makes the last contact's lines pass through the same flushing
    // branch as the others; without it they would stay in one and be lost. An empty input becomes
    // {"--"}, which flushes an empty group and returns an empty list.
    contacts << QStringLiteral("--");
    for (const QString& line : contacts) {
        // Ordinary lines collect into the current contact until the next marker closes it.
        if (line != u"--") {
            one << line;
            continue;
        }
        one.sort();
        // A separator goes back only between contacts, matching contactsOf, so no leading or
        // trailing "--" appears.
        if (!out.isEmpty()) out << QStringLiteral("--");
        out << one;
        one.clear();
    }
    return out;
}

// The document written to "stem.<suffix>" in dir; its path, empty when it
// could not be written.
QString saved(const QTemporaryDir& dir, const QString& stem, int format, const QByteArray& doc) {
    // The file gets the suffix ContactExport gives the format; the format arrives as int because
    // data rows carry it that way.
    const QString path =
        dir.filePath(stem + u'.' + ContactExport::fileSuffix(ContactExport::Format(format)));
    QFile f(path);
    // Either a failed open or a short write yields an empty path, which each caller checks with
    // QVERIFY before importing.
    if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size()) return QString();
    return path;
}

// Wraps a record as a stored contact with the given id, the form ContactExport::document takes;
// callers number contacts from 1.
StoredContact stored(const ContactRecord& r, int id) {
    StoredContact c;
    c.id = id;
    c.record = r;
    return c;
}

// A book of every kind of text that has tripped a round trip: each Unicode
// blank inside names and companies, CR LF and LF in notes, blanks around
// notes and notes of blanks, cells a spreadsheet would run, identical
// twins, numbers with and without a code box, birthdays with a year, a time
// of day, or no year.
QList<ContactRecord> trickyBook() {
    // Twenty-two characters; the loop below makes one contact per entry, so each blank gets its
    // own contact, numbered 0 to 21.
    const QList<char16_t> blanks{u'\t',     u'\f',     u' ',      u'\u0085', u'\u00a0', u'\u1680',
                                 u'\u2000', u'\u2001', u'\u2002', u'\u2003', u'\u2004', u'\u2005',
                                 u'\u2006', u'\u2007', u'\u2008', u'\u2009', u'\u200a', u'\u2028',
                                 u'\u2029', u'\u202f', u'\u205f', u'\u3000'};
    // Six titles that start with a formula character, or with the apostrophe the CSV export uses
    // as its own mark; contacts cycle through them by index modulo 6.
    const QStringList formulas{
        "=HYPERLINK(\"http://x.example\",\"Ann\")", "+1+2", "-3", "@SUM(A1)", "'quoted", "=1+1"};
    // Contacts pick a group by index modulo 4, so every fourth one, indexes 3, 7, 11 and so on,
    // gets the empty name and no group.
    const QStringList groups{"Suppliers", "L'équipe 🎉", "Chess, club", ""};
    QList<ContactRecord> book;
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        const QString b(QChar(blanks[i]));
        ContactRecord r;
        r[Field::Firstname] = QStringLiteral("Jean") + b + QStringLiteral("Paul");
        // The index keeps last names apart, "Sartre 0" to "Sartre 21", so no two of these contacts
        // are alike.
        r[Field::Lastname] = QStringLiteral("Sartre %1").arg(i);
        // The blank is doubled inside the company, so a run of two must come back as two.
        r[Field::BusinessCompany] = QStringLiteral("Foo") + b + b + QStringLiteral("Bar GmbH");
        r[Field::PersonalCity] = QStringLiteral("Saint") + b + QStringLiteral("Malo");
        // Odd indexes get notes with leading blanks, an inner blank, CR LF ends and trailing
        // blanks; even ones get an LF and a trailing blank, so outer blanks and both line ends in
        // notes must survive.
        r[Field::Notes] =
            i % 2 ? QStringLiteral("  first") + b + QStringLiteral("line\r\nsecond  \r\n")
                  : QStringLiteral("one\ntwo") + b;
        r[Field::CategorieName] = groups[i % groups.size()];
        r[Field::BusinessTitle] = formulas[i % formulas.size()];
        // Index modulo 3 picks the birthday's kind: 0 gives month and day only, e.g. i = 3 gives
        // April 4 and i = 21 gives October 22; 1 a full date in year 1950 + i; 2 a date with 07:30
        // as time of day.
        if (i % 3 == 0) r.birthday = DateValue::fromMonthDay(int(1 + i % 12), int(1 + i));
        if (i % 3 == 1) r.birthday = DateValue::fromDate(QDate(1950 + int(i), 5, 12));
        if (i % 3 == 2)
            r.birthday = DateValue::fromDateTime(QDateTime(QDate(1980, 1, 1), QTime(7, 30)));
        book << r;
    }
    // A company-only contact with a double blank, added twice; the round trip must keep both
    // rather than fold them into one.
    ContactRecord company;
    company[Field::BusinessCompany] = QStringLiteral("Foo  Bar GmbH");
    company[Field::CategorieName] = QStringLiteral("Suppliers");
    book << company << company; // twins
    // One contact per formula, with it in the first name, at the start of the e-mail, as a phone
    // cut to 20 characters and after a tab in Notes, so every kind of field meets a formula cell.
    for (const QString& f : formulas) {
        ContactRecord r;
        r[Field::Firstname] = f;
        r[Field::Lastname] = QStringLiteral("Formula");
        r[Field::PersonalEmail1] = f + QStringLiteral("@example.org");
        r[Field::BusinessPhone2] = f.left(20);
        r[Field::Notes] = QStringLiteral("\t") + f;
        book << r;
    }
    // Notes made only of blanks must come back as blanks, not empty; the birthday is February 29
    // with no year.
    ContactRecord blanksOnly;
    blanksOnly[Field::Lastname] = QStringLiteral("Blank");
    blanksOnly[Field::Notes] = QStringLiteral("   ");
    blanksOnly.birthday = DateValue::fromMonthDay(2, 29);
    book << blanksOnly;
    // Numbers with their own + codes beside a business code box, one of them whose code matches
    // the box, and an extension; the record is added twice as a second pair of twins.
    ContactRecord phones;
    phones[Field::Lastname] = QStringLiteral("Phones");
    phones[Field::PersonalHomePhone] = QStringLiteral("+49 30 1234567");
    phones[Field::PersonalMobilePhone] = QStringLiteral("+1 555 0100");
    phones[Field::BusinessPhoneCode] = QStringLiteral("Germany (+49)");
    phones[Field::BusinessPhone1] = QStringLiteral("030 1234567");
    phones[Field::BusinessExt] = QStringLiteral("12");
    phones[Field::BusinessPhone2] = QStringLiteral("+49 30 7654321"); // its box's own code
    phones[Field::BusinessMobile] = QStringLiteral("+4930765432");
    phones[Field::BusinessFax] = QStringLiteral("+1 555 0199");
    book << phones << phones; // twins again
    // Own codes in both the + and the 00 form, with no code box set, to be kept as written.
    ContactRecord ownCodes;
    ownCodes[Field::Lastname] = QStringLiteral("Own codes");
    ownCodes[Field::PersonalHomePhone] = QStringLiteral("+49101234567");
    ownCodes[Field::PersonalMobilePhone] = QStringLiteral("0049 30 1234567");
    ownCodes[Field::BusinessFax] = QStringLiteral("+44 20 7946 0000");
    book << ownCodes;
    // Under a code box, numbers that begin with what import drops between
    // a code and its number.
    ContactRecord separatorFirst;
    separatorFirst[Field::Lastname] = QStringLiteral("Separator first");
    separatorFirst[Field::PersonalPhoneCode] = QStringLiteral("Eire (+353)");
    separatorFirst[Field::PersonalHomePhone] = QStringLiteral("-45-67-89-10");
    separatorFirst[Field::PersonalMobilePhone] = QStringLiteral(".45");
    separatorFirst[Field::BusinessPhoneCode] = QStringLiteral("Germany (+49)");
    // This number starts with a separator and then its own +49, under a box with that same code.
    separatorFirst[Field::BusinessPhone1] = QStringLiteral("-+49 30 1234567");
    book << separatorFirst;
    // No name: the address stands in for the full name, form feed and all.
    ContactRecord addressOnly;
    // The form feed sits inside the address, so it must also survive where the address takes the
    // name's place.
    addressOnly[Field::PersonalEmail1] = QStringLiteral("eloi\fse@example.fr");
    book << addressOnly;
    return book;
}

} // namespace

// A QtTest object: each slot with a _data twin runs once for each row added in it, and reads the
// row's columns by name with QFETCH.
class ImportRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    // Columns: the fixture's name, the expected contacts as "Field=value" lines with "--" between
    // contacts in any field order, the expected problem texts in order, and text the summary must
    // contain.
    void readsFixture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QString>("summary");

        // Each problem names the file and line of a card read as Windows-1252; the last contact's
        // notes hold what those bytes read as, while the UTF-8 contacts are unchanged.
        QTest::newRow("one card not UTF-8 leaves the others alone")
            << "mixed-encoding.vcf"
            << QStringList{"Firstname=Zoë",  "Lastname=Brontë", "--",
                           "Firstname=Jörg", "Lastname=Müller", "--",
                           "Firstname=Inés", "Lastname=Nuñez",  "Notes=5 â‚"}
            << QStringList{"mixed-encoding.vcf, line 8: not UTF-8, read as Windows-1252",
                           "mixed-encoding.vcf, line 9: not UTF-8, read as Windows-1252",
                           "mixed-encoding.vcf, line 14: not UTF-8, read as Windows-1252"}
            << "Read, but check:";
        // Blanks such as no-break and em space inside values are kept, and cards with only a
        // company become contacts.
        QTest::newRow("Unicode blanks in names, company-only cards")
            << "blank-names.vcf"
            << QStringList{"Firstname=Jean\u00a0Paul",
                           "Lastname=Sartre",
                           "--",
                           "Firstname=Ada",
                           "Lastname=King",
                           "--",
                           "BusinessCompany=Foo  Bar GmbH",
                           "--",
                           "BusinessCompany=Baz\u2003Werke AG"}
            << QStringList{} << "4 contacts will be imported.";
        // A birthday without a year shows as "--MM-DD" in fieldsOf's text, while a dated birthday
        // shows in another number form.
        QTest::newRow("Apple's and vCard 4's birthdays without a year")
            << "no-year-birthdays.vcf"
            << QStringList{"Firstname=Mia",  "Lastname=Appleseed", "Birthday=--11-02",   "--",
                           "Firstname=Sam",  "Lastname=Server",    "Birthday=--02-29",   "--",
                           "Firstname=Dora", "Lastname=Dated",     "Birthday=29353.0000"}
            << QStringList{} << "3 contacts will be imported.";
        QTest::newRow("Google CSV birthdays without a year")
            << "no-year-birthdays.csv"
            << QStringList{"Firstname=Gia", "Lastname=Google", "Birthday=--11-02", "--",
                           "Firstname=Hal", "Lastname=Google", "Birthday=--01-31"}
            << QStringList{} << "2 contacts will be imported.";
        QTest::newRow("Thunderbird birthday without a year")
            << "thunderbird-no-year.csv"
            << QStringList{"Firstname=Ted", "Lastname=Bird", "PersonalEmail1=ted@example.org",
                           "Birthday=--07-04"}
            << QStringList{} << "1 contact will be imported.";
        // Each row plans into an empty book, so two identical cards both stay and the summary
        // counts 2.
        QTest::newRow("identical twins in an empty book are two people")
            << "twins.vcf"
            << QStringList{"Firstname=Sam", "Lastname=Lee", "PersonalHomePhone=555 0101", "--",
                           "Firstname=Sam", "Lastname=Lee", "PersonalHomePhone=555 0101"}
            << QStringList{} << "2 contacts will be imported.";
        // Phones of kinds with no field of their own go to Notes as "Phone (kind): number", and
        // the summary lists the card's group as new with one member.
        QTest::newRow("unknown phone kinds and system labels")
            << "foreign-types.vcf"
            << QStringList{"Firstname=Chidi",
                           "Lastname=Okafor",
                           "PersonalHomePhone=555 0002",
                           "CategorieName=Coworkers",
                           "Notes=Phone (callback): 555 0001",
                           "--",
                           "Firstname=Yui",
                           "Lastname=Tanaka",
                           "PersonalMobilePhone=555 0004",
                           "Notes=Phone (gym locker): 555 0003"}
            << QStringList{} << "Coworkers: 1 (new group)";
        // The group name comes out as "Chess club", its blanks between words kept.
        QTest::newRow("a group's blanks behind a control character")
            << "control-before-group.vcf"
            << QStringList{"Firstname=Ada", "Lastname=Kim", "CategorieName=Chess club"}
            << QStringList{} << "Chess club: 1 (new group)";
        // Parts without a field of their own are added to Notes as "Label: value" lines; the
        // expected notes join them with LF for Eva and CR LF for Ola.
        QTest::newRow("notes of several lines from several places")
            << "mixed-line-ends.vcf"
            << QStringList{"Firstname=Eva",
                           "Lastname=Lind",
                           "Notes=Likes tea\nName prefix: Dr.\nmed.",
                           "--",
                           "Firstname=Ola",
                           "Lastname=Berg",
                           "BusinessTitle=Boss",
                           "Notes=one\r\ntwo\r\nTitle: Chair"}
            << QStringList{} << "2 contacts will be imported.";
        // A vCard 2.1 value in a CHARSET is decoded from it, with no problem line.
        QTest::newRow("8-bit value in its CHARSET")
            << "shift-jis-2.1.vcf"
            << QStringList{"Firstname=花子", "Lastname=山田", "PersonalMobilePhone=090-1234-5678"}
            << QStringList{} << "1 contact will be imported.";
        QTest::newRow("8-bit values in their ISO-8859 CHARSET")
            << "latin-2.1.vcf"
            << QStringList{"Firstname=Jörg", "Lastname=Müller", "Notes=Preis 5 €"} << QStringList{}
            << "1 contact will be imported.";
        // Empty Outlook date columns leave no birthday and raise no problem.
        QTest::newRow("Outlook's empty dates in any date column")
            << "outlook-empty-dates.csv" << QStringList{"Firstname=Ola", "Lastname=Nordmann"}
            << QStringList{} << "1 contact will be imported.";
        // Each filled Thunderbird column lands in its own field, with no problems.
        QTest::newRow("Thunderbird's own header")
            << "thunderbird.csv"
            << QStringList{"Firstname=Maja",
                           "Lastname=Berg",
                           "PersonalEmail1=maja@example.se",
                           "PersonalEmail2=maja.b@example.se",
                           "BusinessPhone1=08 123 45",
                           "PersonalHomePhone=08 765 43",
                           "PersonalMobilePhone=070 111 22 33",
                           "PersonalAddress1=Storgatan 1",
                           "PersonalCity=Uppsala",
                           "PersonalZip=753 20",
                           "PersonalCountry=Sverige",
                           "BusinessAddress1=Kungsgatan 9",
                           "BusinessAddress2=Plan 3",
                           "BusinessCity=Stockholm",
                           "BusinessZip=111 43",
                           "BusinessCountry=Sverige",
                           "BusinessTitle=Chef",
                           "BusinessDepartment=Inköp",
                           "BusinessCompany=Berg & Co",
                           "BusinessWebPage=https://berg.example",
                           "PersonalWebpage=https://maja.example",
                           "Birthday=31115.0000",
                           "Notes=Tycker om kaffe"}
            << QStringList{} << "1 contact will be imported.";
        // The agent's card is folded into Holmes's Notes rather than becoming a contact of its
        // own; Watson stays a second contact.
        QTest::newRow("vCard 2.1 agent stays inside its contact")
            << "agent-2.1.vcf"
            << QStringList{"Firstname=Sherlock",
                           "Lastname=Holmes",
                           "BusinessPhone1=555 2210",
                           "PersonalEmail1=sh@example.org",
                           "Notes=Agent: Martha Hudson, 555 2211",
                           "--",
                           "Firstname=John",
                           "Lastname=Watson"}
            << QStringList{} << "2 contacts will be imported.";
        // Extra name and address parts, a work address label and a key all go to Notes in one
        // block; the summary also reports one empty card skipped.
        QTest::newRow("more name and address parts, labels, keys, empty cards")
            << "small-losses.vcf"
            << QStringList{"Firstname=Ana",
                           "Lastname=García",
                           "PersonalAddress1=Calle Mayor 3",
                           "PersonalCity=Madrid",
                           "PersonalZip=28013",
                           "PersonalCountry=España",
                           "BusinessAddress1=Gran Vía 1",
                           "BusinessCity=Madrid",
                           "BusinessZip=28013",
                           "BusinessCountry=España",
                           QStringList{"Notes=Name (more): Lorca, III",
                                       "Address (more) (home): Barrio de Sol",
                                       "Address label (work): c/o Ana, Gran Vía 1, 28013 Madrid",
                                       "Key: (pgp, 10 bytes)"}
                               .join(u'\n')}
            << QStringList{} << "1 empty card is skipped.";
    }
    void readsFixture() {
        QFETCH(QString, file);
        QFETCH(QStringList, contacts);
        QFETCH(QStringList, problems);
        QFETCH(QString, summary);
        // Each row starts from an empty book, so nothing from another row counts as a duplicate.
        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {fixture(file)});
        QStringList said;
        for (const ImportProblem& p : plan.problems)
            said << p.text();
        // Problems compare in order, while contacts compare after sorted puts each contact's lines
        // in order.
        QCOMPARE(said, problems);
        QCOMPARE(contactsOf(plan), sorted(contacts));
        QVERIFY2(plan.summary().contains(summary), qPrintable(plan.summary()));
        // The preview shows the summary: each card read otherwise is a line of it.
        const QStringList shown = plan.summary().split(u'\n');
        // Each problem must also stand as its own summary line, indented by two blanks.
        for (const QString& p : problems)
            QVERIFY2(shown.contains(QStringLiteral("  ") + p), qPrintable(plan.summary()));
        // None of these fixtures may make the summary speak of a picture.
        QVERIFY(!plan.summary().contains(QStringLiteral("picture")));
    }

    // A cell a spreadsheet would run goes out marked and comes back as it was.
    void csvCellsComeBackAsWritten_data() {
        // The field travels as int through the data table; cell is the exact text the CSV row must
        // contain.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cell");

        const int first = int(Field::Firstname), notes = int(Field::Notes);
        const int phone = int(Field::PersonalHomePhone);
        // Quotes inside the value are doubled and the cell quoted, with the apostrophe mark inside
        // the quotes.
        QTest::newRow("link formula") << first << "=HYPERLINK(\"http://x.example\",\"Ann\")"
                                      << "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"Ann\"\")\"";
        QTest::newRow("plus") << first << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus") << first << "-3"
                               << "'-3";
        QTest::newRow("at") << first << "@SUM(A1)"
                            << "'@SUM(A1)";
        // A leading tab or CR also gets the mark, and the cell is quoted.
        QTest::newRow("tab") << notes << "\tindented"
                             << "\"'\tindented\"";
        QTest::newRow("carriage return") << notes << "\rx"
                                         << "\"'\rx\"";
        // A value that already starts with the mark gets a second one, so stripping one on import
        // gives "'quoted" back.
        QTest::newRow("our own mark in the value") << first << "'quoted"
                                                   << "''quoted";
        QTest::newRow("plain text untouched") << first << "Ann"
                                              << "Ann";
        // A phone starting with + and holding blanks is written unmarked, while "=1+1" in the same
        // field is marked.
        QTest::newRow("a number stays a number") << phone << "+1 555 0100"
                                                 << "+1 555 0100";
        QTest::newRow("a phone that is a formula") << phone << "=1+1"
                                                   << "'=1+1";
        // Notes of only blanks are quoted so the blanks are kept.
        QTest::newRow("notes of blanks") << notes << "   "
                                         << "\"   \"";
        QTest::newRow("notes with CRLF") << notes << "one\r\ntwo"
                                         << "\"one\r\ntwo\"";
    }
    void csvCellsComeBackAsWritten() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, cell);
        ContactRecord r;
        r[Field::Lastname] = QStringLiteral("Cell");
        r[Field(field)] = value;
        const QByteArray row = ContactExport::csvRow(r);
        QVERIFY2(row.contains(cell.toUtf8()), row.constData());

        FreshBook book;
        // The header is put in front of the single row so mapAll can tell which column is which.
        const auto back =
            mapAll(ContactExport::csvHeader() + row, ContactImport::Format::Csv, book.widths());
        QCOMPARE(back.size(), 1);
        // Field-for-field equality shows the mark was taken off again on the way back.
        QCOMPARE(fieldsOf(back.front().record), fieldsOf(r));
    }

    // A birthday without a year goes out in each format's own way and comes
    // back into the book as the month and day it was.
    void birthdayWithoutYearGoesOutAndComesBack_data() {
        // written is the exact byte text each format must contain for November 2 without a year.
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("vCard 4.0")
            << int(ContactExport::Format::VCard40) << QByteArray("\r\nBDAY:--1102\r\n");
        QTest::newRow("vCard 3.0") << int(ContactExport::Format::VCard30)
                                   << QByteArray("\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-11-02\r\n");
        // In CSV the birthday is a cell between two commas.
        QTest::newRow("CSV") << int(ContactExport::Format::Csv) << QByteArray(",--11-02,");
    }
    void birthdayWithoutYearGoesOutAndComesBack() {
        QFETCH(int, format);
        QFETCH(QByteArray, written);
        ContactRecord r;
        r[Field::Firstname] = QStringLiteral("Mia");
        r.birthday = DateValue::fromMonthDay(11, 2);
        const QByteArray doc =
            ContactExport::document({stored(r, 1)}, ContactExport::Format(format));
        QVERIFY2(doc.contains(written), doc.constData());

        // The temporary folder and its file are removed when the test ends.
        QTemporaryDir dir;
        const QString path = saved(dir, QStringLiteral("mia"), format, doc);
        QVERIFY(!path.isEmpty());
        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {path});
        QVERIFY2(plan.problems.isEmpty(), qPrintable(plan.summary()));
        // After planning into an empty book the plan is written, so the check below sees what the
        // book stores.
        QVERIFY(ContactImport::write(book.db, plan));
        const QList<StoredContact> back = book.contacts();
        QCOMPARE(back.size(), 1);
        QCOMPARE(fieldsOf(back.front().record), fieldsOf(r));
        // The raw column is read by SQL as well, to show the book stores the month-day text
        // itself.
        book.query.setText(QStringLiteral("select Birthday from _contacts"));
        book.query.open();
        QCOMPARE(book.query.value(QStringLiteral("Birthday")), QVariant(QStringLiteral("--11-02")));
        book.query.close();
    }

    // A contact stored with blanks around its values (as the editor once
    // stored them) is read back without them: into its own book it is a
    // duplicate, not a copy; into another it is the trimmed contact, notes
    // as they were.
    void blanksAroundValuesMakeNoCopy_data() { tricksyNamesSurviveThreeTrips_data(); }
    void blanksAroundValuesMakeNoCopy() {
        QFETCH(int, format);
        ContactRecord padded;
        padded[Field::Firstname] = QStringLiteral("  Ann ");
        padded[Field::Lastname] = QStringLiteral("Lee\u00a0");
        padded[Field::PersonalHomePhone] = QStringLiteral(" 555 0101\t");
        padded[Field::BusinessCompany] = QStringLiteral("\u2003Acme");
        padded[Field::Notes] = QStringLiteral("  kept as typed  ");
        FreshBook book;
        ImportPlan old;
        // A plan holding the padded record as it is puts a contact with outer blanks into the
        // book.
        old.contacts << padded;
        QVERIFY(ContactImport::write(book.db, old));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("padded.") +
                                          ContactExport::fileSuffix(ContactExport::Format(format)));
        ContactExport::writeFile(path, book.contacts(), ContactExport::Format(format));
        const ImportPlan again = ContactImport::plan(book.db, {path});
        QVERIFY2(again.problems.isEmpty(), qPrintable(again.summary()));
        // Read back into its own book, the contact is one duplicate and nothing new is planned.
        QCOMPARE(again.duplicates, 1);
        QCOMPARE(again.contacts.size(), 0);

        FreshBook other;
        const ImportPlan fresh = ContactImport::plan(other.db, {path});
        ContactRecord trimmed = padded;
        trimmed.trimOuterBlanks();
        QCOMPARE(fresh.contacts.size(), 1);
        QCOMPARE(fieldsOf(fresh.contacts.front()), fieldsOf(trimmed));
        // Other fields are trimmed, but Notes keep their outer blanks.
        QCOMPARE(fresh.contacts.front()[Field::Notes], padded[Field::Notes]);
    }

    // Notes longer than import keeps are cut, and the preview says where.
    void hugeNotesAreCutAndListed() {
        // 5000 characters beyond the cap, so exactly the cap's count must remain.
        const QString note(CardMapper::kNotesCap + 5000, u'n');
        QTemporaryDir dir;
        const QString path =
            saved(dir, QStringLiteral("huge"), int(ContactExport::Format::VCard30),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jo\r\nNOTE:" + note.toLatin1() +
                      "\r\nEND:VCARD\r\n");
        QVERIFY(!path.isEmpty());
        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {path});
        QCOMPARE(plan.contacts.size(), 1);
        QCOMPARE(plan.contacts.front()[Field::Notes].size(), CardMapper::kNotesCap);
        // The expected text gives the cap and the full length, the cap plus 5000.
        const QString cut = QStringLiteral("huge.vcf, line 1: the notes were cut to %1 of their %2 "
                                           "characters")
                                .arg(CardMapper::kNotesCap)
                                .arg(note.size());
        QVERIFY2(plan.summary().split(u'\n').contains(QStringLiteral("  ") + cut),
                 qPrintable(plan.summary()));
    }

    // A group's kind and a group without contacts go out and come back.
    void groupsComeBackWithTheirKind_data() { tricksyNamesSurviveThreeTrips_data(); }
    void groupsComeBackWithTheirKind() {
        QFETCH(int, format);
        ContactRecord worker, friendly;
        worker[Field::Firstname] = QStringLiteral("Pat");
        worker[Field::PersonalEmail1] = QStringLiteral("pat@example.org");
        worker[Field::CategorieName] = QStringLiteral("Suppliers");
        friendly[Field::Firstname] = QStringLiteral("Kim");
        friendly[Field::BusinessCompany] = QStringLiteral("Acme");
        friendly[Field::CategorieName] = QStringLiteral("Chess");
        // Two groups with members and two without; the bool is the group's kind, and both kinds
        // occur with and without members.
        const QList<ExportGroup> groups{{QStringLiteral("Suppliers"), true},
                                        {QStringLiteral("Chess"), false},
                                        {QStringLiteral("Empty business"), true},
                                        {QStringLiteral("Empty, personal"), false}};
        const QByteArray doc = ContactExport::document({stored(worker, 1), stored(friendly, 2)},
                                                       ContactExport::Format(format), groups);
        QTemporaryDir dir;
        const QString path = saved(dir, QStringLiteral("groups"), format, doc);
        QVERIFY(!path.isEmpty());

        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {path});
        QVERIFY2(plan.problems.isEmpty(), qPrintable(plan.summary()));
        QCOMPARE(plan.contacts.size(), 2);
        QVERIFY(ContactImport::write(book.db, plan));
        auto kinds = book.groups();
        // Sorted before comparing, so the result does not hang on the order groups() returns.
        std::sort(kinds.begin(), kinds.end());
        QCOMPARE(kinds, (QList<std::pair<QString, bool>>{{"Chess", false},
                                                         {"Empty business", true},
                                                         {"Empty, personal", false},
                                                         {"Suppliers", true}}));
    }

    // A generated book of every kind of tricky text, with business and empty
    // groups, goes out and comes back into an empty book field for field,
    // three times in a row, each export the same as the first.
    void trickyBookSurvivesThreeTrips_data() { tricksyNamesSurviveThreeTrips_data(); }
    void trickyBookSurvivesThreeTrips() {
        QFETCH(int, format);
        const auto f = ContactExport::Format(format);
        auto source = std::make_unique<FreshBook>();
        ImportPlan plan;
        plan.contacts = trickyBook();
        // Groups are given with their kinds, including two that no contact uses, so empty groups
        // must travel too.
        plan.groups = {{QStringLiteral("Suppliers"), true, true, 0},
                       {QStringLiteral("L'équipe 🎉"), false, true, 0},
                       {QStringLiteral("Chess, club"), false, true, 0},
                       {QStringLiteral("Empty business"), true, true, 0},
                       {QStringLiteral("Empty, personal"), false, true, 0}};
        QVERIFY(ContactImport::write(source->db, plan));
        // The first book's contacts are the yardstick every later trip is compared with.
        const QList<StoredContact> original = source->contacts();
        QCOMPARE(original.size(), plan.contacts.size());
        auto groups = source->groups();
        std::sort(groups.begin(), groups.end());

        QByteArray first;
        QTemporaryDir dir;
        // Each trip exports the source, checks the bytes against the first export, writes a file,
        // imports it into a new book and compares; that book becomes the next source.
        for (int trip = 0; trip < 3; ++trip) {
            const QList<StoredContact> out = source->contacts();
            const QByteArray doc =
                ContactExport::document(out, f, ContactExport::groupsOf(source->db));
            if (trip == 0) first = doc;
            // Sizes are compared first, giving a short failure message before the full byte
            // comparison.
            QCOMPARE(doc.size(), first.size());
            QVERIFY(doc == first);
            const QString path =
                dir.filePath(QStringLiteral("trip%1.").arg(trip) + ContactExport::fileSuffix(f));
            ContactExport::writeFile(path, out, f, ContactExport::groupsOf(source->db));

            auto target = std::make_unique<FreshBook>();
            const ImportPlan back = ContactImport::plan(target->db, {path});
            // The summary is cut to 2000 characters so a failure message stays readable.
            QVERIFY2(back.problems.isEmpty(), qPrintable(back.summary().left(2000)));
            // Into an empty book no contact, twins included, may count as a duplicate.
            QCOMPARE(back.duplicates, 0);
            QVERIFY(ContactImport::write(target->db, back));
            const QList<StoredContact> copy = target->contacts();
            QCOMPARE(copy.size(), original.size());
            // Comparing joined lines gives one readable line per contact on failure; contacts must
            // also come back in the same order.
            for (qsizetype i = 0; i < original.size(); ++i)
                QCOMPARE(fieldsOf(copy[i].record).join(u" | "),
                         fieldsOf(original[i].record).join(u" | "));
            auto copiedGroups = target->groups();
            std::sort(copiedGroups.begin(), copiedGroups.end());
            QCOMPARE(copiedGroups, groups);
            // Moving the target in frees the previous book, so each trip exports what the last
            // import wrote.
            source = std::move(target);
        }
    }

    // Names and companies spelt with odd blanks come back field for field,
    // three trips in a row, with nothing added to Notes.
    void tricksyNamesSurviveThreeTrips_data() {
        // These three format rows also serve the other tests whose _data slots call this one.
        QTest::addColumn<int>("format");
        QTest::newRow("vCard 4.0") << int(ContactExport::Format::VCard40);
        QTest::newRow("vCard 3.0") << int(ContactExport::Format::VCard30);
        QTest::newRow("CSV") << int(ContactExport::Format::Csv);
    }
    void tricksyNamesSurviveThreeTrips() {
        QFETCH(int, format);
        QList<ContactRecord> book;
        // First names with a no-break space, tab, thin space and form feed inside.
        const QStringList firsts{"Jean\u00a0Paul", "Ada\tMae", "Zoë\u2009Ann", "Form\u000cFeed"};
        for (const QString& f : firsts) {
            ContactRecord r;
            r[Field::Firstname] = f;
            r[Field::Lastname] = QStringLiteral("Sartre");
            book << r;
        }
        ContactRecord company;
        company[Field::BusinessCompany] = QStringLiteral("Foo  Bar GmbH");
        book << company << company; // twins
        ContactRecord formula;
        formula[Field::Firstname] = QStringLiteral("=HYPERLINK(\"http://x.example\")");
        formula[Field::Notes] = QStringLiteral("  ");
        book << formula;
        ContactRecord windows;
        windows[Field::Lastname] = QStringLiteral("Crlf");
        windows[Field::Notes] = QStringLiteral("first\r\nsecond\r\n");
        book << windows;

        // current holds the records of the last import; each trip exports them with ids 1 to n and
        // maps the document back without writing a book.
        QList<ContactRecord> current = book;
        for (int trip = 0; trip < 3; ++trip) {
            QList<StoredContact> out;
            for (qsizetype i = 0; i < current.size(); ++i)
                out << stored(current[i], int(i + 1));
            const QByteArray doc = ContactExport::document(out, ContactExport::Format(format));
            FreshBook target;
            // The import format follows the export: CSV for CSV, vCard for both vCard versions.
            const auto back =
                mapAll(doc,
                       format == int(ContactExport::Format::Csv) ? ContactImport::Format::Csv
                                                                 : ContactImport::Format::VCard,
                       target.widths());
            QCOMPARE(back.size(), book.size());
            current.clear();
            for (const CardMapper::Result& r : back)
                current << r.record;
            // Every trip is compared with the starting records, not the previous trip, so changes
            // cannot build up unseen.
            for (qsizetype i = 0; i < book.size(); ++i)
                QCOMPARE(fieldsOf(current[i]), fieldsOf(book[i]));
        }
    }
};

// Runs the test object without a GUI application; the .moc include below supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(ImportRobustnessTest)
#include "ImportRobustnessTest.moc"
