/*
 * Checks the integer arithmetic behind grid column widths and the grid's share of the window, all
 * of which round half to even: an exact .5 goes to the even neighbour, and any other fraction
 * rounds normally. Each check reads its cases from the matching _data table.
 */
#include "columns/ColumnMath.h"

#include <QTest>

using namespace adrelo;

class ColumnMathTest : public QObject {
    Q_OBJECT

private slots:
    // Ties decide the rounding mode: 12.5 and 13.5 land on 12 and 14, and -2.5 goes to -2, not -3.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("12.5 to even 12") << 12.5 << 12;
        QTest::newRow("13.5 to even 14") << 13.5 << 14;
        QTest::newRow("0.5 to 0") << 0.5 << 0;
        QTest::newRow("1.5 to 2") << 1.5 << 2;
        QTest::newRow("-0.5 to 0") << -0.5 << 0;
        QTest::newRow("-1.5 to -2") << -1.5 << -2;
        QTest::newRow("-2.5 to -2") << -2.5 << -2;
        QTest::newRow("below half") << 193.333 << 193;
        QTest::newRow("above half") << 12.51 << 13;
        QTest::newRow("whole") << 7.0 << 7;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(ColumnMath::roundHalfEven(value), expected);
    }

    // Width is grid over columns, rounded: 580 / 3 = 193.33 gives 193, and 3 / 4 = 0.75 gives 1
    // rather than 0.
    void columnWidth_data() {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("expected");
        QTest::newRow("580 / 3") << 580 << 3 << 193;
        QTest::newRow("50 / 4: 12.5 to even") << 50 << 4 << 12;
        QTest::newRow("54 / 4: 13.5 to even") << 54 << 4 << 14;
        QTest::newRow("one column takes the whole grid") << 612 << 1 << 612;
        QTest::newRow("more columns than pixels") << 3 << 4 << 1;
    }
    void columnWidth() {
        QFETCH(int, gridWidth);
        QFETCH(int, columns);
        QFETCH(int, expected);
        QCOMPARE(ColumnMath::columnWidth(gridWidth, columns), std::optional<int>(expected));
        // Every column gets that same width, so the sum can miss the grid: 3 × 193 = 579 of 580.
        QCOMPARE(ColumnMath::columnWidths(gridWidth, columns), QList<int>(columns, expected));
    }

    // Zero columns give no width and an empty list instead of a division.
    void noColumnsGivesNothing() {
        QCOMPARE(ColumnMath::columnWidth(580, 0), std::nullopt);
        QVERIFY(ColumnMath::columnWidths(580, 0).isEmpty());
    }

    // Percent is grid over window times 100, rounded: 65.5 gives 66 and 64.5 gives 64; a zero
    // window gives 0.
    void gridPercent_data() {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("655 of 1000: 65.5 to even 66") << 655 << 1000 << 66;
        QTest::newRow("645 of 1000: 64.5 to even 64") << 645 << 1000 << 64;
        QTest::newRow("plain") << 300 << 900 << 33;
        QTest::newRow("whole window") << 800 << 800 << 100;
        QTest::newRow("no window width") << 300 << 0 << 0;
    }
    void gridPercent() {
        QFETCH(int, gridWidth);
        QFETCH(int, windowWidth);
        QFETCH(int, expected);
        QCOMPARE(ColumnMath::gridPercent(gridWidth, windowWidth), expected);
    }

    // Width is window times percent over 100, rounded: 52.5 gives 52 and 57.5 gives 58.
    void gridWidth_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        QTest::newRow("1000 at 66") << 1000 << 66 << 660;
        QTest::newRow("1250 at 50") << 1250 << 50 << 625;
        QTest::newRow("1050 at 5: 52.5 to even") << 1050 << 5 << 52;
        QTest::newRow("1150 at 5: 57.5 to even") << 1150 << 5 << 58;
        QTest::newRow("0 percent") << 1000 << 0 << 0;
    }
    void gridWidth() {
        QFETCH(int, windowWidth);
        QFETCH(int, percent);
        QFETCH(int, expected);
        QCOMPARE(ColumnMath::gridWidth(windowWidth, percent), expected);
    }

    // A whole percent loses detail: 655 of 1000 becomes 66 percent, then 660 pixels, not 655.
    void splitterThenResize() {
        const int percent = ColumnMath::gridPercent(655, 1000);
        QCOMPARE(percent, 66);
        QCOMPARE(ColumnMath::gridWidth(1000, percent), 660);
    }
};

QTEST_GUILESS_MAIN(ColumnMathTest)
#include "ColumnMathTest.moc"
