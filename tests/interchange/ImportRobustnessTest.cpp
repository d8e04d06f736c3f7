// Files other programs write in their own ways, and round trips that must
// give back every field as it was, however often they are made.

#include "InterchangeTestSupport.h"

#include "interchange/ContactExport.h"

#include <QFile>

using namespace adrelo;
using namespace adrelo::test;

namespace {

QString fixture(const QString& name) {
    return testSourceDir() + QStringLiteral("/tests/interchange/fixtures/") + name;
}

// Every contact of the plan as sorted "Field=value" lines, "--" between contacts.
QStringList contactsOf(const ImportPlan& plan) {
    QStringList out;
    for (const ContactRecord& c : plan.contacts) {
        if (!out.isEmpty()) out << QStringLiteral("--");
        out << fieldsOf(c);
    }
    return out;
}

QStringList sorted(QStringList contacts) {
    QStringList out, one;
    contacts << QStringLiteral("--");
    for (const QString& line : contacts) {
        if (line != u"--") {
            one << line;
            continue;
        }
        one.sort();
        if (!out.isEmpty()) out << QStringLiteral("--");
        out << one;
        one.clear();
    }
    return out;
}

StoredContact stored(const ContactRecord& r, int id) {
    StoredContact c;
    c.id = id;
    c.record = r;
    return c;
}

} // namespace

class ImportRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void readsFixture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QString>("summary");

        QTest::newRow("one card not UTF-8 leaves the others alone")
            << "mixed-encoding.vcf"
            << QStringList{"Firstname=Zoë",  "Lastname=Brontë", "--",
                           "Firstname=Jörg", "Lastname=Müller", "--",
                           "Firstname=Inés", "Lastname=Nuñez",  "Notes=5 â‚"}
            << QStringList{"mixed-encoding.vcf, line 8: not UTF-8, read as Windows-1252",
                           "mixed-encoding.vcf, line 9: not UTF-8, read as Windows-1252",
                           "mixed-encoding.vcf, line 14: not UTF-8, read as Windows-1252"}
            << "Read, but check:";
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
        QTest::newRow("identical twins in an empty book are two people")
            << "twins.vcf"
            << QStringList{"Firstname=Sam", "Lastname=Lee", "PersonalHomePhone=555 0101", "--",
                           "Firstname=Sam", "Lastname=Lee", "PersonalHomePhone=555 0101"}
            << QStringList{} << "2 contacts will be imported.";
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
        QTest::newRow("8-bit value in its CHARSET")
            << "shift-jis-2.1.vcf"
            << QStringList{"Firstname=花子", "Lastname=山田", "PersonalMobilePhone=090-1234-5678"}
            << QStringList{} << "1 contact will be imported.";
        QTest::newRow("Outlook's empty dates in any date column")
            << "outlook-empty-dates.csv" << QStringList{"Firstname=Ola", "Lastname=Nordmann"}
            << QStringList{} << "1 contact will be imported.";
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
        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {fixture(file)});
        QStringList said;
        for (const ImportProblem& p : plan.problems)
            said << p.text();
        QCOMPARE(said, problems);
        QCOMPARE(contactsOf(plan), sorted(contacts));
        QVERIFY2(plan.summary().contains(summary), qPrintable(plan.summary()));
        QVERIFY(!plan.summary().contains(QStringLiteral("picture")));
    }

    // A cell a spreadsheet would run goes out marked and comes back as it was.
    void csvCellsComeBackAsWritten_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cell");

        const int first = int(Field::Firstname), notes = int(Field::Notes);
        const int phone = int(Field::PersonalHomePhone);
        QTest::newRow("link formula") << first << "=HYPERLINK(\"http://x.example\",\"Ann\")"
                                      << "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"Ann\"\")\"";
        QTest::newRow("plus") << first << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus") << first << "-3"
                               << "'-3";
        QTest::newRow("at") << first << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << notes << "\tindented"
                             << "\"'\tindented\"";
        QTest::newRow("carriage return") << notes << "\rx"
                                         << "\"'\rx\"";
        QTest::newRow("our own mark in the value") << first << "'quoted"
                                                   << "''quoted";
        QTest::newRow("plain text untouched") << first << "Ann"
                                              << "Ann";
        QTest::newRow("a number stays a number") << phone << "+1 555 0100"
                                                 << "+1 555 0100";
        QTest::newRow("a phone that is a formula") << phone << "=1+1"
                                                   << "'=1+1";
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
        const auto back =
            mapAll(ContactExport::csvHeader() + row, ContactImport::Format::Csv, book.widths());
        QCOMPARE(back.size(), 1);
        QCOMPARE(fieldsOf(back.front().record), fieldsOf(r));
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
        const QList<ExportGroup> groups{{QStringLiteral("Suppliers"), true},
                                        {QStringLiteral("Chess"), false},
                                        {QStringLiteral("Empty business"), true},
                                        {QStringLiteral("Empty, personal"), false}};
        const QByteArray doc = ContactExport::document({stored(worker, 1), stored(friendly, 2)},
                                                       ContactExport::Format(format), groups);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("groups.") +
                                          ContactExport::fileSuffix(ContactExport::Format(format)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(doc);
        f.close();

        FreshBook book;
        const ImportPlan plan = ContactImport::plan(book.db, {path});
        QVERIFY2(plan.problems.isEmpty(), qPrintable(plan.summary()));
        QCOMPARE(plan.contacts.size(), 2);
        QVERIFY(ContactImport::write(book.db, plan));
        auto kinds = book.groups();
        std::sort(kinds.begin(), kinds.end());
        QCOMPARE(kinds, (QList<std::pair<QString, bool>>{{"Chess", false},
                                                         {"Empty business", true},
                                                         {"Empty, personal", false},
                                                         {"Suppliers", true}}));
    }

    // Names and companies spelt with odd blanks come back field for field,
    // three trips in a row, with nothing added to Notes.
    void tricksyNamesSurviveThreeTrips_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("vCard 4.0") << int(ContactExport::Format::VCard40);
        QTest::newRow("vCard 3.0") << int(ContactExport::Format::VCard30);
        QTest::newRow("CSV") << int(ContactExport::Format::Csv);
    }
    void tricksyNamesSurviveThreeTrips() {
        QFETCH(int, format);
        QList<ContactRecord> book;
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

        QList<ContactRecord> current = book;
        for (int trip = 0; trip < 3; ++trip) {
            QList<StoredContact> out;
            for (qsizetype i = 0; i < current.size(); ++i)
                out << stored(current[i], int(i + 1));
            const QByteArray doc = ContactExport::document(out, ContactExport::Format(format));
            FreshBook target;
            const auto back =
                mapAll(doc,
                       format == int(ContactExport::Format::Csv) ? ContactImport::Format::Csv
                                                                 : ContactImport::Format::VCard,
                       target.widths());
            QCOMPARE(back.size(), book.size());
            current.clear();
            for (const CardMapper::Result& r : back)
                current << r.record;
            for (qsizetype i = 0; i < book.size(); ++i)
                QCOMPARE(fieldsOf(current[i]), fieldsOf(book[i]));
        }
    }
};

QTEST_GUILESS_MAIN(ImportRobustnessTest)
#include "ImportRobustnessTest.moc"
