#pragma once

#include "widgets/IconLibrary.h"

#include <initializer_list>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QString;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace adrelo {

class MainWindow;

// Builds the main window's menu bar, its two pop-up menus and its tool bar
// buttons, and ties each item to its handler through connectGuarded. No item
// is ever disabled or hidden. MainWindowKeyboard adds access keys and shortcuts.
class MainMenus {
public:
    // What the window keeps of what was built.
    struct Built {
        QMenu* popupMenuCategories = nullptr;
        QMenu* popupMenuGrid = nullptr;
        QWidget* skype = nullptr;
        QLineEdit* editsearch = nullptr;
        QToolButton* toolButtonClearSearch = nullptr;
        QAction* ignoreAccents = nullptr;
    };

    // The pop-up menus open over the tree and the grid, the buttons go on the
    // tool bar.
    static Built build(MainWindow& form, QToolBar& toolBar, QTreeWidget& tree, QTableView& grid);

private:
    using Handler = void (MainWindow::*)();
    // One menu row: its name, its caption ("-": a separator line), its icon
    // if it has one and its handler.
    struct Item {
        const char* name;
        const char* caption;
        std::optional<IconLibrary::Icon> icon;
        Handler handler;
    };

    explicit MainMenus(MainWindow& form) : m_form(form) {}

    void addItems(QMenu& menu, std::initializer_list<Item> items);
    void buildMenuBar(Built& built);
    void buildPopupMenus(Built& built, QTreeWidget& tree, QTableView& grid);
    void buildToolBar(Built& built, QToolBar& bar);
    QMenu* addSubMenu(QMenu& parent, const QString& name, const QString& caption,
                      IconLibrary::Icon icon);

    MainWindow& m_form;
};

} // namespace adrelo
