/*
 * Checks the strings LinkFormat builds for web, map and mail links, and that LinkFormat::toUrl
 * turns them into valid URLs whose encoded bytes are what a browser or mail handler receives. Each
 * data function feeds rows of stored field values and expected text into the slot of the same name
 * through QFETCH, so a new case is just a new row. The last two slots go beyond string comparison:
 * they encode each link with QUrl and, for the map link, parse its query back with QUrlQuery.
 */
#include "actions/LinkFormat.h"

#include <QTest>
#include <QUrlQuery>

using namespace adrelo;

namespace {
// Fixed head and tail of every map link; the mapLink rows spell out only the q value between them.
const QString kMaps = QStringLiteral("http://maps.google.com/maps?q=");
const QString kIe = QStringLiteral("&ie=UTF-8");
} // namespace

class LinkFormatTest : public QObject {
    Q_OBJECT

private slots:
    void webLink_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("host only") << "www.example.com"
                                   << "http://www.example.com";
        QTest::newRow("http kept") << "http://example.com/a"
                                   << "http://example.com/a";
        QTest::newRow("HTTP in capitals kept") << "HTTP://EXAMPLE.COM"
                                               << "HTTP://EXAMPLE.COM";
        QTest::newRow("https kept") << "https://example.com"
                                    << "https://example.com";
        QTest::newRow("HTTPS in capitals kept") << "HTTPS://Example.com"
                                                << "HTTPS://Example.com";
        QTest::newRow("mixed-case https kept") << "hTtPs://example.com"
                                               << "hTtPs://example.com";
        // ftp and file links are not left as they stand: they get the prefix too, so the result is
        // always handed over as a web address.
        QTest::newRow("ftp gets the web prefix") << "ftp://files.example.com"
                                                 << "http://ftp://files.example.com";
        QTest::newRow("file link gets the web prefix") << "file:///home/ann/.ssh/id_rsa"
                                                       << "http://file:///home/ann/.ssh/id_rsa";
        QTest::newRow("FILE in capitals gets the web prefix") << "FILE:///etc/passwd"
                                                              << "http://FILE:///etc/passwd";
        QTest::newRow("host with port is no scheme") << "example.com:8080/x"
                                                     << "http://example.com:8080/x";
        QTest::newRow("localhost with port") << "localhost:8080"
                                             << "http://localhost:8080";
        QTest::newRow("scheme without slashes is no scheme") << "https:x"
                                                             << "http://https:x";
        QTest::newRow("shorter than a scheme") << "http:/"
                                               << "http://http:/";
        QTest::newRow("empty") << ""
                               << "http://";
        QTest::newRow("leading blank counts") << " http://x"
                                              << "http:// http://x";
    }
    void webLink() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(LinkFormat::FormatWebLink(stored), expected);
    }

    // The six fields are joined by a blank line, \r\n\r\n, and an empty field keeps its place, so
    // six fields always give five separators. In the second row fields 2, 4 and 5 are empty and
    // their breaks simply run together.
    void mapAddress_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all filled")
            << QStringList{"1 High St", "Flat 2", "London", "Greater London", "SW1A 1AA", "UK"}
            << "1 High St\r\n\r\nFlat 2\r\n\r\nLondon\r\n\r\nGreater "
               "London\r\n\r\nSW1A 1AA\r\n\r\nUK";
        QTest::newRow("empty values keep their lines")
            << QStringList{"a", "", "c", "", "", "f"}
            << "a\r\n\r\n\r\n\r\nc\r\n\r\n\r\n\r\n\r\n\r\nf";
        QTest::newRow("no address: line breaks only")
            << QStringList{"", "", "", "", "", ""} << QString("\r\n\r\n").repeated(5);
    }
    void mapAddress() {
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QCOMPARE(LinkFormat::FormatMapAddress(values[0], values[1], values[2], values[3], values[4],
                                              values[5]),
                 expected);
    }

    // The q value is address1, a blank, address2, a blank and a plus, then city, state, postcode
    // and country each followed by a plus; six empty fields leave two blanks and five plus signs.
    // Only &, #, + and % are percent-encoded, as %26, %23, %2B and %25, so a value cannot end q,
    // start a fragment or pass for an escape. =, ?, / and non-ASCII letters stay as typed.
    void mapLink_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all filled")
            << QStringList{"1 High St", "Flat 2", "London", "LDN", "SW1A 1AA", "UK"}
            << kMaps + "1 High St Flat 2 +London+LDN+SW1A 1AA+UK+" + kIe;
        QTest::newRow("address2 empty: two blanks before the plus")
            << QStringList{"1 High St", "", "London", "", "SW1A 1AA", "UK"}
            << kMaps + "1 High St  +London++SW1A 1AA+UK+" + kIe;
        QTest::newRow("no address: two blanks and five plus signs")
            << QStringList{"", "", "", "", "", ""} << kMaps + "  +++++" + kIe;
        QTest::newRow("accents pass as they stand")
            << QStringList{"Müllerstraße 5", "", "Köln", "", "", "Deutschland"}
            << kMaps + "Müllerstraße 5  +Köln+++Deutschland+" + kIe;
        QTest::newRow("& # + % encoded")
            << QStringList{"Smith & Sons", "Unit #4", "A+B", "100%", "", "UK"}
            << kMaps + "Smith %26 Sons Unit %234 +A%2BB+100%25++UK+" + kIe;
        QTest::newRow("other query characters left alone")
            << QStringList{"a=b", "c?d", "e/f", "", "", ""} << kMaps + "a=b c?d +e/f++++" + kIe;
    }
    void mapLink() {
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QCOMPARE(LinkFormat::FormatMapLink(values[0], values[1], values[2], values[3], values[4],
                                           values[5]),
                 expected);
    }

    void mailTarget_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << "anna@example.org"
                                 << "mailto:anna@example.org";
        QTest::newRow("empty field") << ""
                                     << "mailto:";
    }
    void mailTarget() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(LinkFormat::MailTarget(address), expected);
    }

    // Traces one link through toUrl, with Smith & Sons, #4, Köln, an empty state, 1+1 and 100% as
    // fields. Encoded, blanks become %20 and ö becomes its UTF-8 bytes %C3%B6, while the
    // pre-encoded %26, %23, %2B and %25 and the literal separator plus signs survive.
    void handedOverMapLinkIsValidAndKeepsItsQuery() {
        const QString link = LinkFormat::FormatMapLink(
            QStringLiteral("Smith & Sons"), QStringLiteral("#4"), QStringLiteral("Köln"), QString(),
            QStringLiteral("1+1"), QStringLiteral("100%"));
        const QUrl url = LinkFormat::toUrl(link);
        QVERIFY(url.isValid());
        QCOMPARE(url.host(), QStringLiteral("maps.google.com"));
        QCOMPARE(url.path(), QStringLiteral("/maps"));
        QVERIFY(!url.hasFragment());

        const QByteArray encoded = url.toEncoded();
        QVERIFY2(!encoded.contains(' '), encoded);
        QVERIFY2(encoded.contains("Smith%20%26%20Sons%20%234%20+K%C3%B6ln++1%2B1+100%25+&ie=UTF-8"),
                 encoded);

        // Exactly two items, q and ie, show the encoded & stayed inside q. Fully decoded, the
        // separators and the decoded %2B of 1+1 both read as plus signs.
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("ie")), QStringLiteral("UTF-8"));
        QCOMPARE(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                 QStringLiteral("Smith & Sons #4 +Köln++1+1+100%+"));
    }

    // Each row pairs a LinkFormat result with the exact bytes QUrl::toEncoded must give. A blank
    // in a web path becomes %20, and the empty map link encodes its two blanks the same way while
    // its plus signs stay.
    void handedOverLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("web page with a blank")
            << LinkFormat::FormatWebLink(QStringLiteral("www.example.com/a b"))
            << QByteArray("http://www.example.com/a%20b");
        QTest::newRow("https page") << LinkFormat::FormatWebLink(QStringLiteral("https://x.org/"))
                                    << QByteArray("https://x.org/");
        QTest::newRow("mailto") << LinkFormat::MailTarget(QStringLiteral("anna@example.org"))
                                << QByteArray("mailto:anna@example.org");
        QTest::newRow("empty map")
            << LinkFormat::FormatMapLink({}, {}, {}, {}, {}, {})
            << QByteArray("http://maps.google.com/maps?q=%20%20+++++&ie=UTF-8");
    }
    void handedOverLinks() {
        QFETCH(QString, link);
        QFETCH(QByteArray, encoded);
        const QUrl url = LinkFormat::toUrl(link);
        QVERIFY(url.isValid());
        QCOMPARE(url.toEncoded(), encoded);
    }
};

// A QCoreApplication is enough as no widgets are made; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(LinkFormatTest)
#include "LinkFormatTest.moc"
