#pragma once

#include "MainCommands.h"

#include <QHash>

class QAction;
class QLineEdit;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace adrelo {

class MainWindow;

// Builds the main window's menu bar, its two pop-up menus, its tool bar and
// its window shortcuts from the command table, and ties each command to its
// handler through connectGuarded. The window greys what cannot run now.
class MainMenus {
public:
    // What the window keeps of what was built.
    struct Built {
        QMenu* popupMenuCategories = nullptr;
        QMenu* popupMenuGrid = nullptr;
        QWidget* skype = nullptr;
        QLineEdit* editsearch = nullptr;
        // The action that runs each command, and each command's tool button.
        QHash<CommandId, QAction*> actions;
        QHash<CommandId, QToolButton*> buttons;
        // Every item of each command, in every menu (a submenu by its action).
        QMultiHash<CommandId, QAction*> items;
    };

    // The pop-up menus open over the tree and the grid, the buttons go on the
    // tool bar.
    static Built build(MainWindow& form, QToolBar& toolBar, QTreeWidget& tree, QTableView& grid);

private:
    explicit MainMenus(MainWindow& form) : m_form(form) {}

    QMenu* addMenu(const MenuFrame& frame);
    void fill(QMenu& menu, CommandPlace place);
    void addItem(QMenu& menu, const Command& command, const Command::Placement& placement);
    void addSubMenu(QMenu& menu, const Command& command, const Command::Placement& placement);
    void addWindowActions();
    void buildToolBar(QToolBar& bar);
    void addButtons(QToolBar& bar, CommandPlace place);
    void run(QAction& action, const Command& command, const Command::Placement& placement);

    MainWindow& m_form;
    Built m_built;
};

} // namespace adrelo
