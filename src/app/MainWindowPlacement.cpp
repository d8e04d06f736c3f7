/*
 * Loads and saves the main window's placement in the application settings through WindowPlacement.
 * restore fits the saved geometry to the screens' available areas, maximises the window if that
 * was saved, and hands back the saved grid share and any positive tree width. save records the
 * normal geometry of a maximised window and writes the settings out at once.
 */
#include "MainWindowPlacement.h"

#include "AppSettings.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace adrelo {

void MainWindowPlacement::restore(QWidget& window, int& gridPercent, int& treeWidth) {
    const std::optional<WindowPlacement> placement = WindowPlacement::load(*AppSettings::open());
    if (!placement) return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    window.setGeometry(WindowPlacement::fitted(placement->geometry, screens));
    if (placement->maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
    gridPercent = placement->gridPercent;
    // A saved width of zero or less leaves the caller's tree width as it is.
    if (placement->treeWidth > 0) treeWidth = placement->treeWidth;
}

void MainWindowPlacement::save(const QWidget& window, int gridPercent, int treeWidth) {
    WindowPlacement placement;
    // A maximised window keeps the size it had before, to return to.
    placement.geometry = window.isMaximized() ? window.normalGeometry() : window.geometry();
    placement.maximized = window.isMaximized();
    placement.gridPercent = gridPercent;
    placement.treeWidth = treeWidth;
    const auto settings = AppSettings::open();
    placement.save(*settings);
    settings->sync();
}

} // namespace adrelo
