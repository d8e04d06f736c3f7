// One card in, contact fields out; malformed files in, messages out.

#include "InterchangeTestSupport.h"

#include "interchange/TextDecoder.h"

using namespace adrelo;
using namespace adrelo::test;

namespace {

// The card's lines, "\n" between them, become a CRLF card of the version.
QByteArray card(const QString& version, const QString& lines) {
    // Lines are joined with "\n" and every "\n" then becomes CRLF, so rows are written with plain
    // newlines; an empty lines argument still leaves an empty line between VERSION and END.
    QString text = QStringLiteral("BEGIN:VCARD\nVERSION:") + version + u'\n' + lines +
                   QStringLiteral("\nEND:VCARD\n");
    return text.replace(u'\n', QLatin1String("\r\n")).toUtf8();
}

// Every byte of a literal that holds NULs, without its terminator: counting
// them by hand once read past the end.
template <std::size_t N> QByteArray bytes(const char (&literal)[N]) {
    // N - 1 drops only the NUL the compiler appends; NULs inside the literal stay, whereas the
    // const char* constructor of QByteArray would stop at the first one.
    return QByteArray(literal, qsizetype(N - 1));
}

} // namespace

// A single book is created once for the whole run, and its field widths are passed to every mapAll
// call.
class VCardImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshBook> m_book;

private slots:
    // Runs once before all other slots; every test function dereferences m_book, so it must exist
    // first.
    void initTestCase() { m_book = std::make_unique<FreshBook>(); }

    // Each row gives the version, the property lines and the expected fields as "Name=value"
    // strings; their order does not matter because the test sorts them.
    void mapsOneCard_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("names and home phone")
            << "3.0"
            << "N:Smith;John;;;\nFN:John Smith\nTEL;TYPE=HOME,VOICE:555 1234"
            << QStringList{"Firstname=John", "Lastname=Smith", "PersonalHomePhone=555 1234"};
        // The continuation starts with two blanks; one is taken as the fold marker and the other
        // stays, giving "long note".
        QTest::newRow("folded line loses one blank")
            << "3.0"
            << "N:Doe;Jo\nNOTE:This is a long\n  note"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=This is a long note"};
        // The single blank before "two" is kept, so the words stay apart as "one two".
        QTest::newRow("2.1 folding keeps its blank")
            << "2.1"
            << "N:Doe;Jo\nNOTE:one\n two"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=one two"};
        // Escaped comma, semicolon, newline and backslash are undone, and the escaped semicolon
        // inside N stays in the given name instead of splitting the components.
        QTest::newRow("escapes") << "3.0"
                                 << "N:O'Hara\\, Jr.;Ann\\;Marie\nNOTE:a\\,b\\;c\\nd\\\\e"
                                 << QStringList{"Firstname=Ann;Marie", "Lastname=O'Hara, Jr.",
                                                "Notes=a,b;c\nd\\e"};
        // The third address has no field left and goes to Notes with the label found through the
        // shared item2 group prefix.
        QTest::newRow("labelled third e-mail goes to Notes")
            << "3.0"
            << "N:Doe;Jo\nitem1.EMAIL;TYPE=INTERNET:a@x.org\nEMAIL:b@x.org\n"
               "item2.EMAIL;TYPE=INTERNET:c@x.org\nitem2.X-ABLabel:School"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalEmail1=a@x.org",
                           "PersonalEmail2=b@x.org", "Notes=E-mail (School): c@x.org"};
        // The label's _$!< and >!$_ wrapping is removed; an Assistant phone has no field, so it
        // goes to Notes while the plain TEL fills the home phone.
        QTest::newRow("apple label of a phone")
            << "3.0"
            << "N:Doe;Jo\nitem1.TEL:0123\nitem1.X-ABLabel:_$!<Assistant>!$_\nTEL:0456"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalHomePhone=0456",
                           "Notes=Phone (Assistant): 0123"};
        QTest::newRow("quoted-printable with charset")
            << "2.1"
            << "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;"
            << QStringList{"Firstname=Jürgen", "Lastname=Müller"};
        // A trailing "=" joins the next line with nothing between, and the encoded CR LF pair
        // becomes a single newline in the note.
        QTest::newRow("quoted-printable soft breaks, Latin-1, CRLF inside")
            << "2.1"
            << "N:Doe;Jo\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Caf=E9 au =\nlait=0D=0A"
               "ligne 2"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=Café au lait\nligne 2"};
        // QUOTED-PRINTABLE appears as a bare parameter and no CHARSET is given, yet the bytes are
        // expected to decode as UTF-8.
        QTest::newRow("bare QUOTED-PRINTABLE, no charset")
            << "2.1"
            << "N;QUOTED-PRINTABLE:=C3=89lodie;Zo=C3=A9"
            << QStringList{"Firstname=Zoé", "Lastname=Élodie"};
        // The folded base64 continuation must not be read as a property or land in Notes, and the
        // N after it is still read.
        QTest::newRow("base64 photo skipped")
            << "3.0"
            << "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg\n AAAAAAAA\nN:Doe;Jane"
            << QStringList{"Firstname=Jane", "Lastname=Doe"};
        // The base64 continues on unindented lines up to the blank line, and the N after that
        // blank line must still be read.
        QTest::newRow("2.1 base64 photo without indent")
            << "2.1"
            << "PHOTO;ENCODING=BASE64;TYPE=JPEG:\n/9j/4AAQSkZJRg\nAAAAAAAA\n\nN:Doe;Jane"
            << QStringList{"Firstname=Jane", "Lastname=Doe"};
        QTest::newRow("4.0 data URI photo skipped")
            << "4.0"
            << "N:Doe;Jane;;;\nPHOTO:data:image/png;base64,iVBORw0KGgo="
            << QStringList{"Firstname=Jane", "Lastname=Doe"};
        // Types come as a comma list, repeated TYPE parameters, bare parameters and a quoted list,
        // in either letter case; the two work voice numbers fill BusinessPhone1 and then
        // BusinessPhone2.
        QTest::newRow("TYPE in every spelling")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=work,voice:111\nTEL;TYPE=WORK;TYPE=CELL:222\nTEL;WORK;FAX:333\n"
               "TEL;CELL:444\nTEL;TYPE=\"work,voice\":555"
            << QStringList{"Firstname=Jo",       "Lastname=Doe",    "BusinessPhone1=111",
                           "BusinessMobile=222", "BusinessFax=333", "PersonalMobilePhone=444",
                           "BusinessPhone2=555"};
        // PREF puts 456 ahead of 789 although it comes later in the card.
        QTest::newRow("2.1 PREF comes first")
            << "2.1"
            << "N:Doe;Jo\nTEL;HOME;VOICE:123\nTEL;WORK;VOICE:789\nTEL;WORK;VOICE;PREF:456"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalHomePhone=123",
                           "BusinessPhone1=456", "BusinessPhone2=789"};
        // PREF=1 puts c@x first, a@x takes the second field, and b@x overflows to Notes with its
        // type.
        QTest::newRow("4.0 PREF=1 first, overflow to Notes")
            << "4.0"
            << "N:Doe;Jo;;;\nEMAIL;TYPE=home:a@x\nEMAIL;TYPE=home:b@x\nEMAIL;TYPE=home;PREF=1:c@x"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalEmail1=c@x",
                           "PersonalEmail2=a@x", "Notes=E-mail (home): b@x"};
        QTest::newRow("work e-mail, typed web pages")
            << "3.0"
            << "N:Doe;Jo\nEMAIL;TYPE=WORK:jo@acme.com\nURL:http://jo.me\nURL;TYPE=WORK:http://"
               "acme.com"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "BusinessEmail=jo@acme.com",
                           "PersonalWebpage=http://jo.me", "BusinessWebPage=http://acme.com"};
        // Both personal numbers share +44, so it moves to PersonalPhoneCode and each number loses
        // its code and blanks and gains a leading 0.
        QTest::newRow("own calling code taken off")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=HOME:+44 20 7946 0958\nTEL;TYPE=CELL:+44 7700 900123"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalPhoneCode=UK (+44)",
                           "PersonalHomePhone=02079460958", "PersonalMobilePhone=07700900123"};
        // Unlike the +44 and +49 rows, this number keeps its code and spacing and no
        // BusinessPhoneCode is set.
        QTest::newRow("code shared by several entries kept whole")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=WORK:+1 555 0100"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "BusinessPhone1=+1 555 0100"};
        // Only +44 becomes the personal code; the +33 mobile keeps its code and spacing.
        QTest::newRow("second code on the same side kept whole")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=HOME:+44 20 7946\nTEL;TYPE=CELL:+33 6 12 34 56 78"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalPhoneCode=UK (+44)",
                           "PersonalHomePhone=207946", "PersonalMobilePhone=+33 6 12 34 56 78"};
        // Without blanks the code is still split off: +49 becomes the business code and the rest
        // is kept with a leading 0.
        QTest::newRow("digits run together")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=WORK:+4930123456"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "BusinessPhoneCode=Germany (+49)",
                           "BusinessPhone1=030123456"};
        // A tel: URI is read: its dashes are dropped, ";ext=" goes to BusinessExt, and +33 becomes
        // the business code.
        QTest::newRow("tel URI with extension")
            << "4.0"
            << "N:Doe;Jo;;;\nTEL;VALUE=uri;TYPE=work:tel:+33-1-23-45-67-89;ext=12"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "BusinessPhoneCode=France (+33)",
                           "BusinessPhone1=0123456789", "BusinessExt=12"};
        QTest::newRow("apple mobile label")
            << "3.0"
            << "N:Doe;Jo\nitem1.TEL:0700\nitem1.X-ABLabel:_$!<Mobile>!$_"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "PersonalMobilePhone=0700"};
        // A pager number has no field, so it goes to Notes with its type in lower case.
        QTest::newRow("pager has no field")
            << "3.0"
            << "N:Doe;Jo\nTEL;TYPE=PAGER:999"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=Phone (pager): 999"};
        // ADR components are post box, extended address, street, city, region, postal code and
        // country; the extended part becomes Address2 and the post box, which has no field, goes
        // to Notes.
        QTest::newRow("home address with PO box")
            << "3.0"
            << "N:Doe;Jo\nADR;TYPE=HOME:PO 5;Apt 3;12 Main St;Springfield;IL;62701;USA"
            << QStringList{"Firstname=Jo",
                           "Lastname=Doe",
                           "PersonalAddress1=12 Main St",
                           "PersonalAddress2=Apt 3",
                           "PersonalCity=Springfield",
                           "PersonalState=IL",
                           "PersonalZip=62701",
                           "PersonalCountry=USA",
                           "Notes=PO box (home): PO 5"};
        // The escaped newline splits the street over Address1 and Address2; the empty post box and
        // country set nothing.
        QTest::newRow("work street of two lines")
            << "3.0"
            << "N:Doe;Jo\nADR;TYPE=WORK:;;1 Loop\\nBuilding 2;Cupertino;CA;95014;"
            << QStringList{"Firstname=Jo",
                           "Lastname=Doe",
                           "BusinessAddress1=1 Loop",
                           "BusinessAddress2=Building 2",
                           "BusinessCity=Cupertino",
                           "BusinessState=CA",
                           "BusinessZip=95014"};
        // The first ORG component is the company; the remaining units are joined with ", " into
        // the department.
        QTest::newRow("organisation and title")
            << "3.0"
            << "N:Doe;Jo\nORG:Acme;Sales;EMEA\nTITLE:Manager"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "BusinessCompany=Acme",
                           "BusinessDepartment=Sales, EMEA", "BusinessTitle=Manager"};
        // The dashed date must give the same stored Birthday as the basic form in the next row.
        QTest::newRow("birthday with dashes")
            << "3.0"
            << "N:Doe;Jo\nBDAY:1980-05-12"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=29353.0000"};
        QTest::newRow("birthday basic form")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:19800512"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=29353.0000"};
        // A date without a year is stored as --MM-DD text, with the dash added when the basic form
        // had none; 29 February is accepted without a year.
        QTest::newRow("birthday without year")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:--0512"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=--05-12"};
        QTest::newRow("birthday without year, dashed")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:--11-02"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=--11-02"};
        QTest::newRow("birthday without year on 29 February")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:--0229"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=--02-29"};
        // When the omit-year parameter names the date's own year, the year is dropped and --MM-DD
        // stored; the next row shows the parameter name matched in lower case as well.
        QTest::newRow("Apple's omitted year")
            << "3.0"
            << "N:Doe;Jo\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-11-02"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=--11-02"};
        QTest::newRow("Apple's omitted year, basic form")
            << "3.0"
            << "N:Doe;Jo\nBDAY;x-apple-omit-year=1604;VALUE=date:16041102"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=--11-02"};
        // When the parameter names a different year from the date's, the date keeps its year.
        QTest::newRow("Apple's mark on another year keeps the year")
            << "3.0"
            << "N:Doe;Jo\nBDAY;X-APPLE-OMIT-YEAR=1604:1980-05-12"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=29353.0000"};
        // Month 13 does not exist, so the raw value goes to Notes.
        QTest::newRow("a month that is none kept in Notes")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:--1302"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=Birthday: --1302"};
        // Only the first birthday fills the field; a later one goes to Notes, written as --MM-DD.
        QTest::newRow("second birthday without year kept in Notes")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY:19800512\nBDAY:--0512"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Birthday=29353.0000",
                           "Notes=Birthday: --05-12"};
        QTest::newRow("birthday as text kept in Notes")
            << "4.0"
            << "N:Doe;Jo;;;\nBDAY;VALUE=text:circa 1950"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=Birthday: circa 1950"};
        // CATEGORIES is split on commas: the first becomes the group and each other one goes to
        // Notes.
        QTest::newRow("first category is the group")
            << "3.0"
            << "N:Doe;Jo\nCATEGORIES:Friends,Chess club"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "CategorieName=Friends",
                           "Notes=Category: Chess club"};
        // The control characters, including DEL, are removed from each value.
        QTest::newRow("control characters dropped")
            << "3.0"
            << "N:Do\u0001e;J\u007fo\nNOTE:a\u0002b"
            << QStringList{"Firstname=Jo", "Lastname=Doe", "Notes=ab"};
        // Properties without a field are kept in Notes after the NOTE text as labelled lines in
        // card order; an unknown X- property keeps its own name as label.
        QTest::newRow("nothing is lost")
            << "4.0"
            << "N:Doe;Jo;;;\nNOTE:Met in Rome\nNICKNAME:Jojo\nX-FOO:bar\nIMPP:xmpp:jo@jabber.org\n"
               "ANNIVERSARY:20010615\nGENDER:F"
            << QStringList{"Firstname=Jo", "Lastname=Doe",
                           "Notes=Met in Rome\nNickname: Jojo\nX-FOO: bar\nIM: "
                           "xmpp:jo@jabber.org\nAnniversary: 20010615\nGender: F"};
        // The company name is wider than the book allows for BusinessCompany, so it goes to Notes
        // instead, labelled "Company".
        QTest::newRow("value longer than its field")
            << "3.0"
            << "N:Doe;Jo\nORG:The International Society of Very Long Company Names Ltd"
            << QStringList{"Firstname=Jo", "Lastname=Doe",
                           "Notes=Company: The International Society of Very Long Company Names "
                           "Ltd"};
        // With no N, FN is split at its last blank: the last word becomes the surname and the rest
        // the first name.
        QTest::newRow("full name only")
            << "3.0"
            << "FN:Mary Ann Smith" << QStringList{"Firstname=Mary Ann", "Lastname=Smith"};
        // An FN that differs from the name built from N goes to Notes; in the next row FN equals
        // prefix, given, additional, family and suffix joined by blanks and is not added.
        QTest::newRow("full name that differs")
            << "3.0"
            << "N:Smith;John\nFN:Johnny"
            << QStringList{"Firstname=John", "Lastname=Smith", "Notes=Full name: Johnny"};
        // The additional name joins the first name; prefix and suffix go to Notes on separate
        // lines.
        QTest::newRow("prefix and suffix")
            << "3.0"
            << "N:Smith;John;Paul;Dr.;Jr.\nFN:Dr. John Paul Smith Jr."
            << QStringList{"Firstname=John Paul", "Lastname=Smith",
                           "Notes=Name prefix: Dr.\nName suffix: Jr."};
        // N has every component empty and FN equals ORG, so only the company is set and FN is not
        // split into a person's name.
        QTest::newRow("company card")
            << "3.0"
            << "N:;;;;\nFN:Acme Ltd\nORG:Acme Ltd" << QStringList{"BusinessCompany=Acme Ltd"};
    }
    // Each row must give exactly one record and no problems; expected is sorted before it is
    // compared with fieldsOf's list.
    void mapsOneCard() {
        QFETCH(QString, version);
        QFETCH(QString, lines);
        QFETCH(QStringList, expected);
        QList<ImportProblem> problems;
        const auto results =
            mapAll(card(version, lines), ContactImport::Format::VCard, m_book->widths(), &problems);
        QCOMPARE(problems.size(), 0);
        QCOMPARE(results.size(), 1);
        expected.sort();
        QCOMPARE(fieldsOf(results.front().record), expected);
    }

    // Each row gives the input, how many cards still come out, the line the single problem names,
    // and a fragment its message must contain.
    void reportsWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("card without END, another follows")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                          "N:C;D\r\nEND:VCARD\r\n")
            << 1 << 1 << "has no END:VCARD";
        QTest::newRow("file cut short")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nEND:VCARD\r\nBEGIN:VCARD\r\n"
                          "VERSION:3.0\r\nN:C;D\r\nNOTE:cut he")
            << 1 << 5 << "has no END:VCARD";
        QTest::newRow("unknown version")
            << QByteArray("BEGIN:VCARD\r\nVERSION:5.0\r\nN:A;B\r\nEND:VCARD\r\n") << 0 << 2
            << "unknown vCard version \"5.0\"";
        QTest::newRow("broken quoted-printable is kept and reported")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:A;B\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE:abc=G1def\r\nEND:VCARD\r\n")
            << 1 << 4 << "broken quoted-printable sequence \"=G1\"";
        QTest::newRow("line without a colon")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nthis is no property\r\n"
                          "END:VCARD\r\n")
            << 1 << 4 << "not a property";
        QTest::newRow("binary garbage")
            << bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0") << 0 << 1 << "binary data";
        QTest::newRow("text that is no vCard")
            << QByteArray("Dear John,\r\nthanks for the cards.\r\n") << 0 << 1
            << "no BEGIN:VCARD found";
        QTest::newRow("END without BEGIN")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nEND:VCARD\r\nEND:VCARD\r\n") << 1
            << 5 << "text outside a card";
    }
    // Exactly one problem is allowed; its file must be test.vcf and text() must begin with
    // "test.vcf, line ", so the line number follows the file name.
    void reportsWhatItCannotRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, cards);
        QFETCH(int, line);
        QFETCH(QString, message);
        QList<ImportProblem> problems;
        const auto results =
            mapAll(bytes, ContactImport::Format::VCard, m_book->widths(), &problems);
        QCOMPARE(results.size(), cards);
        QVERIFY2(problems.size() == 1, qPrintable(QString::number(problems.size())));
        QCOMPARE(problems.front().line, line);
        QCOMPARE(problems.front().file, QStringLiteral("test.vcf"));
        QVERIFY2(problems.front().message.contains(message), qPrintable(problems.front().text()));
        QVERIFY(problems.front().text().startsWith(QStringLiteral("test.vcf, line ")));
    }

    // The invalid "=G1" stays literal while "=C3=A9" after it still decodes, so one bad escape
    // does not stop decoding of the rest of the value.
    void brokenQuotedPrintableKeepsTheText() {
        const auto results =
            mapAll(QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:A;B\r\nNOTE;"
                              "ENCODING=QUOTED-PRINTABLE:abc=G1d=C3=A9\r\nEND:VCARD"),
                   ContactImport::Format::VCard, m_book->widths());
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.front().record[Field::Notes], QStringLiteral("abc=G1dé"));
    }

    // Rows cover byte-order marks for UTF-8 and both UTF-16 orders, single-byte text with bytes
    // that are not valid UTF-8, and a four-byte UTF-8 sequence.
    void decodesText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9") << QStringLiteral("Café");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf"
                                                      "Caf\xc3\xa9")
                                        << QStringLiteral("Café");
        QTest::newRow("UTF-16LE with BOM") << bytes("\xff\xfe"
                                                    "C\0a\0f\0\xe9\0")
                                           << QStringLiteral("Café");
        QTest::newRow("UTF-16BE with BOM")
            << bytes("\xfe\xff\0C\0a\0f\0\xe9") << QStringLiteral("Café");
        // The bytes 0x80, 0x93 and 0x94 must come out as €, “ and ”, which is the Windows-1252
        // reading rather than Latin-1.
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xe9 \x80 \x93quoted\x94") << QStringLiteral("Café € “quoted”");
        // An overlong two-byte form is invalid UTF-8, so the whole input is read as single bytes.
        QTest::newRow("overlong UTF-8 is not UTF-8")
            << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x8e\x89") << QStringLiteral("🎉");
    }
    // TextDecoder::decode is called directly on the raw bytes, with no card around them.
    void decodesText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextDecoder::decode(bytes), text);
    }
};

QTEST_GUILESS_MAIN(VCardImportTest)
#include "VCardImportTest.moc"
