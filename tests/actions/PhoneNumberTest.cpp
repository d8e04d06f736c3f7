/*
 * Tests how PhoneNumber turns stored contact fields into a number to dial. The steps run from
 * stripping a typed number to its digits and cutting a code out of a country field, up to
 * composing the full dialled string with its extension and judging whether it can be dialled. Each
 * data function feeds rows into the slot of the same name through QFETCH.
 */
#include "actions/PhoneNumber.h"

#include <QTest>

using namespace adrelo;

class PhoneNumberTest : public QObject {
    Q_OBJECT

private slots:
    // Only the ASCII digits 0 to 9 survive, and plus signs, brackets, letters, other scripts'
    // digits and full-width digits are dropped. So +44.20 ext. 12a gives 442012, and a string of
    // symbols gives an empty result.
    void formatNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits with blanks") << "020 7946 0000"
                                            << "02079460000";
        QTest::newRow("brackets and dash") << "(555) 010-9999"
                                           << "5550109999";
        QTest::newRow("plus, dots, letters") << "+44.20 ext. 12a"
                                             << "442012";
        QTest::newRow("leading zero kept") << "0"
                                           << "0";
        QTest::newRow("nothing but symbols") << "+-() ./"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("other scripts' digits dropped") << QString::fromUtf8("١٢3٤") << "3";
        QTest::newRow("full-width digits dropped") << QString::fromUtf8("１2") << "2";
    }
    void formatNumbers() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PhoneNumber::FormatNumbers(text), expected);
    }

    // The result is the text after the first + and before the first ). It is empty when the )
    // comes first, when nothing lies between them or when either is missing. In Antilles (Dutch)
    // (+599) the first ) closes (Dutch) before any +, so nothing is returned; in a+b)c+d) only b
    // lies between the first of each.
    void extractText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UK") << "UK (+44)"
                            << "44";
        QTest::newRow("USA") << "USA (+1)"
                             << "1";
        QTest::newRow("prefixed code") << "Cyprus North (+90392)"
                                       << "90392";
        QTest::newRow("bracket before plus") << "Antilles (Dutch) (+599)"
                                             << "";
        QTest::newRow("bracket before plus, no blank") << "Yemen (North)(+969)"
                                                       << "";
        QTest::newRow("blank inside kept") << "Dominican Republic (+1 809)"
                                           << "1 809";
        QTest::newRow("delimiters adjacent") << "X (+)"
                                             << "";
        QTest::newRow("no closing bracket") << "X (+44"
                                            << "";
        QTest::newRow("no plus") << "X (44)"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("first of each counts") << "a+b)c+d)"
                                              << "b";
    }
    void extractText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PhoneNumber::ExtractText(text, QLatin1Char('+'), QLatin1Char(')')), expected);
    }

    // The number a call dials: E.164 through libphonenumber, the extension
    // as RFC 3966 writes it, and what cannot be read dialled as typed.
    void numSkipe_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("dialable");
        // The UK trunk 0 is dropped while the Italian 0 stays, as E.164 writes those numbers.
        QTest::newRow("UK drops the trunk 0") << "UK (+44)"
                                              << "020 7946 0000"
                                              << ""
                                              << "+442079460000" << true;
        QTest::newRow("USA") << "USA (+1)"
                             << "(201) 555-0123"
                             << ""
                             << "+12015550123" << true;
        QTest::newRow("Italy keeps its 0") << "Italy (+39)"
                                           << "06 1234 5678"
                                           << ""
                                           << "+390612345678" << true;
        // Without a code the number goes out as FormatNumbers leaves it, digits only, in national
        // form.
        QTest::newRow("empty code: the digits as typed") << ""
                                                         << "020 7946 0000"
                                                         << ""
                                                         << "02079460000" << true;
        // These two codes defeat ExtractText, yet the composed numbers still start with +599 and
        // +969.
        QTest::newRow("Antilles keep their code") << "Antilles (Dutch) (+599)"
                                                  << "9 435 1234"
                                                  << ""
                                                  << "+59994351234" << true;
        QTest::newRow("Yemen (North) keeps its code") << "Yemen (North)(+969)"
                                                      << "77"
                                                      << ""
                                                      << "+96977" << true;
        // The code 1 809 loses its blank and joins the digits: +1809, then 2345678.
        QTest::newRow("a blank inside the code is dropped") << "Somewhere (+1 809)"
                                                            << "234-5678"
                                                            << ""
                                                            << "+18092345678" << true;
        QTest::newRow("own + wins over the code") << "UK (+44)"
                                                  << "+33 1 23 45 67 89"
                                                  << ""
                                                  << "+33123456789" << true;
        QTest::newRow("extension") << "UK (+44)"
                                   << "020 7946 0000"
                                   << "12"
                                   << "+442079460000;ext=12" << true;
        // Without a number nothing is composed, and an extension alone does not make anything
        // dialable.
        QTest::newRow("empty number with a code: nothing") << "UK (+44)"
                                                           << ""
                                                           << "12"
                                                           << "" << false;
        QTest::newRow("empty number, no code: nothing") << ""
                                                        << ""
                                                        << ""
                                                        << "" << false;
        QTest::newRow("number without digits: nothing") << "Antilles (Dutch) (+599)"
                                                        << "n/a"
                                                        << ""
                                                        << "" << false;
        // A field holding only +49) still yields the code 49.
        QTest::newRow("code typed by hand") << "+49)"
                                            << "030 1234567"
                                            << ""
                                            << "+49301234567" << true;
    }
    void numSkipe() {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QFETCH(bool, dialable);
        const QString composed = PhoneNumber::ComposeNumSkipe(code, number, extension);
        QCOMPARE(composed, expected);
        QCOMPARE(PhoneNumber::isDialable(composed), dialable);
    }

    // A plus with no digits after it is not dialable.
    void lonePlusIsNotDialable() { QVERIFY(!PhoneNumber::isDialable(QStringLiteral("+"))); }
};

// A QCoreApplication is enough; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(PhoneNumberTest)
#include "PhoneNumberTest.moc"
