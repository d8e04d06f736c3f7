/*
 * Gives the About dialog its object name, title and starting size, and nothing more.
 */
#include "TFrmAbout.h"

namespace adrelo {

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmAbout"));
    setWindowTitle(QStringLiteral("About Program"));
    resize(366, 394);
}

} // namespace adrelo
