#include "TFormNewEditContact.h"

namespace adrelo {

TFormNewEditContact::TFormNewEditContact(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewEditContact"));
    setWindowTitle(QStringLiteral("New / Edit Contact"));
    resize(723, 461);
}

} // namespace adrelo
