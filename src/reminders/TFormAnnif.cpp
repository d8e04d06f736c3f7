/*
 * A bare dialog with the anniversaries window's object name, title and starting size.
 */
#include "TFormAnnif.h"

namespace adrelo {

TFormAnnif::TFormAnnif(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormAnnif"));
    setWindowTitle(QStringLiteral("Upcoming Anniversaries"));
    resize(719, 460);
}

} // namespace adrelo
