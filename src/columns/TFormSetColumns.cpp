#include "TFormSetColumns.h"

namespace adrelo {

TFormSetColumns::TFormSetColumns(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSetColumns"));
    setWindowTitle(QStringLiteral("Set Columns"));
    resize(544, 567);
}

} // namespace adrelo
