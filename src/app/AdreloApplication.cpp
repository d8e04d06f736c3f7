#include "AdreloApplication.h"

#include "ErrorBox.h"

namespace adrelo {

AdreloApplication::AdreloApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("adrelo"));
    setApplicationDisplayName(QStringLiteral("Adrelo"));
    setApplicationVersion(QStringLiteral(ADRELO_VERSION));
    setOrganizationName(QStringLiteral("Adrelo"));
    // Ties the windows to the installed launcher and icon (the Wayland app id).
    setDesktopFileName(QStringLiteral("org.adrelo.Adrelo"));
}

bool AdreloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorBox::showCurrentException(activeWindow());
    }
    return false;
}

} // namespace adrelo
