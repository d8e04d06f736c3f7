/*
 * A list widget whose items carry a caption plus a field name and move between two linked lists
 * without Qt's drag-and-drop. A left press records its position; a move past the start-drag
 * distance starts a drag and sets an override cursor; the release restores that cursor and drops
 * on whichever of the two lists lies under the pointer. Keyboard moves, button moves and drops all
 * end in takeSelected. Every change of the current row or of the items calls the change handler.
 */
#include "DragListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace adrelo {

DragListBox::DragListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The drag is ours, not Qt's drag-and-drop.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

DragListBox::~DragListBox() {
    endDrag();
    // The partner's link is cleared only when it still points back here, so it is never left
    // holding a pointer to this destroyed list.
    if (m_partner && m_partner->m_partner == this) m_partner->m_partner = nullptr;
}

void DragListBox::addItem(const QString& text, const QString& fieldName) {
    insertItem(count(), text, fieldName);
}

void DragListBox::insertItem(int row, const QString& text, const QString& fieldName) {
    auto* item = new QListWidgetItem(text);
    // The field name sits under Qt::UserRole beside the visible caption, and fieldName reads it
    // back from there.
    item->setData(Qt::UserRole, fieldName);
    QListWidget::insertItem(row, item);
}

QString DragListBox::fieldName(int row) const {
    const QListWidgetItem* found = item(row);
    return found ? found->data(Qt::UserRole).toString() : QString();
}

void DragListBox::clearItems() {
    clear();
}

QString DragListBox::ActiveString() const {
    const QListWidgetItem* current = currentItem();
    // A current item alone is not enough: it must also be selected; an empty string means nothing
    // is selected.
    return current && current->isSelected() ? current->text() : QString();
}

QString DragListBox::activeFieldName() const {
    const QListWidgetItem* current = currentItem();
    return current && current->isSelected() ? fieldName(currentRow()) : QString();
}

void DragListBox::setItemIndex(int index) {
    setCurrentRow(index);
    // A row set from code notifies the handler just as a user's choice does.
    changed();
}

void DragListBox::setDragDropListBox(DragListBox* partner) {
    if (!partner) {
        if (m_partner && m_partner->m_partner == this) {
            m_partner->m_partner = nullptr;
            // Unlinking clears the flags on both sides, so neither list starts drags any more.
            m_partner->m_autoDrag = false;
        }
        m_partner = nullptr;
        m_autoDrag = false;
        return;
    }
    m_partner = partner;
    m_autoDrag = true;
    partner->m_partner = this;
    partner->m_autoDrag = true;
}

int DragListBox::ItemAtPos(int posX, int posY, bool existing) const {
    const QModelIndex index = indexAt(QPoint(posX, posY));
    if (index.isValid()) return index.row();
    // With 4 items and a point below the last one: -1 when existing is true, otherwise 4.
    return existing ? -1 : count();
}

bool DragListBox::DragOver(const DragListBox* source) const {
    if (!m_partner) return false;
    // Without a partner no drop is accepted, not even one within this list.
    return (source == this && m_allowInternalDrag) || source == m_partner;
}

void DragListBox::DragDrop(DragListBox* source, const QPoint& point) {
    // The target row is taken before the item leaves its place.
    takeSelected(source, ItemAtPos(point.x(), point.y(), true));
}

bool DragListBox::takeSelected(DragListBox* source, int row) {
    if (!source) return false;
    const QString text = source->ActiveString();
    // The "Name" column never moves.
    if (text.isEmpty() || text == QStringLiteral("Name")) return false;
    QListWidgetItem* moving = source->takeItem(source->currentRow());
    // A row out of range, including -1, appends the item after the last one.
    if (row < 0 || row > count()) row = count();
    QListWidget::insertItem(row, moving);
    setCurrentRow(row);
    scrollToItem(moving);
    changed();
    return true;
}

bool DragListBox::moveSelectedBy(int step) {
    // Moving within the list needs internal moves allowed and a selected item; the range check
    // uses the count before the item is taken out.
    if (!m_allowInternalDrag || ActiveString().isEmpty()) return false;
    const int row = currentRow() + step;
    if (row < 0 || row >= count()) return false;
    return takeSelected(this, row);
}

bool DragListBox::moveSelectedToPartner() {
    return m_partner && m_partner->takeSelected(this, -1);
}

bool DragListBox::partnerOnTheRight() const {
    return m_partner && m_partner->mapToGlobal(m_partner->rect().center()).x() >
                            mapToGlobal(rect().center()).x();
}

bool DragListBox::moveByKey(const QKeyEvent& event) {
    // The keypad flag is ignored so that keypad arrows work too; any other modifier besides Alt
    // leaves the key to the list.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    switch (event.key()) {
    case Qt::Key_Up:
        moveSelectedBy(-1);
        return true;
    case Qt::Key_Down:
        moveSelectedBy(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Only the arrow that points toward the partner moves the item, but both arrows are
        // consumed, so the list never also steps its own selection on Alt+Left or Alt+Right.
        if ((event.key() == Qt::Key_Right) == partnerOnTheRight() && moveSelectedToPartner())
            m_partner->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void DragListBox::changed() {
    if (m_onChange) m_onChange(this);
}

void DragListBox::keyPressEvent(QKeyEvent* event) {
    if (m_dragging && event->key() == Qt::Key_Escape) {
        endDrag();
        return;
    }
    if (moveByKey(*event)) return;
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    // The handler runs only when the key actually changed the current row.
    if (ItemIndex() != before) changed();
}

void DragListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // A mouse focus leaves the selection to the press that follows; an empty list or an already
    // selected item needs nothing.
    if (event->reason() == Qt::MouseFocusReason || count() == 0 || !ActiveString().isEmpty())
        return;
    // A current row of -1 becomes the first item.
    setCurrentRow(qMax(0, currentRow()));
    changed();
}

void DragListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    // Only a left press arms a drag; other buttons go straight to the list.
    m_FLButtonDown = true;
    m_pressPos = event->position().toPoint();
    const int before = ItemIndex();
    QListWidget::mousePressEvent(event);
    if (ItemIndex() != before) changed();
}

void DragListBox::mouseMoveEvent(QMouseEvent* event) {
    // Moves with the button up are swallowed.
    if (!m_FLButtonDown) return;
    // Without a partner no drag exists: the list's own move handling drags the selection, with a
    // notification on every move.
    if (!m_autoDrag) {
        QListWidget::mouseMoveEvent(event);
        changed();
        return;
    }
    // While a drag may start, the selection stays on the pressed item.
    const QPoint pos = event->position().toPoint();
    // The drag starts only once the pointer has travelled the platform's start-drag distance,
    // measured as a Manhattan length, with an item selected.
    if (!m_dragging && !ActiveString().isEmpty() &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
    }
    if (m_dragging) showDragCursor(event->globalPosition().toPoint());
    changed();
}

void DragListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_FLButtonDown = false;
        if (m_dragging) {
            const QPoint global = event->globalPosition().toPoint();
            // The cursor is restored before the drop, so the drop's change handler runs with the
            // normal cursor.
            endDrag();
            if (DragListBox* target = listAt(global); target && target->DragOver(this))
                target->DragDrop(this, target->viewport()->mapFromGlobal(global));
        }
    }
    QListWidget::mouseReleaseEvent(event);
}

DragListBox* DragListBox::listAt(const QPoint& globalPos) const {
    // Only this list and its partner can take a drop; a hidden list never catches one.
    for (DragListBox* list : {const_cast<DragListBox*>(this), m_partner}) {
        if (!list || !list->isVisible()) continue;
        if (list->viewport()->rect().contains(list->viewport()->mapFromGlobal(globalPos)))
            return list;
    }
    return nullptr;
}

void DragListBox::showDragCursor(const QPoint& globalPos) {
    const DragListBox* target = listAt(globalPos);
    // The cursor shows whether a drop at this point would be accepted.
    QApplication::changeOverrideCursor(target && target->DragOver(this) ? Qt::DragMoveCursor
                                                                        : Qt::ForbiddenCursor);
}

void DragListBox::endDrag() {
    // Keeps restoreOverrideCursor paired with the one setOverrideCursor made when the drag
    // started; Escape and the destructor also come through here.
    if (!m_dragging) return;
    m_dragging = false;
    QApplication::restoreOverrideCursor();
}

} // namespace adrelo
