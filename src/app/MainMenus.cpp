/*
 * Builds the window's menu bar, pop-up menus, window shortcuts and tool bar from the MainCommands
 * table, and collects the created menus, actions and widgets in a Built value. Menus are built in
 * kMenus order, then the window actions, then the tool bar. Each command's first placement gets
 * the command's handler connected and is recorded in m_built.actions, and any later placement of
 * the same command forwards its trigger to that recorded action. So a placement built before its
 * command's first one would have nothing to forward to.
 */
#include "MainMenus.h"

#include "MainWindow.h"
#include "widgets/GuardedConnect.h"
#include "widgets/IconLibrary.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace adrelo {

namespace {

// True for the seven menu-bar menus; pop-ups, the tool bar, the search bar and the window give
// false. It decides whether an item carries or shows a shortcut.
bool onMenuBar(CommandPlace place) {
    switch (place) {
    case CommandPlace::FileMenu:
    case CommandPlace::EditMenu:
    case CommandPlace::ContactsMenu:
    case CommandPlace::GroupsMenu:
    case CommandPlace::DataMenu:
    case CommandPlace::SettingsMenu:
    case CommandPlace::HelpMenu:
        return true;
    default:
        return false;
    }
}

// No icon gives an empty QIcon, so the item or button shows none.
QIcon smallIcon(std::optional<IconLibrary::Icon> icon) {
    return icon ? IconLibrary::smallIcon(*icon) : QIcon();
}

// A pop-up menu opens where the widget was right-clicked.
void popUpOver(QWidget& widget, QMenu& menu, MainWindow& form) {
    QWidget* area = &widget;
    // A scroll area reports its context-menu position in viewport coordinates, so the viewport is
    // the widget that maps the position to the screen.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(&widget)) area = view->viewport();
    connectGuarded(&widget, &QWidget::customContextMenuRequested, &form,
                   [area, &menu](const QPoint& pos) { menu.popup(area->mapToGlobal(pos)); });
}

} // namespace

MainMenus::Built MainMenus::build(MainWindow& form, QToolBar& toolBar, QTreeWidget& tree,
                                  QTableView& grid) {
    MainMenus menus(form);
    form.menuBar()->setObjectName(QStringLiteral("MainMenu"));
    // The menu bar's menus, then the pop-ups.
    for (const MenuFrame& frame : MainCommands::menus()) {
        // Each frame is filled right after it is made, so a frame's items exist before the next
        // frame's items look for their runners.
        QMenu* menu = menus.addMenu(frame);
        if (frame.aboutToShow) connectGuarded(menu, &QMenu::aboutToShow, &form, frame.aboutToShow);
        menus.fill(*menu, frame.place);
        // The two pop-ups are handed back and opened over the group tree and the grid.
        if (frame.place == CommandPlace::GroupPopup) {
            menus.m_built.popupMenuCategories = menu;
            popUpOver(tree, *menu, form);
        } else if (frame.place == CommandPlace::GridPopup) {
            menus.m_built.popupMenuGrid = menu;
            popUpOver(grid, *menu, form);
        }
    }
    // The tool bar comes last, because its buttons forward to actions that the menus have already
    // recorded.
    menus.addWindowActions();
    menus.buildToolBar(toolBar);
    return menus.m_built;
}

QMenu* MainMenus::addMenu(const MenuFrame& frame) {
    const QString name = QString::fromUtf8(frame.name);
    QMenu* menu = nullptr;
    // A captioned frame goes on the menu bar, and both the menu and its bar action take the
    // frame's name. A frame without a caption becomes a pop-up owned by the window.
    if (frame.caption) {
        menu = m_form.menuBar()->addMenu(frame.text());
        menu->menuAction()->setObjectName(name);
    } else {
        menu = new QMenu(&m_form);
    }
    menu->setObjectName(name);
    return menu;
}

void MainMenus::fill(QMenu& menu, CommandPlace place) {
    for (const MenuSlot& slot : MainCommands::layout(place)) {
        if (!slot.command) {
            menu.addSeparator()->setObjectName(QString::fromUtf8(slot.separatorName));
            continue;
        }
        const Command& command = MainCommands::command(*slot.command);
        const Command::Placement* placement = command.placementIn(place);
        // In builds where Q_ASSERT_X is active this stops. Otherwise the slot is skipped.
        Q_ASSERT_X(placement, "MainMenus", "a layout names a command that does not show there");
        if (!placement) continue;
        if (command.kind == Command::Kind::SubMenu)
            addSubMenu(menu, command, *placement);
        else
            addItem(menu, command, *placement);
    }
}

void MainMenus::addItem(QMenu& menu, const Command& command, const Command::Placement& placement) {
    QAction* item = menu.addAction(smallIcon(command.iconAt(placement)), command.text(placement));
    item->setObjectName(QString::fromUtf8(placement.name));
    item->setCheckable(command.kind == Command::Kind::Checkable);
    m_built.items.insert(command.id, item);
    // The command's first item answers the shortcut; a second one would make
    // the key ambiguous. A second item on the menu bar shows it all the same.
    if (&placement == &command.places[0] && onMenuBar(placement.in))
        item->setShortcuts(command.keys.sequences());
    else if (onMenuBar(placement.in) && !command.keys.sequence().isEmpty())
        item->setText(item->text() + u'\t' +
                      command.keys.sequence().toString(QKeySequence::NativeText));
    run(*item, command, placement);
}

// Filled as it opens, by the window (the move-to menus).
void MainMenus::addSubMenu(QMenu& menu, const Command& command,
                           const Command::Placement& placement) {
    // Submenus have no handler, so they are never passed to run(). Both the submenu and its action
    // take the placement's name.
    QMenu* sub = menu.addMenu(smallIcon(command.iconAt(placement)), command.text(placement));
    sub->setObjectName(QString::fromUtf8(placement.name));
    sub->menuAction()->setObjectName(QString::fromUtf8(placement.name));
    m_built.items.insert(command.id, sub->menuAction());
}

// Shortcuts that no menu shows, such as Find.
void MainMenus::addWindowActions() {
    for (const MenuSlot& slot : MainCommands::layout(CommandPlace::Window)) {
        const Command& command = MainCommands::command(*slot.command);
        const Command::Placement* placement = command.placementIn(CommandPlace::Window);
        if (!placement) continue;
        // The action is owned by and added to the window, so its shortcut works with no visible
        // control. It carries only the preferred sequence.
        auto* action = new QAction(command.text(*placement), &m_form);
        action->setObjectName(QString::fromUtf8(placement->name));
        action->setShortcut(command.keys.sequence());
        m_built.items.insert(command.id, action);
        run(*action, command, *placement);
        m_form.addAction(action);
    }
}

// The item at a command's first place runs it; the others trigger that one,
// which is built before them: its first place is on the menu bar, or its
// only one.
void MainMenus::run(QAction& action, const Command& command, const Command::Placement& placement) {
    // The pointer comparison works because placementIn returns the address of an element of places
    // itself.
    if (&placement == &command.places[0]) {
        m_built.actions.insert(command.id, &action);
        connectGuarded(&action, &QAction::triggered, &m_form, command.run);
    } else if (QAction* runs = m_built.actions.value(command.id)) {
        // Forwarding to trigger() means the command's handler runs only through its first action.
        QObject::connect(&action, &QAction::triggered, runs, &QAction::trigger);
    } else {
        Q_ASSERT_X(false, "MainMenus", "a command's first place is built after another");
    }
}

// The tool bar is laid out as: command buttons, an 8-pixel gap, a 32 by 32 placeholder, the search
// box, and then the search-bar buttons.
void MainMenus::buildToolBar(QToolBar& bar) {
    addButtons(bar, CommandPlace::ToolBar);

    auto* gap = new QWidget(&bar);
    gap->setObjectName(QStringLiteral("ToolBarSeparator"));
    gap->setFixedWidth(8);
    bar.addWidget(gap);

    // Stands where the telephony control sits; it has no action of its own.
    m_built.skype = new QWidget(&bar);
    m_built.skype->setObjectName(QStringLiteral("Skype"));
    m_built.skype->setFixedSize(32, 32);
    bar.addWidget(m_built.skype);

    QLineEdit* search = m_built.editsearch = new QLineEdit(&bar);
    search->setObjectName(QStringLiteral("Editsearch"));
    search->setAccessibleName(QObject::tr("Search"));
    // The tooltip shows Find's shortcut, for example "Search (Ctrl+F)".
    search->setToolTip(MainCommands::withKeys(
        QObject::tr("Search"), MainCommands::command(CommandId::Find).keys.sequence()));
    search->setFixedWidth(121);
    // The window's event filter sees the search box's events.
    search->installEventFilter(&m_form);
    connectGuarded(search, &QLineEdit::textChanged, &m_form, &MainWindow::EditsearchChange);
    bar.addWidget(search);

    addButtons(bar, CommandPlace::SearchBar);
}

// A button names its command, with the shortcut, to the mouse and to a
// screen reader; it is reached by Tab after the card.
void MainMenus::addButtons(QToolBar& bar, CommandPlace place) {
    for (const MenuSlot& slot : MainCommands::layout(place)) {
        const Command& command = MainCommands::command(*slot.command);
        const Command::Placement* placement = command.placementIn(place);
        if (!placement) continue;
        auto* button = new QToolButton(&bar);
        button->setObjectName(QString::fromUtf8(placement->name));
        button->setIcon(smallIcon(command.iconAt(*placement)));
        button->setAutoRaise(true);
        button->setFixedWidth(33);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(command.tip());
        button->setAccessibleName(QString::fromUtf8(command.caption));
        // A button whose placement is its command's first runs the handler directly, as
        // ClearSearch's does. Other buttons trigger the recorded menu action.
        if (placement == &command.places[0])
            connectGuarded(button, &QToolButton::clicked, &m_form, command.run);
        else if (QAction* runs = m_built.actions.value(command.id))
            QObject::connect(button, &QToolButton::clicked, runs, &QAction::trigger);
        bar.addWidget(button);
        m_built.buttons.insert(command.id, button);
    }
}

} // namespace adrelo
