/*
 * Sets the link chooser's name, title and designed size, and nothing more.
 */
#include "TFormHyperlink.h"

namespace adrelo {

TFormHyperlink::TFormHyperlink(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormHyperlink"));
    setWindowTitle(QStringLiteral("Select Hyperlink"));
    resize(509, 125);
}

} // namespace adrelo
