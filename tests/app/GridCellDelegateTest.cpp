// The grid's cells: one line of text, elided to the column's width. The
// delegate keeps each text's last elided form; a grid painted by it must look
// as one painted afresh, whatever changed in between.
#include "app/GridCellDelegate.h"
#include "WindowTestMain.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

const QStringList kTexts{QStringLiteral("Anna"),
                         QStringLiteral("Müller-Lüdenscheidt"),
                         QStringLiteral("anna.mueller@example.org"),
                         QStringLiteral("Hauptstraße 1, 10115 Berlin"),
                         QStringLiteral("O'Brien"),
                         QStringLiteral("Zoë Ñúñez"),
                         QStringLiteral("+49 30 1234567"),
                         QStringLiteral("Berlin"),
                         QStringLiteral("Acme Incorporated International"),
                         QString()};

// Ten rows of the texts, shifted by the row, so every text is painted in
// several rows and columns.
void fill(QStandardItemModel& model) {
    model.setRowCount(10);
    model.setColumnCount(4);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 4; ++column)
            model.setItem(row, column, new QStandardItem(kTexts[(row + column) % kTexts.size()]));
}

class Grid {
public:
    Grid() {
        fill(m_model);
        m_view.setModel(&m_model);
        m_view.setWordWrap(false);
        m_view.setItemDelegate(new GridCellDelegate(&m_view));
        m_view.resize(520, 330);
        m_view.show();
    }
    QTableView& view() { return m_view; }
    // The picture, and the same grid's picture painted by a fresh delegate.
    std::pair<QImage, QImage> pictures() {
        const QImage kept = picture();
        QAbstractItemDelegate* used = m_view.itemDelegate();
        m_view.setItemDelegate(new GridCellDelegate(&m_view));
        const QImage fresh = picture();
        delete m_view.itemDelegate();
        m_view.setItemDelegate(used);
        return {kept, fresh};
    }

private:
    QImage picture() {
        // Pending layouts first: a resized column moves the ones after it.
        QCoreApplication::processEvents();
        m_view.viewport()->update();
        QCoreApplication::processEvents();
        return m_view.viewport()->grab().toImage();
    }
    QStandardItemModel m_model;
    QTableView m_view;
};

TEST(GridCellDelegateTest, KeptTextsLookAsTextsElidedAfresh) {
    Grid grid;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.view()));
    // The columns all of one width first, so that a text kept from one cell
    // is the one the next cell shows; then of several widths.
    const std::function<void(QTableView&)> changes[] = {
        [](QTableView&) {},
        [](QTableView& v) { v.setTextElideMode(Qt::ElideLeft); },
        [](QTableView& v) { v.setTextElideMode(Qt::ElideMiddle); },
        [](QTableView& v) { v.setTextElideMode(Qt::ElideRight); },
        [](QTableView& v) {
            QFont font = v.font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            v.setFont(font);
        },
        [](QTableView& v) {
            QFont font = v.font();
            font.setBold(true);
            v.setFont(font);
        },
        [](QTableView& v) { v.horizontalHeader()->resizeSection(0, 40); },
        [](QTableView& v) { v.horizontalHeader()->resizeSection(1, 200); },
        [](QTableView& v) { v.horizontalHeader()->resizeSection(0, 120); },
        [](QTableView& v) { v.horizontalHeader()->resizeSection(2, 60); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(grid.view());
        // Twice: the second time every text is one elided before.
        for (int time = 0; time < 2; ++time) {
            const auto [kept, fresh] = grid.pictures();
            EXPECT_EQ(kept, fresh) << "step " << step << " time " << time;
        }
        ++step;
    }
}

TEST(GridCellDelegateTest, ShowsLineBreaksAsSpaces) {
    EXPECT_EQ(GridCellDelegate::oneLine(QStringLiteral("a\r\nb\nc\rd\u2028e\u2029f")),
              QStringLiteral("a  b c d e f"));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
