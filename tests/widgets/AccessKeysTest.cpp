/*
 * Drives AccessKeys through a data table in which each row gives the letters already taken, the
 * captions shown on one view together, and the captions expected back, with "&" marking each
 * chosen key. The test turns the taken strings into a set of characters, builds one assigner from
 * that set and compares what it makes of the whole caption list at once.
 */
#include "widgets/AccessKeys.h"

#include <QTest>

using namespace adrelo;

class AccessKeysTest : public QObject {
    Q_OBJECT
private slots:
    void captionsOnViewTogether_data() {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first letters")
            << QStringList{} << QStringList{"Save", "Notes"} << QStringList{"&Save", "&Notes"};
        QTest::newRow("a word start before any other letter")
            << QStringList{"s"} << QStringList{"Save as Copy"} << QStringList{"Save &as Copy"};
        // Taking the first free letter would leave "Fax" without a key.
        QTest::newRow("moves an earlier choice to make room")
            << QStringList{"e", "f", "a"} << QStringList{"Ext", "Fax"}
            << QStringList{"Ex&t", "Fa&x"};
        QTest::newRow("a key of its own is kept")
            << QStringList{} << QStringList{"Sa&ve", "Save"} << QStringList{"Sa&ve", "&Save"};
        // A doubled ampersand stands for a literal "&", so it does not count as a key and R is
        // still free to take one.
        QTest::newRow("a plain ampersand is no key")
            << QStringList{} << QStringList{"R&&D"} << QStringList{"&R&&D"};
        QTest::newRow("no free character leaves the caption as it is")
            << QStringList{"o", "k"} << QStringList{"OK"} << QStringList{"OK"};
        // "Mail" takes m, and because m counts the same as M, "mobile" falls back to o.
        QTest::newRow("case does not make a second key")
            << QStringList{} << QStringList{"Mail", "mobile"} << QStringList{"&Mail", "m&obile"};
    }
    void captionsOnViewTogether() {
        QFETCH(QStringList, taken);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QSet<QChar> keys;
        // Only the first character of each taken string is used, so every string in the column
        // must be non-empty.
        for (const QString& t : taken)
            keys.insert(t.front());
        AccessKeys assigner(keys);
        QCOMPARE(assigner.assign(captions), expected);
    }
};

QTEST_GUILESS_MAIN(AccessKeysTest)
#include "AccessKeysTest.moc"
