/*
 * Sets up the address book print dialog's name, title and size.
 */
#include "TFormBook.h"

namespace adrelo {

TFormBook::TFormBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormBook"));
    setWindowTitle(QStringLiteral("Book Print"));
    resize(784, 554);
}

} // namespace adrelo
