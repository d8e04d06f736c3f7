#pragma once

#include <QDialog>

namespace adrelo {

// The About box; shown without blocking the main window. Created once at start, hidden, and reused.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
};

} // namespace adrelo
