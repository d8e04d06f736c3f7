#pragma once

#include <QDialog>

namespace adrelo {

// The address book print window. Created once at start, hidden, and reused.
class TFormBook : public QDialog {
    Q_OBJECT
public:
    explicit TFormBook(QWidget* parent = nullptr);
};

} // namespace adrelo
