#pragma once

#include <QDialog>

namespace adrelo {

// The support screen shown when the program closes. Created once at start, hidden, and reused.
class TFormSplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit TFormSplashScreen(QWidget* parent = nullptr);
};

} // namespace adrelo
