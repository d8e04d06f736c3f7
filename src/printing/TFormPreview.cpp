/*
 * Sets up the envelope print dialog's object name, title and size.
 */
#include "TFormPreview.h"

namespace adrelo {

TFormPreview::TFormPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormPreview"));
    setWindowTitle(QStringLiteral("Print Preview "));
    resize(533, 524);
}

} // namespace adrelo
