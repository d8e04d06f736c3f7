#pragma once

#include <QObject>

class QAction;
class QKeyEvent;

namespace adrelo {

class MainWindow;

// What the main window offers the keyboard beyond its menus' words: access
// keys and standard shortcuts on the menu items, Ctrl+F and Escape for the
// search box, arrow keys that choose a group, Enter that edits the current
// contact, a tab order search - tree - grid - card - tool buttons, and tool
// buttons that name their command and its shortcut.
class MainWindowKeyboard : public QObject {
    Q_OBJECT
public:
    // After the menus and the tool bar are built.
    static void install(MainWindow& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MainWindowKeyboard(MainWindow& form);
    void addAccessKeysAndShortcuts();
    void addFindAction();
    void describeToolButtons();
    void setTabOrder();
    bool treeKey(QKeyEvent& key);
    QAction* action(const char* name) const;

    MainWindow& m_form;
};

} // namespace adrelo
