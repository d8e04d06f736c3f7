#pragma once

class QMenu;
class QString;
class QWidget;

namespace adrelo {

class TFormMain;

// Builds the main window's menu bar, its two pop-up menus and its tool bar
// buttons, and ties each item to its handler. No item is ever disabled or
// hidden. Access keys and shortcuts are added by MainWindowKeyboard.
class MainMenus {
public:
    static void build(TFormMain& form);

private:
    static void buildMenuBar(TFormMain& form);
    static void buildPopupMenus(TFormMain& form);
    static void buildToolBar(TFormMain& form);
    static QMenu* addSubMenu(QMenu& parent, const QString& name, const QString& caption,
                             TFormMain& form, int icon);
};

} // namespace adrelo
