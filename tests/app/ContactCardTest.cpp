/*
 * Tests ContactCard::compose, which builds a list of styled runs from a field-reading function.
 * Each run is turned into one line of text (size, bold, italic, colour role, then its text with
 * CRLF made visible) and compared with lists built by the name, heading, label and value helpers.
 * Data-driven cases come in pairs of slots: the _data slot adds rows and the matching slot fetches
 * and checks them. The file also checks that plainText joins the runs' texts, that an empty
 * FieldText reads every field as empty, and how ContactAvatar derives initials and a colour.
 */
#include "app/ContactCard.h"
#include "app/ContactAvatar.h"

#include <QSet>
#include <QTest>

using namespace adrelo;

namespace {

using Record = QMap<QString, QString>;

// Field look-up as the cursor does it: by name ignoring case, missing reads empty.
FieldText reader(const Record& record) {
    // Keys are lowercased once here and each look-up lowercases the name, so "PERSONALWEBPAGE"
    // finds "PersonalWebpage". If two keys differ only in case, the one later in map order
    // overwrites the other.
    Record folded;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        folded.insert(it.key().toLower(), it.value());
    // The lambda captures the folded map by value, so the returned reader outlives the record
    // passed in. QMap::value returns an empty QString for a missing name.
    return [folded](const QString& name) { return folded.value(name.toLower()); };
}

// One line per run: size, B/-, I/-, H(eading)/b(ody), then the text with its breaks shown.
QString describe(const CardRun& run) {
    // Only the CRLF pair is made visible; a lone "\n" stays as it is. For example, "a\r\nb"
    // becomes "a<CRLF>b".
    QString text = run.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("<CRLF>"));
    // A 12-point bold heading run "Anna \r\n" gives "12 B-H Anna <CRLF>". Bold and italic each
    // take a single letter, or "-" when unset.
    return QStringLiteral("%1 %2%3%4 %5")
        .arg(run.pointSize)
        .arg(run.bold ? 'B' : '-')
        .arg(run.italic ? 'I' : '-')
        .arg(run.colour == CardColour::Heading ? 'H' : 'b')
        .arg(text);
}

// One line per run, in run order, so a compared list shows exactly which run differs.
QStringList describe(const QList<CardRun>& runs) {
    QStringList lines;
    for (const CardRun& run : runs)
        lines << describe(run);
    return lines;
}

// The name line is 12-point bold in the heading colour and always ends with a break. First and
// last name are joined by a blank, so an empty record gives " ".
QString name(const QString& s) {
    return QStringLiteral("12 B-H ") + s + QStringLiteral("<CRLF>");
}
// Headings are 8-point italic in the heading colour. No break is added, so each caller writes its
// own.
QString heading(const QString& s) {
    return QStringLiteral("8 -IH ") + s;
}
// A label is italic body text with no break, so its value follows on the same line.
QString label(const QString& s) {
    return QStringLiteral("8 -Ib ") + s;
}
// A value is bold italic body text, and the helper adds the break that ends the line.
QString value(const QString& s) {
    return QStringLiteral("8 BIb ") + s + QStringLiteral("<CRLF>");
}
// Both section headings appear in every expected list, even when the section has no fields.
const QString kPersonal = heading(QStringLiteral("(Personal)<CRLF>"));
const QString kBusiness = heading(QStringLiteral("(Business)<CRLF>"));
// The indent of seventeen blanks that follows the first address line's break.
const QString k17(17, QLatin1Char(' '));

} // namespace

class ContactCardTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a record with the full list of run lines expected from it.
    void composesRuns_data() {
        QTest::addColumn<Record>("record");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty record: name line is one blank")
            << Record{} << QStringList{name(" "), kPersonal, kBusiness};
        QTest::newRow("only a first name: three lines")
            << Record{{"Firstname", "Anna"}} << QStringList{name("Anna "), kPersonal, kBusiness};
        QTest::newRow("only a last name")
            << Record{{"Lastname", "Berg"}} << QStringList{name(" Berg"), kPersonal, kBusiness};
        QTest::newRow("field names read ignoring case")
            << Record{{"PERSONALWEBPAGE", "example.org"}, {"businesswebpage", "firm.example"}}
            << QStringList{
                   name(" "), kPersonal,           label("WebPage : "),  value("example.org"),
                   kBusiness, label("WebPage : "), value("firm.example")};
        // Notes five characters over the limit are cut at kShownCharacters, then get an ellipsis
        // and a count of what was left out: "(5 more characters)".
        QTest::newRow("megabytes of notes are shown cut")
            << Record{{"Notes", QString(ContactCard::kShownCharacters + 5, u'x')}}
            << QStringList{name(" "), kPersonal, kBusiness, heading("<CRLF>(Notes)<CRLF>"),
                           label(QString(ContactCard::kShownCharacters, u'x') +
                                 QStringLiteral("\u2026 (5 more characters)<CRLF>"))};
        // A value of blanks only still counts as given: it is not trimmed away.
        QTest::newRow("blanks-only value is shown")
            << Record{{"PersonalCity", "  "}}
            << QStringList{name(" "), kPersonal, label("City : "), value("  "), kBusiness};
        // With only the first address line, the value still ends with the break and the seventeen
        // blanks, and no second line follows.
        QTest::newRow("address1 without address2: line of 17 blanks")
            << Record{{"PersonalAddress1", "1 High St"}}
            << QStringList{name(" "), kPersonal, label("Address : "),
                           value("1 High St<CRLF>" + k17), kBusiness};
        // With only the second address line, no Address entry appears at all: address 1 alone
        // decides whether the address is shown.
        QTest::newRow("address2 without address1: no address")
            << Record{{"PersonalAddress2", "Flat 2"}, {"BusinessAddress2", "Floor 3"}}
            << QStringList{name(" "), kPersonal, kBusiness};
        QTest::newRow("business address with second line")
            << Record{{"BusinessAddress1", "Dock Rd 4"}, {"BusinessAddress2", "Unit 7"}}
            << QStringList{name(" "), kPersonal, kBusiness, label("Address : "),
                           value("Dock Rd 4<CRLF>" + k17 + "Unit 7")};
        // Ids, phone codes, the extension, the birthday and the group fields add nothing to the
        // card.
        QTest::newRow("fields never shown") << Record{{"id", "7"},
                                                      {"PersonalPhoneCode", "UK (+44)"},
                                                      {"BusinessPhoneCode", "USA (+1)"},
                                                      {"BusinessExt", "12"},
                                                      {"Birthday", "30000"},
                                                      {"Categorie", "1"},
                                                      {"CategorieName", "Friends"}}
                                            << QStringList{name(" "), kPersonal, kBusiness};
        // The notes heading starts with its own blank line. Breaks inside the notes are kept, and
        // one break is added at the end.
        QTest::newRow("notes with a blank line before the heading, inner breaks kept")
            << Record{{"Firstname", "Jo"}, {"Notes", "line one\r\nline two"}}
            << QStringList{name("Jo "), kPersonal, kBusiness, heading("<CRLF>(Notes)<CRLF>"),
                           label("line one<CRLF>line two<CRLF>")};

        // Every shown field is filled, with accented names, so the expected list fixes the
        // complete card order.
        Record full{{"Firstname", "Émile"},
                    {"Lastname", "Müller"},
                    {"PersonalHomePhone", "h"},
                    {"PersonalMobilePhone", "m"},
                    {"PersonalEmail1", "e1"},
                    {"PersonalEmail2", "e2"},
                    {"PersonalWebpage", "w"},
                    {"PersonalAddress1", "a1"},
                    {"PersonalAddress2", "a2"},
                    {"PersonalCity", "c"},
                    {"PersonalState", "s"},
                    {"PersonalZip", "z"},
                    {"PersonalCountry", "co"},
                    {"BusinessPhone1", "p1"},
                    {"BusinessPhone2", "p2"},
                    {"BusinessMobile", "bm"},
                    {"BusinessFax", "f"},
                    {"BusinessEmail", "be"},
                    {"BusinessWebPage", "bw"},
                    {"BusinessTitle", "t"},
                    {"BusinessDepartment", "d"},
                    {"BusinessCompany", "cp"},
                    {"BusinessAddress1", "b1"},
                    {"BusinessAddress2", "b2"},
                    {"BusinessCity", "bc"},
                    {"BusinessState", "bs"},
                    {"BusinessZip", "bz"},
                    {"BusinessCountry", "bco"},
                    {"Notes", "n"}};
        // Personal fields come first, then business, then notes. Each section keeps a fixed label
        // order, and the two Mobile and EMail labels tell the sections apart only by position.
        QTest::newRow("every field, in card order") << full
                                                    << QStringList{name("Émile Müller"),
                                                                   kPersonal,
                                                                   label("Home Phone : "),
                                                                   value("h"),
                                                                   label("Mobile : "),
                                                                   value("m"),
                                                                   label("EMail : "),
                                                                   value("e1"),
                                                                   label("Add Email : "),
                                                                   value("e2"),
                                                                   label("WebPage : "),
                                                                   value("w"),
                                                                   label("Address : "),
                                                                   value("a1<CRLF>" + k17 + "a2"),
                                                                   label("City : "),
                                                                   value("c"),
                                                                   label("State/Prov. : "),
                                                                   value("s"),
                                                                   label("Zip : "),
                                                                   value("z"),
                                                                   label("Country : "),
                                                                   value("co"),
                                                                   kBusiness,
                                                                   label("Phone1 : "),
                                                                   value("p1"),
                                                                   label("Phone2 : "),
                                                                   value("p2"),
                                                                   label("Mobile : "),
                                                                   value("bm"),
                                                                   label("Fax : "),
                                                                   value("f"),
                                                                   label("EMail : "),
                                                                   value("be"),
                                                                   label("WebPage : "),
                                                                   value("bw"),
                                                                   label("Title : "),
                                                                   value("t"),
                                                                   label("Department : "),
                                                                   value("d"),
                                                                   label("Company : "),
                                                                   value("cp"),
                                                                   label("Address : "),
                                                                   value("b1<CRLF>" + k17 + "b2"),
                                                                   label("City : "),
                                                                   value("bc"),
                                                                   label("State/Prov. : "),
                                                                   value("bs"),
                                                                   label("Zip : "),
                                                                   value("bz"),
                                                                   label("Country : "),
                                                                   value("bco"),
                                                                   heading("<CRLF>(Notes)<CRLF>"),
                                                                   label("n<CRLF>")};
    }

    void composesRuns() {
        QFETCH(Record, record);
        QFETCH(QStringList, expected);
        // The reader is built from the row's record and the described runs are compared whole, so
        // a missing, extra or reordered run fails.
        QCOMPARE(describe(ContactCard::compose(reader(record))), expected);
    }

    // plainText joins the run texts with no markers. The name "Anna " with its break is followed
    // by the two headings, each with its own break.
    void onlyFirstNameGivesThreeLines() {
        const QString text =
            ContactCard::plainText(ContactCard::compose(reader({{"Firstname", "Anna"}})));
        QCOMPARE(text, QStringLiteral("Anna \r\n(Personal)\r\n(Business)\r\n"));
    }

    // An empty FieldText gives the same card as an empty record: every field reads empty and no
    // call fails.
    void nullReaderReadsEveryFieldEmpty() {
        QCOMPARE(ContactCard::plainText(ContactCard::compose(FieldText())),
                 QStringLiteral(" \r\n(Personal)\r\n(Business)\r\n"));
    }

    // Initials take the first letter of the first name and the first letter of the last name,
    // uppercased, skipping leading punctuation. So "(Bob)" gives B and "'t Hooft" gives T, while
    // accented letters are kept and uppercased.
    void avatarInitials_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("initials");
        QTest::newRow("both") << "ann"
                              << "Lee"
                              << "AL";
        QTest::newRow("first only") << "Ann"
                                    << ""
                                    << "A";
        QTest::newRow("last only") << ""
                                   << "lee"
                                   << "L";
        QTest::newRow("accented") << "\u00e9lise"
                                  << "\u00d6berg"
                                  << "\u00c9\u00d6";
        QTest::newRow("leading punctuation") << "(Bob)"
                                             << "'t Hooft"
                                             << "BT";
        QTest::newRow("none") << ""
                              << ""
                              << "";
    }
    void avatarInitials() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, initials);
        // A missing name contributes no letter, so two empty names give an empty string.
        QCOMPARE(ContactAvatar::initialsOf(first, last), initials);
    }

    // The same name, in any case, always gets the same colour; names differ.
    void avatarColourFollowsTheName() {
        // Case and surrounding blanks do not change the colour.
        QCOMPARE(ContactAvatar::colourOf(QStringLiteral("Ann Lee")),
                 ContactAvatar::colourOf(QStringLiteral(" ANN LEE ")));
        QSet<QRgb> colours;
        for (const char* name : {"Ann Lee", "Bob Brown", "Eve Adams", "Zo\u00eb Bront\u00eb",
                                 "Carl Young", "Dora Hill"})
            colours << ContactAvatar::colourOf(QString::fromUtf8(name)).rgb();
        // Six different names must yield at least four colours, so a few shared colours are
        // allowed.
        QVERIFY(colours.size() >= 4);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(ContactCardTest)
#include "ContactCardTest.moc"
