/*
 * Checks the fixed list of telephone country-code entries from PhoneCodeList::entries() and its
 * lookup PhoneCodeList::find. It covers the count and ends, chosen entries by their 1-based
 * number, the "&amp;" spelling, which entries repeat, the shape of every entry, the sort order
 * after the first two and the index find returns.
 */
#include "contacts/PhoneCodeList.h"

#include <QSet>
#include <QTest>

using namespace adrelo;

class PhoneCodeListTest : public QObject {
    Q_OBJECT

private slots:
    void countAndEnds() {
        const QStringList& list = PhoneCodeList::entries();
        // The two quick picks lead, then comes the alphabetical run, which holds UK and USA again
        // at rows 205 and 209.
        QCOMPARE(list.size(), 223);
        QCOMPARE(list.first(), QStringLiteral("UK (+44)"));
        QCOMPARE(list[1], QStringLiteral("USA (+1)"));
        QCOMPARE(list[2], QStringLiteral("Algeria (+213)"));
        QCOMPARE(list.last(), QStringLiteral("Zimbabwe (+263)"));
    }

    // Entries counted from 1, as the editor's users see them.
    void entryAt_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("entry");
        QTest::newRow("quick pick UK again") << 205 << "UK (+44)";
        QTest::newRow("quick pick USA again") << 209 << "USA (+1)";
        QTest::newRow("Antigua, with its &") << 7 << "Antigua & Barbuda (+1268)";
        QTest::newRow("Antilles, bracket before the code") << 8 << "Antilles (Dutch) (+599)";
        QTest::newRow("Cyprus North") << 49 << "Cyprus North (+90392)";
        QTest::newRow("Georgia") << 74 << "Georgia (+7880)";
        QTest::newRow("Sao Tome") << 169 << "Sao Tome & Principe (+239)";
        QTest::newRow("Turkmenistan +7") << 200 << "Turkmenistan (+7)";
        QTest::newRow("Turkmenistan +993") << 201 << "Turkmenistan (+993)";
        QTest::newRow("Yemen North, no blank") << 218 << "Yemen (North)(+969)";
        QTest::newRow("Yemen South, no blank") << 219 << "Yemen (South)(+967)";
        QTest::newRow("Guinea - Bissau") << 85 << "Guinea - Bissau (+245)";
        QTest::newRow("Czech Republic") << 51 << "Czech Republic (+42)";
    }
    void entryAt() {
        QFETCH(int, number);
        QFETCH(QString, entry);
        // number - 1 turns the row as users count it into the list index: row 7 is index 6.
        QCOMPARE(PhoneCodeList::entries().at(number - 1), entry);
    }

    // The list shows '&' as text; a code stored as the old list wrote it,
    // with "&amp;", still finds its entry.
    void ampersandsShowPlainAndOldStoredCodesFindTheirEntry() {
        QVERIFY(PhoneCodeList::entries().filter(QStringLiteral("&amp;")).isEmpty());
        const qsizetype plain = PhoneCodeList::find(QStringLiteral("Trinidad & Tobago (+1868)"));
        QVERIFY(plain >= 0);
        // find reads "&amp;" as "&" and ignores case, in the escape too, so all three spellings
        // give the same index.
        QCOMPARE(PhoneCodeList::find(QStringLiteral("Trinidad &amp; Tobago (+1868)")), plain);
        QCOMPARE(PhoneCodeList::find(QStringLiteral("TRINIDAD &AMP; TOBAGO (+1868)")), plain);
    }

    void onlyTheQuickPicksRepeat() {
        QSet<QString> seen;
        QStringList repeated;
        for (const QString& entry : PhoneCodeList::entries()) {
            // An entry is recorded each further time it appears, so a third UK would show as a
            // second repeat.
            if (seen.contains(entry)) repeated << entry;
            seen.insert(entry);
        }
        QCOMPARE(repeated, (QStringList{"UK (+44)", "USA (+1)"}));
    }

    void everyEntryHasCountryBlankOrBracketThenCode() {
        for (const QString& entry : PhoneCodeList::entries()) {
            QVERIFY2(entry.endsWith(QLatin1Char(')')), qPrintable(entry));
            // The Yemen entries have no blank before the code, hence the second form.
            QVERIFY2(entry.contains(QLatin1String(" (+")) || entry.contains(QLatin1String(")(+")),
                     qPrintable(entry));
            QVERIFY2(entry == entry.trimmed(), qPrintable(entry));
        }
    }

    // Between the quick picks and the end the list runs alphabetically, as
    // the editor shows it (case ignored: "UK" sorts between Uganda and Ukraine).
    void alphabeticalAfterTheQuickPicks() {
        const QStringList& list = PhoneCodeList::entries();
        // i starts at 3, so the first pair compared is indices 2 and 3, and the two quick picks
        // stay out.
        for (qsizetype i = 3; i < list.size(); ++i)
            QVERIFY2(list[i - 1].compare(list[i], Qt::CaseInsensitive) <= 0,
                     qPrintable(list[i - 1] + " / " + list[i]));
    }

    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        // A repeated entry gives its first index, 0, not the later one at 204.
        QTest::newRow("first of a repeated entry") << "UK (+44)" << 0;
        QTest::newRow("letter case ignored") << "usa (+1)" << 1;
        // Row 218 counted from 1 is index 217.
        QTest::newRow("irregular row") << "YEMEN (NORTH)(+969)" << 217;
        QTest::newRow("typed by hand") << "Mars (+999)" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void find() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(PhoneCodeList::find(text), qsizetype(index));
    }
};

QTEST_GUILESS_MAIN(PhoneCodeListTest)
#include "PhoneCodeListTest.moc"
