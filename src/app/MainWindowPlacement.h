#pragma once

class QWidget;

namespace adrelo {

// Restores and keeps the main window's place, size, maximised state and the
// grid's share of its width across runs, in the user's settings.
class MainWindowPlacement {
public:
    // Before the window is first shown. Without a saved placement the window
    // keeps its designed size and `gridPercent` stays as it is.
    static void restore(QWidget& window, int& gridPercent);
    static void save(const QWidget& window, int gridPercent);
};

} // namespace adrelo
