#include "actions/PhoneNumber.h"

#include <QTest>

using namespace adrelo;

class PhoneNumberTest : public QObject {
    Q_OBJECT

private slots:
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

    void numSkipe_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("dialable");
        QTest::newRow("UK keeps the leading zero") << "UK (+44)"
                                                   << "020 7946 0000"
                                                   << "+4402079460000" << true;
        QTest::newRow("USA") << "USA (+1)"
                             << "(555) 010-9999"
                             << "+15550109999" << true;
        QTest::newRow("empty code") << ""
                                    << "020 7946 0000"
                                    << "+02079460000" << true;
        QTest::newRow("Antilles: no code") << "Antilles (Dutch) (+599)"
                                           << "123 45"
                                           << "+12345" << true;
        QTest::newRow("Yemen (North): no code") << "Yemen (North)(+969)"
                                                << "77"
                                                << "+77" << true;
        QTest::newRow("blank inside the brackets passes on") << "Somewhere (+1 809)"
                                                             << "555-0100"
                                                             << "+1 8095550100" << true;
        QTest::newRow("empty number with a code") << "UK (+44)"
                                                  << ""
                                                  << "+44" << true;
        QTest::newRow("empty number, no code: lone plus") << ""
                                                          << ""
                                                          << "+" << false;
        QTest::newRow("number without digits, no code") << "Antilles (Dutch) (+599)"
                                                        << "n/a"
                                                        << "+" << false;
        QTest::newRow("code typed by hand") << "+49)"
                                            << "030 1234"
                                            << "+490301234" << true;
    }
    void numSkipe() {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        QFETCH(bool, dialable);
        const QString composed = PhoneNumber::ComposeNumSkipe(code, number);
        QCOMPARE(composed, expected);
        QCOMPARE(PhoneNumber::isDialable(composed), dialable);
    }
};

QTEST_GUILESS_MAIN(PhoneNumberTest)
#include "PhoneNumberTest.moc"
