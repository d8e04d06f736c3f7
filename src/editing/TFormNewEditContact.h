#pragma once

#include <QDialog>

namespace adrelo {

// The contact editor. Created once at start, hidden, and reused.
class TFormNewEditContact : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewEditContact(QWidget* parent = nullptr);
};

} // namespace adrelo
