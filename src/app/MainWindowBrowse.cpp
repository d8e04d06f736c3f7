// Browsing: the group tree, the search box, the grid's events, the grid's share of the window.
#include "MainWindow.h"

#include "columns/AdjustGrid.h"
#include "columns/ColumnMath.h"
#include "contacts/ContactSteps.h"
#include "contacts/GroupList.h"
#include "store/TableCursor.h"
#include "widgets/ErrorBox.h"
#include "widgets/GroupTree.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

namespace adrelo {

namespace {

// Without its change event: the list sets the filter that the event would
// set, so running it would only re-filter twice.
void emptyQuietly(QLineEdit& box) {
    const QSignalBlocker quiet(&box);
    box.clear();
}

} // namespace

void MainWindow::connectBrowsing() {
    connectGuarded(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    connectGuarded(DBGrid1, &QAbstractItemView::clicked, this, &MainWindow::DBGrid1CellClick);
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    Tree->viewport()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Tree->viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* item = Tree->itemAt(mouse->position().toPoint());
            // Below the nodes nothing changes: the chosen node stays highlighted.
            if (!item) return true;
            // A right click chooses the node first, as a left click does, so
            // the pop-up's commands act on the group the list shows.
            if (mouse->button() == Qt::RightButton) {
                Tree->setCurrentItem(item);
                ErrorBox::guard(this, [this] { TreeClick(); });
            }
        }
        if (type == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ErrorBox::guard(this, [this] { TreeClick(); });
        else if (type == QEvent::MouseButtonDblClick &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ErrorBox::guard(this, [this] { TreeDblClick(); });
    } else if (watched == Editsearch && type == QEvent::KeyRelease) {
        ErrorBox::guard(this, [this] { EditsearchKeyUp(); });
    } else if (watched == DBGrid1 && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) {
            ErrorBox::guard(this, [this] { gridCtrlDelete(); });
            return true;
        }
    } else if (watched == DBGrid1 && type == QEvent::KeyRelease) {
        // A held key repeats its release; the card follows the key once, when it is let go.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ErrorBox::guard(this, [this] { DBGrid1KeyUp(); });
    } else if (watched == DBGrid1->viewport() && type == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right click makes its row current; the card follows before the pop-up.
        const QModelIndex at =
            DBGrid1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) {
            DBGrid1->setCurrentIndex(at);
            ErrorBox::guard(this, [this] { DetailContact(); });
        }
    } else if (watched == DBGrid1->viewport() && type == QEvent::Wheel) {
        // The wheel moves the current row, one row a notch; the card follows
        // on the timer's tick. Touchpads and smooth wheels send parts of a
        // notch: they add up, and until they make a whole one the grid
        // scrolls by itself.
        m_wheelTurned += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = m_wheelTurned / QWheelEvent::DefaultDeltasPerStep;
        if (notches == 0) return QMainWindow::eventFilter(watched, event);
        m_wheelTurned -= notches * QWheelEvent::DefaultDeltasPerStep;
        const QModelIndex current = DBGrid1->currentIndex();
        const int rows = DBGrid1->model()->rowCount();
        if (current.isValid() && rows > 0) {
            const int row = qBound(0, current.row() - notches, rows - 1);
            const QScopedValueRollback wheeling(m_cardWaits, true);
            DBGrid1->setCurrentIndex(current.siblingAtRow(row));
        }
        ErrorBox::guard(this, [this] { DBGrid1MouseWheel(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FormResize() {
    const int gridWidth = ColumnMath::gridWidth(width(), Dbgrid1Percent);
    // The card pane takes what the grid leaves of the splitter.
    const int rest = qMax(0, Splitter1->width() - Splitter1->handleWidth() - gridWidth);
    Splitter1->setSizes({gridWidth, rest});
    AdjustColumnWidths(*DBGrid1);
}

void MainWindow::Splitter1Moved() {
    Dbgrid1Percent = ColumnMath::gridPercent(DBGrid1->width(), width());
    AdjustColumnWidths(*DBGrid1);
}

QString MainWindow::activeGroup() const {
    return m_list->activeGroup();
}

void MainWindow::emptySearchBox() {
    emptyQuietly(*Editsearch);
}

void MainWindow::showStatus(const QString& text) {
    setStatusText(text);
}

void MainWindow::refreshCard() {
    DetailContact();
}

void MainWindow::TreeClick() {
    TreeDblClick();
}

void MainWindow::TreeDblClick() {
    const int node = m_groupTree->selectedNode();
    // Before the first choice a click below the nodes finds nothing to apply.
    if (node < 0) return;
    m_card->clear();
    m_list->chooseNode(node == 0 ? ContactList::allContactsText()
                                 : m_groups->at(GroupTree::groupOfNode(node)).name);
}

int MainWindow::selectedGroupNode() const {
    return m_groupTree->selectedNode();
}

void MainWindow::setCurrentGroupNode(int node) {
    m_groupTree->setCurrentNode(node);
}

// Connected after the tree, which has taken a change in when these run. The
// list announces from inside a command or a reload: errors end here.
void MainWindow::followGroups() {
    connect(m_groups.get(), &GroupList::groupRenamed, this, [this](int index, const QString& from) {
        ErrorBox::guard(this, [&] { m_list->renameGroup(from, m_groups->at(index).name); });
    });
    connect(m_groups.get(), &GroupList::groupRemoved, this, [this](int, const QString& name) {
        ErrorBox::guard(this, [&] { replaceRemovedGroup(name); });
    });
    connect(m_groups.get(), &GroupList::reset, this,
            [this] { ErrorBox::guard(this, [this] { findCurrentGroupAgain(); }); });
}

// The current group gone, the group the list puts in its place becomes
// current (none left: every contact), in the tree as well.
void MainWindow::replaceRemovedGroup(const QString& name) {
    if (name != m_list->activeGroup() || m_groups->indexOf(name) >= 0) return;
    const int next = m_groups->successor();
    if (next < 0) {
        m_list->replaceGroup(QString());
        return;
    }
    m_groupTree->setCurrentNode(GroupTree::nodeOfGroup(next));
    // After a failed start the contact cursor was never opened.
    if (!Table->isActive()) Table->open();
    m_list->replaceGroup(m_groups->at(next).name);
}

// After a reload the current group's node is chosen again; a current group
// the list no longer holds gives way to "All Contacts". With no group
// current the root keeps its selection, or the tree stays without one.
void MainWindow::findCurrentGroupAgain() {
    const QString group = m_list->activeGroup();
    if (group.isEmpty()) return;
    const int index = m_groups->indexOf(group);
    if (index < 0) m_list->replaceGroup(QString());
    const QSignalBlocker quiet(Tree);
    m_groupTree->setCurrentNode(GroupTree::nodeOfGroup(index));
}

// Rebuilt at every change, also while nothing is listed, so that shortening a
// text that matched nothing brings its matches back.
void MainWindow::EditsearchChange() {
    m_list->search(Editsearch->text());
}

void MainWindow::EditsearchKeyUp() {
    if (Editsearch->text().isEmpty()) ToolButtonClearSearchClick();
}

void MainWindow::ActionFindClick() {
    Editsearch->setFocus(Qt::ShortcutFocusReason);
    Editsearch->selectAll();
}

void MainWindow::ToolButtonClearSearchClick() {
    m_list->clearSearch();
}

void MainWindow::DBGrid1CellClick() {
    DetailContact();
}

void MainWindow::DBGrid1KeyUp() {
    DetailContact();
}

// Only starts the one-shot timer; a running timer is left as it is, so several
// turns within its interval rebuild the card once.
void MainWindow::DBGrid1MouseWheel() {
    if (!Timer1->isActive()) Timer1->start();
}

void MainWindow::Timer1Timer() {
    DetailContact();
    Timer1->stop();
}

void MainWindow::gridCtrlDelete() {
    if (m_readOnly || Table->recordCount() <= 0) return;
    if (!MessageBoxes::okCancel(this, tr("Delete record?"), MessageBoxes::DefaultNo)) return;
    ContactSteps::remove(*Table);
    // Confirmed with the mouse, no key release follows to rebuild the card.
    DetailContact();
}

} // namespace adrelo
