/*
 * Sets the dialog's object name, title and starting size; it adds no widgets.
 */
#include "TFormSplashScreen.h"

namespace adrelo {

TFormSplashScreen::TFormSplashScreen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSplashScreen"));
    setWindowTitle(QStringLiteral("Support Adrelo"));
    resize(699, 398);
}

} // namespace adrelo
