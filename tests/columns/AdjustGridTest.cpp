/*
 * Checks that AdjustColumnWidths gives every column of a QTableView the same width, taken from the
 * grid's outer width divided by the column count with halves rounded to even, and that this width
 * replaces one the user dragged. It also checks that a grid with no columns, or with no model at
 * all, comes through the call still without header sections.
 */
#include "columns/AdjustGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace adrelo;

// The width comes from the grid's own outer width, not from its viewport.
class AdjustGridTest : public QObject {
    Q_OBJECT

private slots:
    // 580 / 3 is 193.33 and gives 193; the halves show even rounding: 12.5 goes down to 12, while
    // 13.5 and 7.5 go up to 14 and 8.
    void givesEveryColumnTheSameWidth_data() {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("expected");
        QTest::newRow("580 / 3") << 580 << 3 << 193;
        QTest::newRow("50 / 4: 12.5 to even 12") << 50 << 4 << 12;
        QTest::newRow("54 / 4: 13.5 to even 14") << 54 << 4 << 14;
        QTest::newRow("one column takes the whole grid") << 580 << 1 << 580;
        QTest::newRow("30 / 4: 7.5 to even 8") << 30 << 4 << 8;
    }
    void givesEveryColumnTheSameWidth() {
        QFETCH(int, gridWidth);
        QFETCH(int, columns);
        QFETCH(int, expected);
        QStandardItemModel model(5, columns);
        QTableView grid;
        grid.setModel(&model);
        grid.resize(gridWidth, 200);
        AdjustColumnWidths(grid);
        for (int column = 0; column < columns; ++column)
            QCOMPARE(grid.columnWidth(column), expected);
    }

    // Column 1 is dragged to 77 first; the call must still set it to 580 / 3 = 193 like the
    // others.
    void replacesAWidthTheUserDragged() {
        QStandardItemModel model(2, 3);
        QTableView grid;
        grid.setModel(&model);
        grid.resize(580, 200);
        grid.horizontalHeader()->resizeSection(1, 77);
        AdjustColumnWidths(grid);
        QCOMPARE(grid.columnWidth(1), 193);
    }

    // Zero columns leaves nothing to divide by; the call must return without adding sections.
    void noColumnsLeavesTheGridAlone() {
        QStandardItemModel model(3, 0);
        QTableView grid;
        grid.setModel(&model);
        grid.resize(580, 200);
        AdjustColumnWidths(grid);
        QCOMPARE(grid.horizontalHeader()->count(), 0);
    }

    // Without a model the header has no sections; the call must not fail and must leave the count
    // at 0.
    void noModelLeavesTheGridAlone() {
        QTableView grid;
        grid.resize(580, 200);
        AdjustColumnWidths(grid);
        QCOMPARE(grid.horizontalHeader()->count(), 0);
    }
};

QTEST_MAIN(AdjustGridTest)
#include "AdjustGridTest.moc"
