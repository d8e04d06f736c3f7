#pragma once

#include <QDialog>

namespace adrelo {

// The upcoming anniversaries window. Created once at start, hidden, and reused.
class TFormAnnif : public QDialog {
    Q_OBJECT
public:
    explicit TFormAnnif(QWidget* parent = nullptr);
};

} // namespace adrelo
