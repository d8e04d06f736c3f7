#pragma once

#include <QDialog>

namespace adrelo {

// The map address chooser. Created once at start, hidden, and reused.
class TFormGMap : public QDialog {
    Q_OBJECT
public:
    explicit TFormGMap(QWidget* parent = nullptr);
};

} // namespace adrelo
