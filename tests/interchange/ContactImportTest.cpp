// Whole files into a real address book: fixtures in the shapes other
// programs export, the plan shown before writing, and the one transaction.

#include "InterchangeTestSupport.h"

#include "store/DbError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Fixtures are read from the source tree, not from the build directory.
QString fixture(const char* name) {
    return testSourceDir() + QStringLiteral("/tests/interchange/fixtures/") + QLatin1String(name);
}

// The result of open is not checked. The file is closed, and its bytes written, when f goes out of
// scope before the path is returned.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Wraps the given lines in a vCard 3.0 BEGIN, VERSION and END. Lines inside the argument must
// already be separated by CRLF.
QByteArray card(const QString& lines) {
    return (QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines +
            QStringLiteral("\r\nEND:VCARD\r\n"))
        .toUtf8();
}

// `count` cards of their own names, each with the extra lines given.
QByteArray manyCards(int count, const QString& extra = {}) {
    // Each card gets its own name, Last0, Last1 and so on, so no card duplicates another. The
    // extra text must begin with "\r\n", as every caller's does.
    QByteArray many;
    for (int i = 0; i < count; ++i)
        many += card(QStringLiteral("N:Last%1;First").arg(i) + extra);
    return many;
}

// Everything read of the files, a line per card, field and problem.
QStringList described(const ReadContacts& read) {
    // Flattens everything read into strings, so two reads compare with a single QCOMPARE that
    // shows where they differ. Photos are compared by their SHA-1 in hex rather than byte for
    // byte.
    QStringList out;
    for (const ReadContacts::File& f : read.files) {
        out << QStringLiteral("file ") + f.name;
        for (const ReadContacts::Card& c : f.cards) {
            const CardMapper::Result& r = c.result;
            // The chained arg calls fill the markers in order. The final call with three values
            // fills the markers from the ninth to the eleventh.
            out << QStringLiteral(
                       "card at %1, %2 pictures, group %3, %4%5%6%7, %8 | %9 | %10 | %11")
                       .arg(c.line)
                       .arg(c.pictures)
                       .arg(r.group)
                       .arg(r.workOnly ? "work only " : "")
                       .arg(r.businessGroup ? (*r.businessGroup ? "business " : "personal ") : "")
                       .arg(r.empty ? "empty " : "")
                       .arg(r.groupOnly ? "group only" : "")
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(r.record.photo.bytes, QCryptographicHash::Sha1)
                               .toHex()))
                       .arg(r.refusal, r.cut, r.photoNote);
            out << fieldsOf(r.record);
        }
        for (const ImportProblem& p : f.problems)
            out << QStringLiteral("problem%1 %2").arg(p.notice ? " (notice)" : "", p.text());
    }
    return out;
}

} // namespace

class ContactImportTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files; // files the tables write

private slots:
    void importsFixtureWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        // The expected fields of the first stored contact. The test sorts the list before
        // comparing, so it may be written in any order.
        QTest::addColumn<QStringList>("first");

        QTest::newRow("mobile phone, vCard 2.1, quoted-printable")
            << fixture("phone-export-2.1.vcf") << 2
            << QStringList{"Firstname=Jürgen",
                           "Lastname=Müller",
                           "PersonalPhoneCode=Germany (+49)",
                           "PersonalMobilePhone=01701234567",
                           "PersonalHomePhone=0301234567",
                           "BusinessPhone1=030 9876543",
                           "PersonalEmail1=juergen@example.de",
                           "PersonalAddress1=Hauptstraße 5",
                           "PersonalCity=Berlin",
                           "PersonalZip=10115",
                           "PersonalCountry=Deutschland",
                           "Notes=Trifft man im Café am Markt.\nMag Kuchen.",
                           "Birthday=27474.0000"};
        // Properties without a field of their own end up in Notes as "Label: value" lines.
        QTest::newRow("vCard 3.0 with item labels")
            << fixture("labels-3.0.vcf") << 1
            << QStringList{"Firstname=Johnny",
                           "Lastname=Appleseed",
                           "BusinessCompany=Apple Inc.",
                           "BusinessTitle=Engineer",
                           "PersonalEmail1=johnny@example.com",
                           "BusinessEmail=jappleseed@apple.example",
                           "PersonalMobilePhone=(408) 555-0123",
                           "BusinessPhone1=(408) 555-0199",
                           "BusinessAddress1=1 Infinite Loop",
                           "BusinessCity=Cupertino",
                           "BusinessState=CA",
                           "BusinessZip=95014",
                           "BusinessCountry=United States",
                           "PersonalWebpage=http://www.apple.example",
                           "Birthday=25569.0000",
                           "CategorieName=Friends",
                           "Notes=Category: Work\nDate (Anniversary): 2010-06-01\n"
                           "X-SOCIALPROFILE (twitter): https://twitter.com/johnny"};
        // A birthday without a year is kept as "--07-04".
        QTest::newRow("vCard 4.0")
            << fixture("server-4.0.vcf") << 1
            << QStringList{"Firstname=Éloïse",
                           "Lastname=D'Arcy",
                           "PersonalEmail1=eloise@example.fr",
                           "BusinessEmail=e.darcy@example.com",
                           "PersonalPhoneCode=France (+33)",
                           "PersonalHomePhone=0145678910",
                           "BusinessPhoneCode=France (+33)",
                           "BusinessMobile=0612345678",
                           "PersonalAddress1=12 rue de la Paix",
                           "PersonalCity=Paris",
                           "PersonalZip=75002",
                           "PersonalCountry=France",
                           "CategorieName=Famille",
                           "Birthday=--07-04",
                           "Notes=Allergique aux noix, préfère le thé.\nAppeler après 18h.\n"
                           "Anniversary: 20150620\nGender: F"};
        QTest::newRow("Outlook CSV, Windows-1252, semicolons")
            << fixture("outlook-1252.csv") << 2
            << QStringList{"Firstname=François",
                           "Lastname=Lefèvre",
                           "BusinessCompany=Société Générale",
                           "BusinessDepartment=Crédit",
                           "BusinessTitle=Directeur",
                           "BusinessAddress1=29 bd Haussmann",
                           "BusinessCity=Paris",
                           "BusinessZip=75009",
                           "BusinessCountry=France",
                           "PersonalAddress1=3 rue Sainte-Catherine",
                           "PersonalCity=Bordeaux",
                           "PersonalZip=33000",
                           "PersonalCountry=France",
                           "BusinessPhoneCode=France (+33)",
                           "BusinessFax=0142142000",
                           "BusinessPhone1=0142142001",
                           "PersonalHomePhone=05 56 00 00 00",
                           "PersonalMobilePhone=06 12 34 56 78",
                           "Birthday=25763.0000",
                           "CategorieName=Clients",
                           "PersonalEmail1=francois@example.fr",
                           "Notes=Rencontré à Cannes;\naime le « bon » vin. Budget 5 000 €\n"
                           "Category: Golf\nHobby: Golf"};
        QTest::newRow("Google Contacts CSV")
            << fixture("google.csv") << 1
            << QStringList{"Firstname=Sofia",
                           "Lastname=Rossi",
                           "BusinessCompany=Ferrari S.p.A.",
                           "BusinessTitle=Designer",
                           "BusinessDepartment=Stile",
                           "Birthday=32450.0000",
                           "CategorieName=Colleagues",
                           "BusinessEmail=sofia@ferrari.example",
                           "PersonalEmail1=sofia.rossi@example.it",
                           "PersonalPhoneCode=Italy (+39)",
                           "PersonalMobilePhone=3331234567",
                           "BusinessPhoneCode=Italy (+39)",
                           "BusinessPhone1=0536949111",
                           "PersonalAddress1=Via Roma 1",
                           "PersonalCity=Maranello",
                           "PersonalState=MO",
                           "PersonalZip=41053",
                           "PersonalCountry=Italy",
                           "Notes=Likes opera, hates rain\nPhone (cell): +39 333 765 4321\n"
                           "Web page (blog): https://sofia.example\nNickname: Sofi\n"
                           "Anniversary: 2012-09-15\nShoe size: 38"};
    }
    void importsFixtureWhole() {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        FreshBook book;
        // std::all_of is true on an empty list, so a fixture with no problems passes. Otherwise
        // every problem must be a photo notice.
        const ImportPlan plan = ContactImport::plan(book.db, {file});
        // The phone's cut-off photo is named (the photo tests read photos whole); nothing else.
        QVERIFY2(std::all_of(plan.problems.begin(), plan.problems.end(),
                             [](const ImportProblem& p) {
                                 return p.notice &&
                                        p.message.startsWith(u"the photo is not imported: ");
                             }),
                 qPrintable(plan.summary()));
        QCOMPARE(plan.contacts.size(), count);
        QVERIFY(ContactImport::write(book.db, plan));
        const QList<StoredContact> stored = book.contacts();
        QCOMPARE(stored.size(), count);
        first.sort();
        QCOMPARE(fieldsOf(stored.front().record), first);
    }

    void secondContactsOfFixtures() {
        FreshBook book;
        // Contacts come in file order: two from the phone file, then two from the Outlook file.
        // Index 1 is the phone file's second contact, and index 3 is the Outlook file's second.
        const ImportPlan plan = ContactImport::plan(
            book.db, {fixture("phone-export-2.1.vcf"), fixture("outlook-1252.csv")});
        QCOMPARE(plan.contacts.size(), 4);
        // Its photo is cut off: refused with a notice, no longer merely skipped.
        QCOMPARE(plan.picturesSkipped, 0);
        QCOMPARE(plan.problems.size(), 1);
        QCOMPARE(plan.problems[0].message,
                 QStringLiteral("the photo is not imported: The picture is damaged: its size "
                                "cannot be read."));
        QCOMPARE(fieldsOf(plan.contacts[1]),
                 (QStringList{"Firstname=Anna", "Lastname=Ng", "PersonalMobilePhone=07700900123",
                              "PersonalPhoneCode=UK (+44)"}));
        // Outlook's "0/0/00" is no birthday, its defaults say nothing.
        QStringList zoe{"Firstname=Zoë", "Lastname=Brontë", "PersonalEmail1=zoe@example.org",
                        "PersonalEmail2=zoe.b@example.org",
                        "Notes=Name prefix: Mme\nGender: Female"};
        zoe.sort();
        QCOMPARE(fieldsOf(plan.contacts[3]), zoe);
    }

    void groupsMatchIgnoringCaseOrAreCreated() {
        FreshBook book;
        // An existing lower-case group that the file's FRIENDS must match.
        book.db.execute(
            QStringLiteral("insert into _categories (Name, Business) values ('friends', 0)"));
        QTemporaryDir dir;
        // The first card matches friends. The second's only contact detail is a work e-mail,
        // making Suppliers a business group. The third's home phone makes Club personal. The last
        // card names no group and gets the fallback, Imported.
        const QString file = writeFile(
            dir, QStringLiteral("g.vcf"),
            card(QStringLiteral("N:A;B\r\nCATEGORIES:FRIENDS")) +
                card(QStringLiteral("N:C;D\r\nEMAIL;TYPE=WORK:c@acme\r\nCATEGORIES:Suppliers")) +
                card(QStringLiteral("N:E;F\r\nTEL;TYPE=HOME:1\r\nCATEGORIES:Club")) +
                card(QStringLiteral("N:G;H")));
        const ImportPlan plan = ContactImport::plan(book.db, {file}, QStringLiteral("Imported"));
        // Suppliers, Club and Imported are new; friends keeps its stored spelling.
        QCOMPARE(plan.newGroups(), 3);
        QVERIFY(ContactImport::write(book.db, plan));
        QCOMPARE(
            book.groups(),
            (QList<std::pair<QString, bool>>{
                {"friends", false}, {"Suppliers", true}, {"Club", false}, {"Imported", false}}));
        QStringList groups;
        for (const StoredContact& c : book.contacts())
            groups << c.record[Field::CategorieName];
        QCOMPARE(groups, (QStringList{"friends", "Suppliers", "Club", "Imported"}));
        QVERIFY(plan.summary().contains(QStringLiteral("Suppliers: 1 (new business group)")));
    }

    void exactDuplicatesAreSkipped() {
        FreshBook book;
        // The fixture's contact is stored first, so the same card in the new file is a duplicate.
        ImportPlan plan = ContactImport::plan(book.db, {fixture("labels-3.0.vcf")});
        QVERIFY(ContactImport::write(book.db, plan));
        QTemporaryDir dir;
        // The same contact again, and one that differs in a single field.
        QFile f(fixture("labels-3.0.vcf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray same = f.readAll();
        QByteArray changed = same;
        changed.replace("Engineer", "Engineer!");
        const QString file = writeFile(dir, QStringLiteral("again.vcf"), same + same + changed);
        plan = ContactImport::plan(book.db, {file});
        // Both unchanged copies count as duplicates, and only the card with the changed title is
        // planned.
        QCOMPARE(plan.duplicates, 2);
        QCOMPARE(plan.contacts.size(), 1);
        QCOMPARE(plan.contacts.front()[Field::BusinessTitle], QStringLiteral("Engineer!"));
        QVERIFY(plan.summary().contains(QStringLiteral("2 exact duplicates")));
    }

    void problemsNameFileAndLine() {
        FreshBook book;
        QTemporaryDir dir;
        const QString broken =
            writeFile(dir, QStringLiteral("broken.vcf"),
                      card(QStringLiteral("N:A;B")) + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:C;D\r\n");
        const QString csv = writeFile(dir, QStringLiteral("broken.csv"),
                                      "First Name,Last Name\r\nAnn,Lee\r\nBob,\"Jones\r\n");
        const ImportPlan plan = ContactImport::plan(book.db, {broken, csv});
        QCOMPARE(plan.contacts.size(), 2);
        QCOMPARE(plan.problems.size(), 2);
        QCOMPARE(plan.problems[0].text(),
                 QStringLiteral("broken.vcf, line 5: the card that begins here has no END:VCARD; "
                                "it is not imported"));
        QCOMPARE(plan.problems[1].text(),
                 QStringLiteral("broken.csv, line 3: a quoted field is never closed; this row and "
                                "the rest of the file are not imported"));
        QVERIFY(plan.summary().contains(plan.problems[1].text()));
    }

    // A file that is not there is named as such, not as a line of it.
    void missingFileIsSaidToBeNotFound() {
        FreshBook book;
        QTemporaryDir dir;
        const QString good =
            writeFile(dir, QStringLiteral("good.vcf"), card(QStringLiteral("N:A;B")));
        // The missing file comes first; the good file after it is still read.
        const ImportPlan plan =
            ContactImport::plan(book.db, {dir.filePath(QStringLiteral("gone.vcf")), good});
        QCOMPARE(plan.contacts.size(), 1);
        QCOMPARE(plan.problems.size(), 1);
        QCOMPARE(plan.problems[0].text(), QStringLiteral("gone.vcf: file not found"));
        QVERIFY(plan.summary().contains(QStringLiteral("1 file could not be read:\n"
                                                       "  gone.vcf: file not found")));
        // A missing file's problem carries no line number.
        QVERIFY(!plan.summary().contains(QStringLiteral("line")));
    }

    void cancelWritesNothing() {
        FreshBook book;
        QTemporaryDir dir;
        const QString file = writeFile(dir, QStringLiteral("many.vcf"),
                                       manyCards(600, QStringLiteral("\r\nCATEGORIES:New group")));
        const ImportPlan plan = ContactImport::plan(book.db, {file});
        QCOMPARE(plan.contacts.size(), 600);
        int calls = 0;
        // The callback reports progress and returns false, cancelling the write, once 250 of the
        // 600 contacts are done.
        const bool written = ContactImport::write(book.db, plan, [&](int done, int total) {
            ++calls;
            return !(done >= 250 && total == 600);
        });
        QVERIFY(!written);
        // At least two calls show that progress was reported before the cancel.
        QVERIFY(calls >= 2);
        // Neither the contacts nor the new group remain after the cancel.
        QCOMPARE(book.contacts().size(), 0);
        QCOMPARE(book.groups().size(), 0);
    }

    // The preview plans again for another group from what it read once.
    void readsEachFileOnce() {
        FreshBook book;
        QTemporaryDir dir;
        const QString file =
            writeFile(dir, QStringLiteral("once.vcf"), card(QStringLiteral("N:Once;Ann")));
        const ReadContacts read = ContactImport::read({file}, book.widths());
        // The file is deleted after reading, so both plans must work from what was read alone.
        QVERIFY(QFile::remove(file));
        const ImportPlan first = ContactImport::plan(book.db, read, QStringLiteral("Family"));
        const ImportPlan second = ContactImport::plan(book.db, read, QStringLiteral("Work"));
        QVERIFY2(second.problems.isEmpty(), qPrintable(second.summary()));
        // The fallback group is applied per plan, not stored in the read result.
        QCOMPARE(first.contacts.front()[Field::CategorieName], QStringLiteral("Family"));
        QCOMPARE(second.contacts.front()[Field::CategorieName], QStringLiteral("Work"));
    }

    // Planning straight from the files hands each card on as it is read;
    // the preview reads first and plans after. Both must give one plan.
    void planFromFilesEqualsPlanFromRead_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("groups, business kinds, twins")
            << QStringList{fixture("labels-3.0.vcf"), fixture("twins.vcf")} << QString();
        QTest::newRow("problems, pictures, a missing file")
            << QStringList{fixture("phone-export-2.1.vcf"), fixture("small-losses.vcf"),
                           QStringLiteral("/nonexistent/gone.vcf"), fixture("outlook-1252.csv")}
            << QString();
        QTest::newRow("CSV shapes")
            << QStringList{fixture("google.csv"), fixture("thunderbird.csv"),
                           fixture("no-year-birthdays.csv")}
            << QStringLiteral("friends");
    }
    void planFromFilesEqualsPlanFromRead() {
        QFETCH(QStringList, files);
        QFETCH(QString, fallback);
        FreshBook book;
        // A contact already here, so that the same one in a file is a duplicate.
        QVERIFY(ContactImport::write(book.db, ContactImport::plan(book.db, {files.front()})));
        book.db.execute(
            QStringLiteral("insert into _categories (Name, Business) values ('FRIENDS', 0)"));
        const ImportPlan direct = ContactImport::plan(book.db, files, fallback);
        const ImportPlan viaRead =
            ContactImport::plan(book.db, ContactImport::read(files, book.widths()), fallback);
        QVERIFY(direct.duplicates > 0);
        // Both plans must agree in summary, cards read, new groups and every contact's fields.
        QCOMPARE(direct.summary(), viaRead.summary());
        QCOMPARE(direct.cardsRead, viaRead.cardsRead);
        QCOMPARE(direct.newGroups(), viaRead.newGroups());
        QCOMPARE(direct.contacts.size(), viaRead.contacts.size());
        for (qsizetype i = 0; i < direct.contacts.size(); ++i)
            QCOMPARE(fieldsOf(direct.contacts[i]), fieldsOf(viaRead.contacts[i]));
    }

    void readingCanBeCancelled_data() {
        QTest::addColumn<qsizetype>("pieceSize");
        // A piece of 1 << 30 bytes exceeds the file, so it is read as a single piece. A piece of
        // 2000 bytes splits the 2000 cards into many pieces.
        QTest::newRow("in one go") << (qsizetype(1) << 30);
        QTest::newRow("in pieces on several threads") << qsizetype(2000);
    }
    void readingCanBeCancelled() {
        QFETCH(qsizetype, pieceSize);
        // The piece size is global, so the guard restores 1 << 19 when the test ends, even after a
        // failed check returns early.
        const auto restore = qScopeGuard([] { ContactImport::setPieceSize(qsizetype(1) << 19); });
        ContactImport::setPieceSize(pieceSize);
        FreshBook book;
        QTemporaryDir dir;
        const QString file = writeFile(dir, QStringLiteral("many.vcf"), manyCards(2000));
        QList<int> seen;
        // The callback receives a percentage and returns false, cancelling the read, once the
        // percentage reaches 50.
        const ReadContacts read = ContactImport::read({file}, book.widths(), [&](int percent) {
            seen << percent;
            return percent < 50;
        });
        QVERIFY(read.cancelled);
        QVERIFY(!seen.isEmpty());
        // The last report is between 50 and 99, so the read stopped after the cancel and before
        // the end.
        QVERIFY(seen.back() >= 50 && seen.back() < 100);
    }

    // A large file is read in pieces on several threads; whatever it holds,
    // what is read must be what one reading in one go gives, line numbers
    // and problems included.
    void readingInPiecesEqualsReadingWhole_data() {
        QTest::addColumn<QStringList>("files");
        QStringList fixtures;
        for (const QString& name :
             QDir(fixture("")).entryList({QStringLiteral("*.vcf"), QStringLiteral("*.csv")}))
            fixtures << fixture(name.toUtf8().constData());
        QTest::newRow("every fixture") << fixtures;
        const auto write = [&](const char* name, const QByteArray& bytes) {
            return writeFile(m_files, QLatin1String(name), bytes);
        };
        // The cards hold a byte order mark, a nested AGENT card, a quoted-printable soft break
        // followed by a BEGIN line, lone CR and lone LF line ends, an unterminated card, and
        // lower-case keywords. A reader splitting at the wrong place would describe these
        // differently.
        QTest::newRow("vCard cuts that must not hold") << QStringList{
            write("cuts.vcf",
                  "\xEF\xBB\xBF" + manyCards(3) +
                      // An agent's card begins a line inside the contact's.
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Outer;Ann\r\nAGENT:\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Agent;Bob\r\nTEL:123\r\nEND:VCARD\r\n"
                      "TEL;CELL:456\r\nEND:VCARD\r\n" +
                      // A soft line break joins the next line to the value.
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Soft;Cleo\r\n"
                      "NOTE;ENCODING=QUOTED-PRINTABLE:one=\r\n"
                      "BEGIN:VCARD\r\nEND:VCARD\r\n" +
                      manyCards(2) +
                      "stray text\nBEGIN:VCARD\rVERSION:4.0\rFN:Lone CR\rEND:VCARD\r" +
                      // A card never ended, then more.
                      "BEGIN:VCARD\nVERSION:3.0\nN:Open;Dan\n" + manyCards(3) +
                      "begin:vcard\nversion:3.0\nn:Small;Eve\nend:vcard\n"),
            // A line folded onto BEGIN:VCARD makes it no begin,
            // and no card follows.
            write("folded begin.vcf", manyCards(3) +
                                          "BEGIN:VCARD\r\tVERSION:2.1\r\nN:Folded;Fred\r\n"
                                          "END:VCARD\r\n")};
        // Each of the 130 cards holds a line that is not a property, so every card yields a
        // problem.
        QByteArray many;
        for (int i = 0; i < 130; ++i)
            many += "BEGIN:VCARD\nVERSION:3.0\nN:P" + QByteArray::number(i) +
                    "\nnot a line\nEND:VCARD\n";
        QTest::newRow("more problems than are listed") << QStringList{write("problems.vcf", many)};
        // The files test blank leading lines, doubled quotes, a quoted field holding line breaks
        // and BEGIN:VCARD, and lone CRs. They also test a quote inside a field, unclosed quotes, a
        // semicolon delimiter, a byte order mark mid-file, a header only, and columns that match
        // no field.
        QTest::newRow("CSV cuts that must not hold") << QStringList{
            write("cuts.csv", "\r\n\nFirstname,Lastname,Notes\r\n"
                              "Ann,\"Quote\"\"d\",\"two\nlines\nBEGIN:VCARD\"\r\n"
                              "Bob,Lone\rCarl,After a CR\n\n"
                              "Dan,Mid\"quote,\"\"\"x\"\"\ny\"\r\n"
                              "\"\"late,quote\"\nEve,\"Open\nFay,Gone\n"),
            write("semicolons.csv", "Firstname;Lastname\nAnn;One\nBob;Two\n"),
            write("byte order mark inside.csv",
                  "Firstname,Lastname\nAnn,One\n\xEF\xBB\xBF\nBob,Two\n"),
            write("header only.csv", "\n\n\"Firstname\",Lastname\n"),
            write("open under the header.csv", "Firstname,Lastname\rAnn,\"Open\r\nBob,Two\r\n"),
            write("nothing known.csv", "Colour,Size\nred,1\nblue,2\n")};
    }
    void readingInPiecesEqualsReadingWhole() {
        QFETCH(QStringList, files);
        const auto restore = qScopeGuard([] { ContactImport::setPieceSize(qsizetype(1) << 19); });
        FreshBook book;
        // The reference read uses the default piece size, and more than three lines shows that
        // something was read.
        const QStringList whole = described(ContactImport::read(files, book.widths()));
        QVERIFY(whole.size() > 3);
        // Pieces as small as one byte put a cut at every byte, so every boundary between pieces is
        // tested against the whole read.
        for (const qsizetype size : {1, 5, 40, 300}) {
            ContactImport::setPieceSize(size);
            const QStringList pieces = described(ContactImport::read(files, book.widths()));
            QCOMPARE(pieces, whole);
        }
    }

    void failureWritesNothing() {
        FreshBook book;
        ImportPlan plan = ContactImport::plan(book.db, {fixture("outlook-1252.csv")});
        QCOMPARE(plan.contacts.size(), 2);
        // A value longer than the column makes the database throw while the plan is being written.
        plan.contacts[1][Field::PersonalZip] = QStringLiteral("12345678901234"); // over its width
        QVERIFY_THROWS_EXCEPTION(DbError, ContactImport::write(book.db, plan));
        // Neither the first contact nor any group remains, so the whole plan was written in one
        // transaction and rolled back.
        QCOMPARE(book.contacts().size(), 0);
        QCOMPARE(book.groups().size(), 0);
    }

    void csvForms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // The birthday 14:30 gives the fraction .6042, which is 14.5 of 24 hours.
        QTest::newRow("our own header")
            << QByteArray(
                   "Firstname,Lastname,PersonalPhoneCode,PersonalHomePhone,Birthday\r\n"
                   "Ann,O'Neil,\"Antilles (Dutch) (+599)\",12345,1980-05-12T14:30:00.000\r\n")
            << QStringList{"Firstname=Ann", "Lastname=O'Neil",
                           "PersonalPhoneCode=Antilles (Dutch) (+599)", "PersonalHomePhone=12345",
                           "Birthday=29353.6042"};
        QTest::newRow("tabs, quotes doubled, line break inside")
            << QByteArray(
                   "First Name\tLast Name\tNotes\r\nAnn\tLee\t\"He said \"\"hi\"\"\nbye\"\r\n")
            << QStringList{"Firstname=Ann", "Lastname=Lee", "Notes=He said \"hi\"\nbye"};
        // Unnamed surplus values are labelled by their column number, and columns with unknown
        // headers by their header.
        QTest::newRow("unknown and surplus columns go to Notes")
            << QByteArray("First Name;Shoe size\nAnn;38;extra\n")
            << QStringList{"Firstname=Ann", "Notes=Shoe size: 38\nColumn 3: extra"};
        QTest::newRow("a column without a header is named by its number")
            << QByteArray("First Name,,Last Name\r\nAnn,x,Lee\r\n")
            << QStringList{"Firstname=Ann", "Lastname=Lee", "Notes=Column 2: x"};
        // The byte order mark and the empty line are skipped, and a last row without a line break
        // is still read.
        QTest::newRow("empty lines skipped, last line without break")
            << QByteArray("\xef\xbb\xbf"
                          "Last Name,E-mail Address\r\n\r\nLee,lee@x.org")
            << QStringList{"Lastname=Lee", "PersonalEmail1=lee@x.org"};
    }
    void csvForms() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        FreshBook book;
        QList<ImportProblem> problems;
        // mapAll maps the bytes directly, without a file, collecting problems in the given list.
        const auto results = mapAll(bytes, ContactImport::Format::Csv, book.widths(), &problems);
        QCOMPARE(problems.size(), 0);
        QCOMPARE(results.size(), 1);
        expected.sort();
        QCOMPARE(fieldsOf(results.front().record), expected);
    }
};

QTEST_GUILESS_MAIN(ContactImportTest)
#include "ContactImportTest.moc"
