#pragma once

#include <QDialog>

namespace adrelo {

// The envelope print window. Created once at start, hidden, and reused.
class TFormPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormPreview(QWidget* parent = nullptr);
};

} // namespace adrelo
