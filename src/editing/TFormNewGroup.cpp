#include "TFormNewGroup.h"

namespace adrelo {

TFormNewGroup::TFormNewGroup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewGroup"));
    setWindowTitle(QStringLiteral("Add a New Group"));
    resize(388, 96);
}

} // namespace adrelo
