/*
 * Sets the application's names and desktop file, fits each top-level dialog onto its screen as it
 * is shown, and catches any exception escaping event delivery. The object filters its own events,
 * so every object's Show passes through eventFilter; notify wraps each delivery, counts what it
 * catches and reports it over the active window.
 */
#include "AdreloApplication.h"

#include "ScreenFit.h"
#include "widgets/ErrorBox.h"

#include <QDialog>

namespace adrelo {

AdreloApplication::AdreloApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("adrelo"));
    setApplicationDisplayName(QStringLiteral("Adrelo"));
    setApplicationVersion(QStringLiteral(ADRELO_VERSION));
    setOrganizationName(QStringLiteral("Adrelo"));
    // Ties the windows to the installed launcher and icon (the Wayland app id).
    setDesktopFileName(QStringLiteral("org.adrelo.Adrelo"));
    installEventFilter(this);
}

bool AdreloApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // Only top-level dialogs are fitted; a QDialog embedded as a child widget is left to its
        // layout.
        if (dialog && dialog->isWindow()) ScreenFit::apply(*dialog);
    }
    // The event is never consumed here and always goes on to its receiver.
    return QApplication::eventFilter(watched, event);
}

bool AdreloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++m_lastNetErrors;
        ErrorBox::showCurrentException(activeWindow());
    }
    // A caught exception leaves the event reported as unhandled.
    return false;
}

} // namespace adrelo
