#pragma once

#include <QDialog>

namespace adrelo {

// The link chooser for e-mail and web pages. Created once at start, hidden, and reused.
class TFormHyperlink : public QDialog {
    Q_OBJECT
public:
    explicit TFormHyperlink(QWidget* parent = nullptr);
};

} // namespace adrelo
