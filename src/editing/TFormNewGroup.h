#pragma once

#include <QDialog>

namespace adrelo {

// The new-group dialog. Created once at start, hidden, and reused.
class TFormNewGroup : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewGroup(QWidget* parent = nullptr);
};

} // namespace adrelo
