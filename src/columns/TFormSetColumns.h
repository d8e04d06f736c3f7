#pragma once

#include <QDialog>

namespace adrelo {

// The Set Columns dialog. Created once at start, hidden, and reused.
class TFormSetColumns : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetColumns(QWidget* parent = nullptr);
};

} // namespace adrelo
