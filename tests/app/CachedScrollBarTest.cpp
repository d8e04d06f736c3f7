// The grid's and the card's scroll bars keep the picture they last painted:
// they must look as the style's own bars look, in every state, and be wired
// to their area as its own bars were.
#include "app/CachedScrollBar.h"
#include "WindowTestMain.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// One setup for the slider, applied to both bars. The minimum is always 0, because set() passes 0
// as the low end of the range.
struct BarState {
    int maximum;
    int pageStep;
    int value;
};

// The cases cover an empty range, the smallest range that is not empty, a value at the start,
// middle and end, and large ranges. A value equal to the maximum, such as 90000 of 90000, also
// checks the far end of the groove.
const QList<BarState> kStates{{0, 10, 0},      {1, 10, 0},         {50, 20, 0},
                              {50, 20, 25},    {50, 20, 50},       {1000, 20, 0},
                              {1000, 20, 999}, {50000, 20, 0},     {50000, 20, 7},
                              {90000, 23, 0},  {90000, 23, 45000}, {90000, 23, 90000}};

// Pending events are processed first, so queued repaints and geometry changes land before the
// grab. Both images are converted to one format because QImage equality also compares formats.
QImage picture(QWidget& widget) {
    QCoreApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A bar of each kind side by side, set alike; the test compares their pictures.
class Pair {
public:
    // Both bars are parentless, so each is its own window. They get the same size and the same
    // top, and sit 600 pixels apart, so even the 567-wide horizontal bars never overlap.
    explicit Pair(Qt::Orientation orientation) : m_plain(orientation), m_cached(orientation) {
        const QSize size = orientation == Qt::Horizontal ? QSize(567, 14) : QSize(14, 401);
        // Away from the pointer, which stays at the screen's corner.
        int left = 100;
        // The cast gives both pointers in the braced list the same type, as a range-for over an
        // initializer list needs. It compiles because CachedScrollBar converts to QScrollBar*.
        for (QScrollBar* bar : {&m_plain, static_cast<QScrollBar*>(&m_cached)}) {
            bar->setGeometry(QRect(QPoint(left, 100), size));
            bar->show();
            left += 600;
        }
    }
    // The range is set before the value so the value is clamped against the new range. On a fresh
    // bar the range is 0..99, so setting 999 first would be cut to 99.
    void set(const BarState& s) {
        for (QScrollBar* bar : {&m_plain, static_cast<QScrollBar*>(&m_cached)}) {
            bar->setRange(0, s.maximum);
            bar->setPageStep(s.pageStep);
            bar->setValue(s.value);
        }
    }
    // Every change goes to both bars so they stay configured alike. A change made to one alone
    // would make the next comparison meaningless.
    void apply(const std::function<void(QScrollBar&)>& change) {
        change(m_plain);
        change(m_cached);
    }
    // Each call grabs both bars afresh and requires the images to be identical, pixel for pixel.
    bool alike() { return picture(m_plain) == picture(m_cached); }
    // Painted anew, then kept, then from the kept picture: alike each time.
    bool alikeEachTime() { return alike() && alike() && alike(); }

private:
    // The reference bar, drawn by the style directly.
    QScrollBar m_plain;
    // The bar under test, whose kept picture must match the reference.
    CachedScrollBar m_cached;
};

// Only five roles change and the rest keep the default palette. The colours differ enough that a
// stale kept picture would show after the switch.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    return dark;
}

TEST(CachedScrollBarTest, LooksAsTheStylesOwnBarInEveryState) {
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // One pair serves every state in turn. Each state is therefore set on top of the previous
        // one, so a kept picture that is not dropped when range, page step or value change would
        // fail here.
        Pair bars(orientation);
        // Each state painted anew, then kept, then from the kept picture.
        for (const BarState& s : kStates) {
            bars.set(s);
            for (int time = 0; time < 3; ++time)
                EXPECT_TRUE(bars.alike()) << "orientation " << orientation << " max " << s.maximum
                                          << " page " << s.pageStep << " value " << s.value;
        }
    }
}

TEST(CachedScrollBarTest, FollowsDisablingResizingAndPalette) {
    Pair bars(Qt::Vertical);
    bars.set({1000, 20, 10});
    // The baseline must match before any change, or the later comparisons would prove nothing.
    // ASSERT stops the test at that point.
    ASSERT_TRUE(bars.alikeEachTime());
    // The changes pile up: each later check runs with all the earlier changes still applied.
    bars.apply([](QScrollBar& bar) { bar.setEnabled(false); });
    EXPECT_TRUE(bars.alikeEachTime());
    bars.apply([](QScrollBar& bar) { bar.setEnabled(true); });
    EXPECT_TRUE(bars.alikeEachTime());
    bars.apply([](QScrollBar& bar) { bar.resize(14, 250); });
    EXPECT_TRUE(bars.alikeEachTime());
    bars.apply([](QScrollBar& bar) { bar.setPalette(darkPalette()); });
    EXPECT_TRUE(bars.alikeEachTime());
    bars.apply([](QScrollBar& bar) { bar.setInvertedAppearance(true); });
    EXPECT_TRUE(bars.alikeEachTime());
    bars.apply([](QScrollBar& bar) { bar.setLayoutDirection(Qt::RightToLeft); });
    EXPECT_TRUE(bars.alikeEachTime());
}

TEST(CachedScrollBarTest, AGridsBarsScrollItAndAreWiredAsItsOwnWere) {
    // 500 rows of 8 columns give both bars a range larger than a 300 by 200 view can show.
    QStandardItemModel model(500, 8);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("cell %1").arg(row)));
    QTableView grid;
    grid.setModel(&model);
    grid.resize(300, 200);
    // The bars are replaced before the grid is first shown.
    CachedScrollBar::install(grid);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // dynamic_cast fails unless install put CachedScrollBar objects in place of the view's own
    // bars.
    ASSERT_NE(dynamic_cast<CachedScrollBar*>(grid.verticalScrollBar()), nullptr);
    ASSERT_NE(dynamic_cast<CachedScrollBar*>(grid.horizontalScrollBar()), nullptr);
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    // The range counts rows, so the maximum is the row count less one page. With 6 rows visible
    // and a page step of 6, the maximum is 494.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 500 - grid.verticalScrollBar()->pageStep());

    // triggerAction moves the value and emits actionTriggered. The top row changing proves the
    // grid follows its new bar.
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(grid.rowAt(0), 0);
    grid.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(grid.columnAt(0), 0);

    // The item view's own connections, as a table view's bars have them.
    for (auto [bar, action, value] :
         {std::tuple{grid.verticalScrollBar(), SLOT(verticalScrollbarAction(int)),
                     SLOT(verticalScrollbarValueChanged(int))},
          std::tuple{grid.horizontalScrollBar(), SLOT(horizontalScrollbarAction(int)),
                     SLOT(horizontalScrollbarValueChanged(int))}}) {
        // disconnect returns true only when exactly such a connection existed. Each true therefore
        // proves the view's slot is wired to the replacement bar.
        EXPECT_TRUE(QObject::disconnect(bar, SIGNAL(actionTriggered(int)), &grid, action));
        EXPECT_TRUE(QObject::disconnect(bar, SIGNAL(valueChanged(int)), &grid, value));
    }
}

TEST(CachedScrollBarTest, ACardsBarScrollsIt) {
    // The vertical bar is forced on and the horizontal one off, so the visibility checks below
    // test that install keeps those policies.
    QTextEdit card;
    card.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    card.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CachedScrollBar::install(card);
    card.setPlainText(QStringLiteral("line\n").repeated(200));
    card.resize(200, 150);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    EXPECT_TRUE(card.verticalScrollBar()->isVisible());
    EXPECT_FALSE(card.horizontalScrollBar()->isVisible());
    // The block at the top-left corner, taken before and after a page step, shows whether the text
    // moved.
    const int top = card.cursorForPosition(QPoint(5, 5)).blockNumber();
    card.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(card.cursorForPosition(QPoint(5, 5)).blockNumber(), top);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
