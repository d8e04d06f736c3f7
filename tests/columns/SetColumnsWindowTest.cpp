/*
 * Drives the column-setup dialog and its two linked drag-and-drop lists with real mouse and key
 * events. The first fixture tests DragListBox alone: a shown ListPair holds two partnered lists
 * with lettered items whose field names are the text plus "_tag", and the helpers read back each
 * list's texts and field names in row order. The second fixture builds a test book with one
 * contact, shows a MainWindow and gives it a SetColumnsDialog. It then opens that dialog through
 * the window's menu handler, with steps queued to run while it is up. After Save, Cancel or the
 * close box it checks the rows stored in _xConfig against the grid's headers and column widths,
 * and any error caught by the error sink fails the test at teardown.
 */
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "TestImages.h"
#include "WindowTestMain.h"
#include "app/ContactTableModel.h"
#include "app/MainWindow.h"
#include "columns/ColumnMath.h"
#include "columns/DragListBox.h"
#include "columns/SetColumnsDialog.h"
#include "store/PhotoStore.h"
#include "store/TableCursor.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Item texts in row order, the captions the tests compare after each move.
QStringList texts(const DragListBox& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// Field names in row order; they must travel with their texts, so a move that reordered the texts
// alone would show up here.
QStringList tags(const DragListBox& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.fieldName(i);
    return out;
}

// Drags the item at row of from onto the item at target of to, or onto the
// empty space below to's last item, with press, moves and release. Like the
// real mouse, every event after the press goes to the list that was pressed.
void drag(DragListBox& from, int row, DragListBox& to, std::optional<int> target) {
    // Pending layout events are handled first, so visualItemRect reports real item positions
    // rather than those of a list that was never laid out.
    QCoreApplication::processEvents();
    const QPoint start = from.visualItemRect(from.item(row)).center();
    // With no target, the point sits 4 pixels above the bottom of to's viewport, which in these
    // short lists is the empty space below the last item.
    const QPoint inTarget = target
                                ? to.visualItemRect(to.item(*target)).center()
                                : QPoint(to.viewport()->width() / 2, to.viewport()->height() - 4);
    // The drop point goes through global coordinates into from's viewport, because every later
    // event is sent to the list that was pressed.
    const QPoint end = from.viewport()->mapFromGlobal(to.viewport()->mapToGlobal(inTarget));
    QTest::mousePress(from.viewport(), Qt::LeftButton, {}, start);
    // A short first move 25 pixels down takes the pointer clear of the press point before the
    // jump, so the gesture reads as a drag and not a click.
    QTest::mouseMove(from.viewport(), start + QPoint(0, 25));
    QTest::mouseMove(from.viewport(), end);
    QTest::mouseRelease(from.viewport(), Qt::LeftButton, {}, end);
}

// Two linked lists side by side, as the dialog has them.
class ListPair : public QWidget {
public:
    // Only left is given a partner; the first test shows that this one call also links right back
    // to left. The 400 by 300 size leaves empty space below the items for drops there.
    ListPair() {
        auto* layout = new QHBoxLayout(this);
        left = new DragListBox(this);
        right = new DragListBox(this);
        layout->addWidget(left);
        layout->addWidget(right);
        left->setDragDropListBox(right);
        resize(400, 300);
    }
    void fill(DragListBox* list, const QStringList& items) {
        // Each field name is the text plus "_tag", so a test can tell that the name moved with its
        // item.
        for (const QString& item : items)
            list->addItem(item, item + "_tag");
    }
    DragListBox* left;
    DragListBox* right;
};

class DragListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pair.fill(m_pair.left, {"A", "B", "C", "D"});
        m_pair.fill(m_pair.right, {"P", "Q", "R"});
        // Shown so the lists have real geometry for the mouse positions that drag computes.
        m_pair.show();
        // Only the left list reports changes, and each report records its sender.
        m_pair.left->setOnChange([this](DragListBox* sender) { m_changes << sender; });
    }
    ListPair m_pair;
    // Every list passed to the left list's change callback, in call order.
    QList<DragListBox*> m_changes;
};

// DragOver accepts the partner, and accepts the list itself only while internal drags are allowed,
// which the fixture never set and which reads true; a list with no partner refuses even its own
// items.
TEST_F(DragListBoxTest, OnePartnerAssignmentLinksBothWays) {
    EXPECT_EQ(m_pair.left->DragDropListBox(), m_pair.right);
    EXPECT_EQ(m_pair.right->DragDropListBox(), m_pair.left);
    EXPECT_TRUE(m_pair.left->AllowInternalDrag());
    EXPECT_TRUE(m_pair.right->DragOver(m_pair.left));
    EXPECT_TRUE(m_pair.right->DragOver(m_pair.right));
    m_pair.right->setAllowInternalDrag(false);
    EXPECT_FALSE(m_pair.right->DragOver(m_pair.right));
    DragListBox lonely;
    EXPECT_FALSE(lonely.DragOver(&lonely));
}

TEST_F(DragListBoxTest, ItemAtPosGivesMinusOneOrTheCountBelowTheItems) {
    QCoreApplication::processEvents();
    const QPoint onC = m_pair.left->visualItemRect(m_pair.left->item(2)).center();
    EXPECT_EQ(m_pair.left->ItemAtPos(onC.x(), onC.y(), true), 2);
    // Below the last item, ItemAtPos gives -1 when its third argument is true and otherwise the
    // item count, 4 here, one past the last row.
    const int below = m_pair.left->viewport()->height() - 2;
    EXPECT_EQ(m_pair.left->ItemAtPos(5, below, true), -1);
    EXPECT_EQ(m_pair.left->ItemAtPos(5, below, false), 4);
}

// Dragged downward onto C, A lands after it, giving B C A D; the field names follow, and the left
// list is the last sender reported.
TEST_F(DragListBoxTest, MovingDownLandsAfterTheItemDroppedOn) {
    drag(*m_pair.left, 0, *m_pair.left, 2);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"B", "C", "A", "D"}));
    EXPECT_EQ(tags(*m_pair.left), QStringList({"B_tag", "C_tag", "A_tag", "D_tag"}));
    EXPECT_FALSE(m_changes.isEmpty());
    EXPECT_EQ(m_changes.last(), m_pair.left);
}

// Dragged upward onto B, D lands before it and takes B's row: A D B C.
TEST_F(DragListBoxTest, MovingUpLandsBeforeTheItemDroppedOn) {
    drag(*m_pair.left, 3, *m_pair.left, 1);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "D", "B", "C"}));
}

// Dropping an item on itself, or dropping the last item on the empty space where it already ends
// the list, leaves the order as it was.
TEST_F(DragListBoxTest, DropOnItselfOrLastOntoTheEmptySpaceChangesNothing) {
    drag(*m_pair.left, 1, *m_pair.left, 1);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "B", "C", "D"}));
    drag(*m_pair.left, 3, *m_pair.left, std::nullopt);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "B", "C", "D"}));
}

// Across lists the item takes the target's row, so B dropped onto R gives P Q B R; a drop on the
// empty space appends P to the end of the left list.
TEST_F(DragListBoxTest, BetweenListsOntoTheThirdItemOrTheEmptySpace) {
    drag(*m_pair.left, 1, *m_pair.right, 2);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "C", "D"}));
    EXPECT_EQ(texts(*m_pair.right), QStringList({"P", "Q", "B", "R"}));
    EXPECT_EQ(tags(*m_pair.right), QStringList({"P_tag", "Q_tag", "B_tag", "R_tag"}));
    drag(*m_pair.right, 0, *m_pair.left, std::nullopt);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "C", "D", "P"}));
    EXPECT_EQ(texts(*m_pair.right), QStringList({"Q", "B", "R"}));
}

TEST_F(DragListBoxTest, NameNeverMovesButOtherCasesDo) {
    // Only the exact text "Name" is pinned: it stays put whether it is dragged to the partner or
    // within its own list, while lowercase "name" moves like any other item.
    m_pair.left->clearItems();
    m_pair.fill(m_pair.left, {"Name", "name", "X"});
    drag(*m_pair.left, 0, *m_pair.right, 0);
    drag(*m_pair.left, 0, *m_pair.left, 2);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"Name", "name", "X"}));
    EXPECT_EQ(texts(*m_pair.right), QStringList({"P", "Q", "R"}));
    drag(*m_pair.left, 1, *m_pair.right, 0);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"Name", "X"}));
    EXPECT_EQ(texts(*m_pair.right), QStringList({"name", "P", "Q", "R"}));
}

TEST_F(DragListBoxTest, NoInternalDragWhenNotAllowed) {
    // With internal drags off, an item dragged within its own list stays where it was.
    m_pair.left->setAllowInternalDrag(false);
    drag(*m_pair.left, 0, *m_pair.left, 2);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "B", "C", "D"}));
}

TEST_F(DragListBoxTest, ReleaseOutsideBothListsDropsNothing) {
    QCoreApplication::processEvents();
    const QPoint start = m_pair.left->visualItemRect(m_pair.left->item(0)).center();
    QTest::mousePress(m_pair.left->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(m_pair.left->viewport(), start + QPoint(0, 30));
    // The release far outside both viewports must drop nothing and still leave the list out of its
    // dragging state.
    QTest::mouseMove(m_pair.left->viewport(), QPoint(-500, -500));
    QTest::mouseRelease(m_pair.left->viewport(), Qt::LeftButton, {}, QPoint(-500, -500));
    EXPECT_EQ(texts(*m_pair.left), QStringList({"A", "B", "C", "D"}));
    EXPECT_FALSE(m_pair.left->isDragging());
}

// One Alt+arrow case: the list and row that are selected, the key, both lists' expected texts
// afterwards, and whether the focus should end on the right list.
struct KeyMove {
    const char* name;
    bool fromLeft;
    int row;
    Qt::Key key;
    QStringList left;
    QStringList right;
    bool focusOnRight;
};

class DragListBoxKeys : public DragListBoxTest, public ::testing::WithParamInterface<KeyMove> {};

// The selected item moves with Alt and an arrow and keeps the focus.
TEST_P(DragListBoxKeys, AltArrowMovesTheSelectedItem) {
    const KeyMove& c = GetParam();
    // The window must really be active, or the focus checks below would not reflect keyboard
    // focus.
    m_pair.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_pair));
    DragListBox* list = c.fromLeft ? m_pair.left : m_pair.right;
    list->setFocus();
    list->setItemIndex(c.row);
    QTest::keyClick(list, c.key, Qt::AltModifier);
    EXPECT_EQ(texts(*m_pair.left), c.left);
    EXPECT_EQ(texts(*m_pair.right), c.right);
    DragListBox* focused = c.focusOnRight ? m_pair.right : m_pair.left;
    EXPECT_EQ(QApplication::focusWidget(), focused);
    const QStringList& holding = c.focusOnRight ? c.right : c.left;
    // The moved item stays current in the list that now has the focus, so its ActiveString is the
    // expected text at that row.
    EXPECT_EQ(focused->ActiveString(), holding.at(focused->currentRow()));
    // The left list must keep as many field names as texts, whichever way the item went.
    EXPECT_EQ(tags(*m_pair.left).size(), c.left.size());
}

// Up and Down swap with a neighbour and do nothing at the ends. Right in the left list and Left in
// the right list append the item to the partner's end and move the focus there, while the opposite
// key in each list is ignored. Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Keys, DragListBoxKeys,
    ::testing::Values(
        KeyMove{"UpSwapsWithTheItemAbove",
                true,
                2,
                Qt::Key_Up,
                {"A", "C", "B", "D"},
                {"P", "Q", "R"},
                false},
        KeyMove{"DownSwapsWithTheItemBelow",
                true,
                0,
                Qt::Key_Down,
                {"B", "A", "C", "D"},
                {"P", "Q", "R"},
                false},
        KeyMove{
            "UpOnTheFirstStays", true, 0, Qt::Key_Up, {"A", "B", "C", "D"}, {"P", "Q", "R"}, false},
        KeyMove{"DownOnTheLastStays",
                false,
                2,
                Qt::Key_Down,
                {"A", "B", "C", "D"},
                {"P", "Q", "R"},
                true},
        KeyMove{"RightGoesToTheEndOfTheRightList",
                true,
                1,
                Qt::Key_Right,
                {"A", "C", "D"},
                {"P", "Q", "R", "B"},
                true},
        KeyMove{"LeftGoesToTheEndOfTheLeftList",
                false,
                0,
                Qt::Key_Left,
                {"A", "B", "C", "D", "P"},
                {"Q", "R"},
                false},
        KeyMove{"LeftInTheLeftListStays",
                true,
                1,
                Qt::Key_Left,
                {"A", "B", "C", "D"},
                {"P", "Q", "R"},
                false},
        KeyMove{"RightInTheRightListStays",
                false,
                1,
                Qt::Key_Right,
                {"A", "B", "C", "D"},
                {"P", "Q", "R"},
                true}),
    [](const ::testing::TestParamInfo<KeyMove>& info) { return std::string(info.param.name); });

// Name refuses both Alt+Up and Alt+Right, nothing moves when no item is selected, and with
// internal drags off Alt+Down leaves X above Name.
TEST_F(DragListBoxTest, KeysMoveNeitherNameNorWhatIsNotSelected) {
    m_pair.left->clearItems();
    m_pair.fill(m_pair.left, {"X", "Name"});
    m_pair.left->setFocus();
    m_pair.left->setItemIndex(1);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right})
        QTest::keyClick(m_pair.left, key, Qt::AltModifier);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"X", "Name"}));
    m_pair.left->clearSelection();
    QTest::keyClick(m_pair.left, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(texts(*m_pair.right), QStringList({"P", "Q", "R"}));
    m_pair.left->setAllowInternalDrag(false);
    m_pair.left->setItemIndex(0);
    QTest::keyClick(m_pair.left, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(texts(*m_pair.left), QStringList({"X", "Name"}));
}

TEST_F(DragListBoxTest, ReachedByTheKeyboardAListSelectsAnItemToMove) {
    m_pair.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_pair));
    m_pair.right->setFocus();
    // Reaching the left list by Tab from the right makes its first item active, so a following
    // Alt+arrow has an item to act on.
    QTest::keyClick(m_pair.right, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), m_pair.left);
    EXPECT_EQ(m_pair.left->ActiveString(), QStringLiteral("A"));
}

class SetColumnsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Validity is asserted first, so a failed folder setup stops the test before the book is
        // created.
        ASSERT_TRUE(m_data.isValid());
        m_data.create({}, {{QStringLiteral("Ann"), QStringLiteral("Lee"), QString()}});
        m_main = std::make_unique<MainWindow>();
        m_main->show();
        // The dialog is parented to the main window, which owns it and deletes it with itself; the
        // same dialog serves every opening within a test.
        m_form = new SetColumnsDialog(m_main.get());
    }
    void TearDown() override {
        // The main window is destroyed first, so errors raised while it and the dialog are torn
        // down still reach m_errors before the list is checked.
        m_main.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // _xConfig as stored: "Paramname|Showname|visible" per row, in row order.
    QStringList storedRows() {
        // A second connection on the same file reads what was actually written, not what the open
        // window holds.
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        TableCursor mars(db);
        mars.setTableName(QStringLiteral("_xConfig"));
        mars.open();
        QStringList rows;
        // Columns 1 and 2 are read by position; the CategoryAvailable flag gives "available" when
        // it is set and "visible" otherwise.
        for (mars.first(); !mars.eof(); mars.next())
            rows << mars.text(1) + u'|' + mars.text(2) + u'|' +
                        (mars.asBoolean(QStringLiteral("CategoryAvailable")) ? "available"
                                                                             : "visible");
        return rows;
    }

    QStringList gridTitles() {
        // The grid's horizontal header texts, which after a save name the visible columns in their
        // order.
        QStringList titles;
        const QAbstractItemModel& model = *DBGrid1(*m_main)->model();
        for (int i = 0; i < model.columnCount(); ++i)
            titles << model.headerData(i, Qt::Horizontal).toString();
        return titles;
    }

    // Opens the dialog through its menu handler and runs steps while it is up.
    void whileOpen(const std::function<void()>& steps) {
        // The timer is armed before the handler is called so that the steps run from the event
        // loop while the handler is still showing the dialog; a zero delay fires on that loop's
        // first pass.
        QTimer::singleShot(0, m_form, steps);
        m_main->M_SetColumnsClick();
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    // Declared after m_errors, because members are built in declaration order and the sink is
    // handed that list when it is constructed.
    test::ErrorSink m_errorSink{m_errors};
    std::unique_ptr<MainWindow> m_main;
    SetColumnsDialog* m_form = nullptr;
};

TEST_F(SetColumnsWindowTest, ControlsCarryTheirNamesAndTexts) {
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Set Columns"));
    EXPECT_EQ(m_form->Label1->text(),
              QStringLiteral("To set up visible columns, drag and drop column names between two "
                             "lists. You may\nrearrange order of columns within list of visible "
                             "columns.\nNote: column 'Name' is not allowed to remove."));
    EXPECT_EQ(m_form->GroupBox1->title(), QStringLiteral("Available Columns"));
    EXPECT_EQ(m_form->GroupBox2->title(), QStringLiteral("Visible Columns"));
    EXPECT_EQ(m_form->ButtonSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(m_form->ButtonCancel->text(), QStringLiteral("Cancel"));
    // Each control must also be found by its object name, not just reached through its member
    // pointer.
    for (const char* name : {"Label1", "GroupBox1", "LstAvailable", "GroupBox2", "LstToView",
                             "ButtonSave", "ButtonCancel"})
        EXPECT_NE(m_form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(m_form->LstAvailable->DragDropListBox(), m_form->LstToView);
    EXPECT_EQ(m_form->LstToView->DragDropListBox(), m_form->LstAvailable);
}

TEST_F(SetColumnsWindowTest, DefaultConfigurationFillsBothListsInTableOrder) {
    QStringList visible, available, availableTags;
    // The lists are read inside the open dialog, which is then cancelled so that nothing is
    // stored.
    whileOpen([&] {
        visible = texts(*m_form->LstToView);
        available = texts(*m_form->LstAvailable);
        availableTags = tags(*m_form->LstAvailable);
        m_form->ButtonCancel->click();
    });
    // A new book shows only Firstname.
    EXPECT_EQ(visible, QStringList{QStringLiteral("Firstname")});
    // Every other stored row is offered, in stored order, under its title.
    QStringList storedAvailable, storedAvailableTags;
    // Shown names are compared with each stored row's second field and field names with its first,
    // for the rows flagged available.
    for (const QString& row : storedRows()) {
        const QStringList parts = row.split(u'|');
        if (parts.value(2) != QLatin1String("available")) continue;
        storedAvailableTags << parts.value(0);
        storedAvailable << parts.value(1);
    }
    EXPECT_FALSE(available.isEmpty());
    // The photo column is no stored row of a new book: it is offered last.
    EXPECT_EQ(available, storedAvailable + QStringList{QStringLiteral("Photo")});
    EXPECT_EQ(availableTags, storedAvailableTags + QStringList{QStringLiteral("Photo")});
    // The dialog's cursor child carries the object name Mars.
    EXPECT_EQ(m_form->Mars->objectName(), QStringLiteral("Mars"));
}

TEST_F(SetColumnsWindowTest, SaveWritesVisibleRowsFirstAndTheGridShowsThemWithEqualWidths) {
    const QStringList before = storedRows();
    whileOpen([&] {
        // Lastname onto Firstname: it lands before it.
        drag(*m_form->LstAvailable, 0, *m_form->LstToView, 0);
        // Phone No onto the empty space below the visible list.
        drag(*m_form->LstAvailable, 0, *m_form->LstToView, std::nullopt);
        // And back again, onto the top of the available list.
        drag(*m_form->LstToView, 2, *m_form->LstAvailable, 0);
        m_form->ButtonSave->click();
    });
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    const QStringList rows = storedRows();
    // Saving adds exactly one row, the Photo column, which a new book had not stored yet.
    ASSERT_EQ(rows.size(), before.size() + 1);
    // Visible columns are written first in list order, then the available list in its order with
    // Phone No back on top; from the fourth row on, the order matches the earlier stored one, with
    // Photo last.
    EXPECT_EQ(rows.at(0), QStringLiteral("Lastname|Lastname|visible"));
    EXPECT_EQ(rows.at(1), QStringLiteral("Firstname|Firstname|visible"));
    EXPECT_EQ(rows.at(2), QStringLiteral("PersonalHomePhone|Phone No|available"));
    EXPECT_EQ(rows.mid(3), before.mid(3) + QStringList{QStringLiteral("Photo|Photo|available")});

    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("Lastname"), QStringLiteral("Firstname")}));
    const QHeaderView& header = *DBGrid1(*m_main)->horizontalHeader();
    // Both sections get the grid width halved with half-to-even rounding; a 581-pixel grid, for
    // example, gives 290 each.
    EXPECT_EQ(header.sectionSize(0), header.sectionSize(1));
    EXPECT_EQ(header.sectionSize(0), *ColumnMath::columnWidth(DBGrid1(*m_main)->width(), 2));

    // The next opening shows what was stored.
    QStringList visible;
    whileOpen([&] {
        visible = texts(*m_form->LstToView);
        m_form->ButtonCancel->click();
    });
    EXPECT_EQ(visible, QStringList({QStringLiteral("Lastname"), QStringLiteral("Firstname")}));
}

TEST_F(SetColumnsWindowTest, PhotoColumnIsOffThenShowsEachContactsPhoto) {
    EXPECT_EQ(gridTitles(), QStringList{QStringLiteral("Firstname")});
    // The current record's Id is used to give that one contact a 64 by 64 PNG photo before the
    // column is shown.
    const qint64 first = m_main->table().text(QStringLiteral("Id")).toLongLong();
    PhotoStore(m_main->database())
        .put(first, PhotoDecoder::decode(encodedImage(64, 64, "png")).photo);
    whileOpen([&] {
        // The photo column is offered as the last available entry, with the field name Photo, and
        // it is dropped at the end of the visible list.
        const int photo = m_form->LstAvailable->count() - 1;
        ASSERT_EQ(m_form->LstAvailable->fieldName(photo), QStringLiteral("Photo"));
        drag(*m_form->LstAvailable, photo, *m_form->LstToView, std::nullopt);
        m_form->ButtonSave->click();
    });
    EXPECT_EQ(gridTitles(), QStringList({QStringLiteral("Firstname"), QStringLiteral("Photo")}));
    const QAbstractItemModel& model = *DBGrid1(*m_main)->model();
    ASSERT_GE(model.rowCount(), 1);
    int withPhoto = 0;
    // Photo cells carry no text. Only the contact given a photo gets an image, and its size in
    // device-independent pixels is the model's square side whatever the screen's pixel ratio.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, 1);
        EXPECT_EQ(cell.data().toString(), QString());
        const QImage image = cell.data(Qt::DecorationRole).value<QImage>();
        if (image.isNull()) continue;
        ++withPhoto;
        EXPECT_EQ(image.deviceIndependentSize().toSize(),
                  QSize(ContactTableModel::kPhotoSide, ContactTableModel::kPhotoSide));
    }
    EXPECT_EQ(withPhoto, 1);
}

TEST_F(SetColumnsWindowTest, CancelAndTheCloseBoxWriteNothing) {
    const QStringList before = storedRows();
    whileOpen([&] {
        drag(*m_form->LstAvailable, 0, *m_form->LstToView, 0);
        m_form->ButtonCancel->click();
    });
    // Cancel must report Rejected and leave both the stored rows and the grid as they were.
    EXPECT_EQ(m_form->result(), QDialog::Rejected);
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(gridTitles(), QStringList{QStringLiteral("Firstname")});

    QStringList visible;
    // On reopening, the lists are refilled from storage, so the cancelled drag is gone; closing
    // with the close box then discards the new drag too.
    whileOpen([&] {
        visible = texts(*m_form->LstToView);
        drag(*m_form->LstAvailable, 0, *m_form->LstToView, 0);
        m_form->close();
    });
    EXPECT_EQ(visible, QStringList{QStringLiteral("Firstname")});
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(gridTitles(), QStringList{QStringLiteral("Firstname")});
}

TEST_F(SetColumnsWindowTest, ColumnsMoveByKeysAndButtonsAndSaveReachesTheGrid) {
    // Saved, the offered photo column is stored too.
    const qsizetype rowCount = storedRows().size() + 1;
    QStringList available;
    whileOpen([&] {
        // The available list as first shown, before any move, so that later positions can be named
        // by it.
        available = texts(*m_form->LstAvailable);
        DragListBox& left = *m_form->LstAvailable;
        DragListBox& right = *m_form->LstToView;
        // Lastname, first of the available list, goes over and to the top.
        left.setFocus();
        // Home makes Lastname current; Alt+Right appends it to the visible list and the focus
        // follows it there, where Alt+Up lifts it above Firstname.
        QTest::keyClick(&left, Qt::Key_Home);
        QTest::keyClick(&left, Qt::Key_Right, Qt::AltModifier);
        EXPECT_EQ(m_form->focusWidget(), &right);
        QTest::keyClick(&right, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(texts(right), QStringList({"Lastname", "Firstname"}));
        // The third available column goes over by button and one place up.
        left.setFocus();
        // With Lastname gone, the second row now holds what was third at first; Show appends it to
        // the visible list and Up lifts it one place, above Firstname.
        QTest::keyClick(&left, Qt::Key_Home);
        QTest::keyClick(&left, Qt::Key_Down);
        m_form->ButtonShow->click();
        m_form->ButtonUp->click();
        EXPECT_EQ(texts(right), QStringList({"Lastname", available.at(2), "Firstname"}));
        // Firstname goes back by button, after the last available column.
        right.setFocus();
        // End makes Firstname current in the visible list, and Hide appends it to the end of the
        // available list.
        QTest::keyClick(&right, Qt::Key_End);
        m_form->ButtonHide->click();
        EXPECT_EQ(texts(left).last(), QStringLiteral("Firstname"));
        // Down then works in the available list, where Firstname is last already.
        m_form->ButtonDown->click();
        m_form->ButtonSave->click();
    });
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    EXPECT_EQ(gridTitles(), QStringList({"Lastname", available.at(2)}));
    const QStringList rows = storedRows();
    ASSERT_EQ(rows.size(), rowCount);
    EXPECT_EQ(rows.at(0), QStringLiteral("Lastname|Lastname|visible"));
    // The second stored row must end with that column's shown name and the visible flag; its field
    // name is not checked here.
    EXPECT_TRUE(rows.at(1).endsWith(u'|' + available.at(2) + QStringLiteral("|visible")));
    EXPECT_EQ(rows.last(), QStringLiteral("Firstname|Firstname|available"));
}

TEST_F(SetColumnsWindowTest, MoveButtonsSayWhatTheyDoAndWhichKeysDoTheSame) {
    for (QPushButton* button :
         {m_form->ButtonShow, m_form->ButtonHide, m_form->ButtonUp, m_form->ButtonDown}) {
        // Each move button must name itself for assistive tools, give its Alt key in the tooltip
        // and be reachable by Tab.
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().contains(QStringLiteral("(Alt+")))
            << button->objectName().toStdString();
        EXPECT_EQ(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
