#pragma once

class QWidget;

namespace adrelo {

// Restores and keeps the main window's place, size, maximised state, the
// grid's share of its width and the tree's width across runs, in the user's
// settings.
class MainWindowPlacement {
public:
    // Before the window is first shown. Without a saved placement the window
    // keeps its first size and `gridPercent` and `treeWidth` stay as they are.
    static void restore(QWidget& window, int& gridPercent, int& treeWidth);
    static void save(const QWidget& window, int gridPercent, int treeWidth);
};

} // namespace adrelo
