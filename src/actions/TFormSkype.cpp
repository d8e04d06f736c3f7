/*
 * Sets the phone chooser's name, title and designed size, and nothing more.
 */
#include "TFormSkype.h"

namespace adrelo {

TFormSkype::TFormSkype(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSkype"));
    setWindowTitle(QStringLiteral("Select Phone"));
    resize(464, 243);
}

} // namespace adrelo
