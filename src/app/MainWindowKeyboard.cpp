/*
 * Adds keyboard handling to the main window through one event filter on the search box, the group
 * tree and the grid, and through a fixed tab order. install creates the filter as a child of the
 * window, sets the tab chain, and wires the grid's double click to the edit command. Key presses
 * are routed by the widget that receives them: pop-up keys, Delete in the tree, the clear-search
 * keys in the search box, Enter in the grid and navigation keys in the tree. All other events pass
 * on untouched, and each handled step runs under ErrorBox::guard.
 */
#include "MainWindowKeyboard.h"

#include "MainCommands.h"
#include "MainWindow.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace adrelo {

namespace {

// The keys that move the tree's highlight; treeKey lets the tree act on them and then chooses the
// group.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool isPopUpKey(const QKeyEvent& key) {
    // The keypad flag is masked off, so a keypad key with no other modifier counts as plain.
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

bool isPlainDelete(const QKeyEvent& key) {
    return key.key() == Qt::Key_Delete && !(key.modifiers() & ~Qt::KeypadModifier);
}

bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

// The ClearSearch command's key sequence and its handler are read once from the command table.
MainWindowKeyboard::MainWindowKeyboard(MainWindow& form)
    : QObject(&form), m_form(form),
      m_clearSearchKeys(MainCommands::command(CommandId::ClearSearch).keys.sequence()),
      m_clearSearch(MainCommands::command(CommandId::ClearSearch).run) {}

void MainWindowKeyboard::install(MainWindow& form) {
    // Parented to the window, so the filter is deleted with it; no pointer to it is kept.
    auto* keyboard = new MainWindowKeyboard(form);
    keyboard->setObjectName(QStringLiteral("MainWindowKeyboard"));
    keyboard->setTabOrder();

    form.Editsearch->installEventFilter(keyboard);
    form.Tree->installEventFilter(keyboard);
    form.DBGrid1->installEventFilter(keyboard);
    // Tab goes on to the card instead of walking the grid's cells.
    form.DBGrid1->setTabKeyNavigation(false);
    form.m_card->setTabChangesFocus(true);
    connectGuarded(form.DBGrid1, &QAbstractItemView::doubleClicked, &form,
                   [&form](const QModelIndex& at) {
                       // A double click on an empty area gives an invalid index and does nothing.
                       if (at.isValid()) form.runCommand(CommandId::EditContact);
                   });
}

// Then the tool bar's buttons as they stand.
void MainWindowKeyboard::setTabOrder() {
    QList<QWidget*> chain = {m_form.Editsearch, m_form.Tree, m_form.DBGrid1, m_form.m_card};
    for (QAction* item : m_form.sToolBar1->actions())
        if (auto* button = qobject_cast<QToolButton*>(m_form.sToolBar1->widgetForAction(item)))
            chain << button;
    // Each widget is linked to the next one: search to tree, tree to grid, grid to card, card to
    // the first tool button, and so on.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool MainWindowKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // The window's Delete shortcut deletes a contact; in the tree the key is
    // the tree's, and deletes its group.
    if (event->type() == QEvent::ShortcutOverride && watched == m_form.Tree &&
        isPlainDelete(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override keeps the window's Delete shortcut from firing, so the KeyPress
        // reaches this filter as a tree key.
        event->accept();
        return true;
    }
    // Only key presses are handled here; returning false lets every other event through.
    if (event->type() != QEvent::KeyPress) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if ((watched == m_form.Tree || watched == m_form.DBGrid1) && isPopUpKey(key)) {
        ErrorBox::guard(&m_form, [this, watched] { popUp(watched); });
        return true;
    }
    if (watched == m_form.Tree && isPlainDelete(key)) {
        ErrorBox::guard(&m_form, [this] { m_form.runCommand(CommandId::DeleteGroup); });
        return true;
    }
    if (watched == m_form.Editsearch && QKeySequence(key.keyCombination()) == m_clearSearchKeys) {
        MainWindow& form = m_form;
        // The window reference and the member pointer are copied, so the guarded lambda does not
        // reach back through this.
        const auto clear = m_clearSearch;
        ErrorBox::guard(&form, [&form, clear] { (form.*clear)(); });
        return true;
    }
    if (watched == m_form.DBGrid1 && isEnter(key)) {
        ErrorBox::guard(&m_form, [this] { m_form.runCommand(CommandId::EditContact); });
        return true;
    }
    // Other keys in the tree go on to the tree as usual.
    if (watched == m_form.Tree && isNavigationKey(key.key())) return treeKey(key);
    return false;
}

// The tree moves its highlight as usual; when that lands on another node,
// the group is chosen as a click on it would.
bool MainWindowKeyboard::treeKey(QKeyEvent& key) {
    QTreeWidget& tree = *m_form.Tree;
    const QTreeWidgetItem* before = tree.currentItem();
    // Sent straight to the tree's own event handler, which does not pass through the filters
    // again. Returning true afterwards stops a second delivery.
    static_cast<QObject&>(tree).event(&key);
    if (tree.currentItem() && tree.currentItem() != before) {
        // Selected as well as made current, as a click would leave it.
        tree.currentItem()->setSelected(true);
        ErrorBox::guard(&m_form, [this] { m_form.TreeClick(); });
    }
    return true;
}

void MainWindowKeyboard::popUp(QObject* watched) {
    QAbstractItemView* view = nullptr;
    QMenu* menu = nullptr;
    QRect line;
    if (watched == m_form.Tree) {
        view = m_form.Tree;
        menu = m_form.PopupMenuCategories;
        if (const QTreeWidgetItem* item = m_form.Tree->currentItem())
            line = m_form.Tree->visualItemRect(item);
    } else {
        view = m_form.DBGrid1;
        menu = m_form.PopupMenuGrid;
        const QModelIndex current = m_form.DBGrid1->currentIndex();
        if (current.isValid()) line = m_form.DBGrid1->visualRect(current.siblingAtColumn(0));
    }
    // Without a pop-up menu there is nothing to show.
    if (!menu) return;
    // Off screen or none: at the view's top left corner.
    const QRect area = view->viewport()->rect();
    // An empty rect from no current line, or a line scrolled out of view, has a bottom-left corner
    // outside the viewport, so the menu opens at the top left.
    const QPoint at = area.contains(line.bottomLeft()) ? line.bottomLeft() : area.topLeft();
    menu->popup(view->viewport()->mapToGlobal(at));
}

} // namespace adrelo
