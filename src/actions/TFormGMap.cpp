/*
 * Sets the map chooser's name, title and designed size, and nothing more.
 */
#include "TFormGMap.h"

namespace adrelo {

TFormGMap::TFormGMap(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormGMap"));
    setWindowTitle(QStringLiteral("Which Address to show in the Map ?"));
    resize(590, 198);
}

} // namespace adrelo
