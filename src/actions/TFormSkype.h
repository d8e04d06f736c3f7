#pragma once

#include <QDialog>

namespace adrelo {

// The phone number chooser. Created once at start, hidden, and reused.
class TFormSkype : public QDialog {
    Q_OBJECT
public:
    explicit TFormSkype(QWidget* parent = nullptr);
};

} // namespace adrelo
