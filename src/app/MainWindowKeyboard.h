#pragma once

#include <QKeySequence>
#include <QObject>

class QKeyEvent;

namespace adrelo {

class MainWindow;

// What the main window offers the keyboard beyond its menus' access keys and
// shortcuts (which come with the command table): Escape in the search box,
// arrow keys that choose a group, Enter that edits the current contact, the
// Delete key for what has the focus, the Menu key and Shift+F10 for the tree's
// and the grid's pop-ups, and a tab order search - tree - grid - card - tool
// buttons.
class MainWindowKeyboard : public QObject {
    Q_OBJECT
public:
    // After the menus and the tool bar are built.
    static void install(MainWindow& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MainWindowKeyboard(MainWindow& form);
    void setTabOrder();
    bool treeKey(QKeyEvent& key);
    // The pop-up of the tree or the grid, under its current line.
    void popUp(QObject* watched);

    MainWindow& m_form;
    // The search box's own key: it empties the box.
    QKeySequence m_clearSearchKeys;
    void (MainWindow::*m_clearSearch)();
};

} // namespace adrelo
