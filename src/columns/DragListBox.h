#pragma once

#include <QListWidget>
#include <QPoint>
#include <functional>

namespace adrelo {

// A list box whose items (a caption and the field it stands for) are dragged with the
// mouse within the list and to and from a partner list. The drag is driven by
// the list's own press, move and release handling, so it behaves the same
// under a real mouse and under synthetic test events.
class DragListBox : public QListWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(DragListBox* sender)>;

    explicit DragListBox(QWidget* parent = nullptr);
    ~DragListBox() override;

    void addItem(const QString& text, const QString& fieldName);
    void insertItem(int row, const QString& text, const QString& fieldName);
    // The contact field the item at `row` stands for.
    QString fieldName(int row) const;
    // Removes every item.
    void clearItems();

    QString ActiveString() const;
    // The field of the selected item; empty when none is selected.
    QString activeFieldName() const;
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);

    // Links both lists both ways and lets drags start on either.
    void setDragDropListBox(DragListBox* partner);
    DragListBox* DragDropListBox() const { return m_partner; }
    void setAllowInternalDrag(bool allow) { m_allowInternalDrag = allow; }
    bool AllowInternalDrag() const { return m_allowInternalDrag; }
    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    // Index of the item at a point of the list's viewport; with existing true,
    // -1 for a point on no item, else the item count.
    int ItemAtPos(int posX, int posY, bool existing) const;
    // Whether a drag from source may be dropped here.
    bool DragOver(const DragListBox* source) const;
    // Moves source's selected item to the item at point (viewport coordinates).
    void DragDrop(DragListBox* source, const QPoint& point);

    // What a drop does, for the keyboard and buttons: source's selected item
    // moves to `row` of this list (-1: after the last) and stays selected
    // there. The "Name" column never moves. False when nothing moved.
    bool takeSelected(DragListBox* source, int row);
    // The selected item one place up (step -1) or down (+1) when this list
    // allows moving within it.
    bool moveSelectedBy(int step);
    // The selected item to the partner list, after its last item.
    bool moveSelectedToPartner();

    bool isDragging() const { return m_dragging; }

protected:
    // Alt+Up and Alt+Down move the selected item within the list, Alt+Left
    // and Alt+Right to the partner list on that side; the item keeps the
    // focus wherever it goes.
    void keyPressEvent(QKeyEvent* event) override;
    // Reached by the keyboard, the list selects its current item, so that
    // the keys above have an item to move.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void changed();
    // Alt with an arrow key: moves the selected item. False for other keys.
    bool moveByKey(const QKeyEvent& event);
    // Whether the partner stands to the right of this list on the screen.
    bool partnerOnTheRight() const;
    // The list under a global point, this one or the partner; none elsewhere.
    DragListBox* listAt(const QPoint& globalPos) const;
    void showDragCursor(const QPoint& globalPos);
    void endDrag();

    ChangeHandler m_onChange;
    DragListBox* m_partner = nullptr;
    bool m_allowInternalDrag = true;
    bool m_FLButtonDown = false;
    bool m_autoDrag = false;
    bool m_dragging = false;
    QPoint m_pressPos;
};

} // namespace adrelo
