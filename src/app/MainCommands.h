#pragma once

#include "widgets/IconLibrary.h"

#include <QKeySequence>
#include <QString>
#include <optional>
#include <span>

namespace adrelo {

class MainWindow;

enum class CommandId {
    Undo,
    Redo,
    NewContact,
    EditContact,
    DeleteContact,
    Call,
    SendEmail,
    OpenWebPage,
    MoveContactTo,
    PrintPersonalEnvelope,
    PrintBusinessEnvelope,
    PrintLabels,
    ShowInMap,
    Anniversaries,
    FindDuplicates,
    BookPrint,
    NewGroup,
    RenameGroup,
    DeleteGroup,
    Quit,
    Backup,
    Restore,
    Import,
    Export,
    SyncAccounts,
    SyncNow,
    SetColumns,
    IgnoreAccents,
    OnlineHelp,
    About,
    Find,
    ClearSearch,
};

// Where a command shows.
enum class CommandPlace {
    FileMenu,
    EditMenu,
    ContactsMenu,
    GroupsMenu,
    DataMenu,
    SettingsMenu,
    HelpMenu,
    // Over the group tree.
    GroupPopup,
    // Over the grid.
    GridPopup,
    // The buttons before the search box.
    ToolBar,
    // The button after it.
    SearchBar,
    // No control: a shortcut of the window alone.
    Window,
};

// A shortcut: the desktop's own key where it has one, else the usual one.
struct CommandKeys {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination usual = QKeyCombination::fromCombined(0);
    // A second key that works as well, where people know two.
    QKeyCombination also = QKeyCombination::fromCombined(0);

    // Standard keys come from the platform theme, which exists only once the
    // application does.
    QKeySequence sequence() const;
    // The shortcut and the second key, where there is one.
    QList<QKeySequence> sequences() const;
};

// One command of the main window: its words, access key, shortcut and
// picture, the window's slot it runs, and the places it shows in.
struct Command {
    using Handler = void (MainWindow::*)();
    enum class Kind {
        Plain,
        Checkable,
        // A menu of its own, which the window fills as it opens (Move Contact To).
        SubMenu,
    };
    // One place the command shows in: the object name it has there, and the
    // access key, caption and icon where they differ there from the command's.
    struct Placement {
        CommandPlace in = CommandPlace::Window;
        const char* name = nullptr;
        char key = 0;
        const char* caption = nullptr;
        std::optional<IconLibrary::Icon> icon = {};
    };

    CommandId id;
    const char* caption;
    // The letter the access key underlines: the first one of that case in
    // the caption, so the words stay as they are.
    char key = 0;
    CommandKeys keys = {};
    std::optional<IconLibrary::Icon> icon = {};
    Handler run = nullptr;
    Kind kind = Kind::Plain;
    // It runs from its first place, the menu bar's item where it has one;
    // its other items and its button trigger that one.
    Placement places[4] = {};

    // Where it shows in `place`; null where it does not.
    const Placement* placementIn(CommandPlace place) const;
    // Its words at `placement`, the access key marked with '&'.
    QString text(const Placement& placement) const;
    std::optional<IconLibrary::Icon> iconAt(const Placement& placement) const;
    // Its words and, when it has one, its shortcut: "New Contact (Ctrl+N)".
    QString tip() const;
};

// One line of a menu or of the tool bar: a command or a separator.
struct MenuSlot {
    constexpr MenuSlot(CommandId command) : command(command) {}
    static constexpr MenuSlot separator(const char* name) { return MenuSlot(name); }

    std::optional<CommandId> command;
    const char* separatorName = nullptr;

private:
    constexpr explicit MenuSlot(const char* name) : separatorName(name) {}
};

// A menu of the menu bar, or a pop-up menu.
struct MenuFrame {
    CommandPlace place;
    const char* name;
    // None for a pop-up menu.
    const char* caption = nullptr;
    char key = 0;
    Command::Handler aboutToShow = nullptr;

    // Its title, the access key marked with '&'.
    QString text() const;
};

// The main window's command table. MainMenus builds the menu bar, the pop-up
// menus and the tool bar from it; MainWindowKeyboard reads its keys.
class MainCommands {
public:
    static std::span<const Command> all();
    static const Command& command(CommandId id);
    // The menu bar's menus in their order, then the pop-up menus.
    static std::span<const MenuFrame> menus();
    // What a menu, the tool bar or the window holds, in order.
    static std::span<const MenuSlot> layout(CommandPlace place);
    // `words`, and the shortcut in brackets where there is one.
    static QString withKeys(const QString& words, const QKeySequence& keys);
    // `caption` with '&' before the first `letter` in it (of that case).
    static QString withAccessKey(const QString& caption, char letter);
};

} // namespace adrelo
