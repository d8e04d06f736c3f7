#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace adrelo {

// A label (text or picture) that reacts to a click like a link or button:
// hand pointer, and Space or Enter when it has the focus.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr) : QLabel(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
            emit clicked();
            return;
        }
        QLabel::keyPressEvent(event);
    }
};

} // namespace adrelo
