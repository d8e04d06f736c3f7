/*
 * Holds the main window's command table, the menu frames and the per-place layouts, and answers
 * lookups over them for the code that builds menus, buttons and shortcuts. Each Command has a
 * caption, an access-key letter, keys, an icon, a handler and up to four placements. Its first
 * placement is where it runs from, and its other places only forward to that one, so the first
 * place must be built before them. kMenus sets the order in which menus are built. Each layout
 * array lists commands and named separators in display order, and a layout may only name a command
 * that has a placement in that same place.
 */
#include "MainCommands.h"

#include "MainWindow.h"

#include <algorithm>

namespace adrelo {

namespace {

using F = MainWindow;
using I = IconLibrary::Icon;
using Kind = Command::Kind;
using Key = QKeySequence::StandardKey;
using enum CommandId;
using enum CommandPlace;

// Grouped as the menus read: Contacts, File (with the group pop-up's own),
// Data, Settings, Help, then the window's own. Where each shows, and in what
// order, is the layouts' below.
constexpr Command kCommands[] = {
    // Their captions name the step as the window shows them (MainWindowUndo).
    {.id = Undo,
     .caption = "Undo",
     .key = 'U',
     .keys = {Key::Undo, Qt::CTRL | Qt::Key_Z},
     .run = &F::M_UndoClick,
     .places = {{EditMenu, "M_Undo"}}},
    {.id = Redo,
     .caption = "Redo",
     .key = 'R',
     .keys = {Key::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     .run = &F::M_RedoClick,
     .places = {{EditMenu, "M_Redo"}}},

    {.id = NewContact,
     .caption = "New Contact",
     .key = 'N',
     .keys = {Key::New, Qt::CTRL | Qt::Key_N},
     .icon = I::SheetWithPlus,
     .run = &F::M_NewContactClick,
     .places = {{ContactsMenu, "M_NewContact"},
                {GroupPopup, "PopopNewContact", 'C'},
                {GridPopup, "PopupNewContact"},
                {ToolBar, "ToolButtonNewContact"}}},
    {.id = EditContact,
     .caption = "Edit Contact",
     .key = 'E',
     .keys = {.usual = Qt::CTRL | Qt::Key_E},
     .icon = I::Pencil,
     .run = &F::M_EditContactClick,
     .places = {{ContactsMenu, "M_EditContact"},
                {GridPopup, "PopupEditContact"},
                {ToolBar, "ToolButtonEditContact"}}},
    {.id = DeleteContact,
     .caption = "Delete Contact",
     .key = 'D',
     .keys = {Key::Delete, Qt::Key_Delete},
     .icon = I::RedCross,
     .run = &F::M_DeleteContactClick,
     .places = {{ContactsMenu, "M_DeleteContact"},
                {GridPopup, "PopDeleteContact"},
                {ToolBar, "ToolButtonDeleteContact"}}},
    {.id = Call,
     .caption = "Call",
     .key = 'a',
     .icon = I::TelephoneReceiver,
     .run = &F::M_CallClick,
     .places = {{ContactsMenu, "M_Call"},
                {GridPopup, "PopCallContact", 'C'},
                {ToolBar, "ToolButtonCall"}}},
    {.id = SendEmail,
     .caption = "Send Email",
     .key = 'S',
     .icon = I::EnvelopeWithArrow,
     .run = &F::M_SendEmailClick,
     .places = {{ContactsMenu, "M_SendEmail"},
                {GridPopup, "PopSendEmail"},
                {ToolBar, "ToolButtonSendEmail"}}},
    {.id = OpenWebPage,
     .caption = "Open Web Page",
     .key = 'W',
     .icon = I::GlobeWithPointer,
     .run = &F::M_OpenWebPageClick,
     .places = {{ContactsMenu, "M_OpenWebPage"},
                {GridPopup, "PopOpenWebPage"},
                {ToolBar, "ToolButtonOpenWebPage"}}},
    {.id = MoveContactTo,
     .caption = "Move Contact To",
     .key = 'T',
     .icon = I::FourArrows,
     .kind = Kind::SubMenu,
     .places = {{ContactsMenu, "M_MoveContactTo"}, {GridPopup, "M_MoveContactTo2", 'M'}}},
    {.id = PrintPersonalEnvelope,
     .caption = "Print Personal Envelope",
     .key = 'P',
     .icon = I::Envelope,
     .run = &F::M_PrintPersonalEnvelopeClick,
     .places = {{ContactsMenu, "M_PrintPersonalEnvelope"},
                {GridPopup, "PopPrintenveloppe", 'p', "Print personal enveloppe"}}},
    {.id = PrintBusinessEnvelope,
     .caption = "Print Business Envelope",
     .key = 'B',
     .icon = I::Envelope,
     .run = &F::M_PrintBusinessEnvelopeClick,
     .places = {{ContactsMenu, "M_PrintBusinessEnvelope"},
                {GridPopup, "PopPrintBEnveloppe", 'b', "Print business Enveloppe"}}},
    {.id = PrintLabels,
     .caption = "Print Labels…",
     .key = 'L',
     .icon = I::Printer,
     .run = &F::M_PrintLabelsClick,
     .places = {{ContactsMenu, "M_PrintLabels"}}},
    {.id = ShowInMap,
     .caption = "Show in Google Maps",
     .key = 'M',
     .icon = I::Map,
     .run = &F::M_ShowInGoogleMapsClick,
     .places = {{ContactsMenu, "M_ShowInGoogleMaps"},
                {GridPopup, "PopShowInGoogleMaps", 'G', "Show in Google Maps "},
                {ToolBar, "ToolButtonShowGoogleMaps"}}},
    {.id = Anniversaries,
     .caption = "Upcoming Anniversaries",
     .key = 'U',
     .icon = I::BirthdayCake,
     .run = &F::M_AnnifClick,
     .places = {{ContactsMenu, "M_Annif"}}},
    {.id = FindDuplicates,
     .caption = "Find Duplicates…",
     .key = 'F',
     .icon = I::TwoPeople,
     .run = &F::M_FindDuplicatesClick,
     .places = {{ContactsMenu, "M_FindDuplicates"}}},

    {.id = BookPrint,
     .caption = "Book Print",
     .key = 'B',
     .keys = {Key::Print, Qt::CTRL | Qt::Key_P},
     .icon = I::PrinterWithMagnifier,
     .run = &F::M_BookPrintPreviewClick,
     .places = {{FileMenu, "M_BookPrintPreview"},
                {.in = ToolBar, .name = "ToolButtonBookPrint", .icon = I::Printer}}},
    {.id = NewGroup,
     .caption = "New Group",
     .key = 'G',
     .keys = {.usual = Qt::CTRL | Qt::SHIFT | Qt::Key_N},
     .icon = I::TwoPeople,
     .run = &F::M_NewGroupClick,
     .places = {{FileMenu, "M_NewGroup"},
                {GroupsMenu, "M_GroupsNewGroup", 'N'},
                {GroupPopup, "PopupNewGroup"}}},
    // The tree's current group; the tree's Delete key deletes it (MainWindowKeyboard).
    {.id = RenameGroup,
     .caption = "Rename Group",
     .key = 'R',
     .keys = {.usual = Qt::Key_F2},
     .icon = I::Pencil,
     .run = &F::PopupRenameGroupClick,
     .places = {{GroupsMenu, "M_RenameGroup"}, {GroupPopup, "PopupRenameGroup"}}},
    {.id = DeleteGroup,
     .caption = "Delete Group",
     .key = 'D',
     .icon = I::RedCross,
     .run = &F::PopupDeleteGroupClick,
     .places = {{GroupsMenu, "M_DeleteGroup"}, {GroupPopup, "PopupDeleteGroup"}}},
    {.id = Quit,
     .caption = "Quit",
     .key = 'Q',
     .keys = {Key::Quit, Qt::CTRL | Qt::Key_Q},
     .icon = I::DoorWithArrow,
     .run = &F::M_QuitClick,
     .places = {{FileMenu, "M_Quit"}}},

    {.id = Backup,
     .caption = "Save as Database Backup",
     .key = 'S',
     .run = &F::M_BackupDatasClick,
     .places = {{DataMenu, "M_BackupDatas"}}},
    {.id = Restore,
     .caption = "Restore a Database Backup",
     .key = 'R',
     .run = &F::M_RestoreDatasClick,
     .places = {{DataMenu, "M_RestoreDatas"}}},
    {.id = Import,
     .caption = "Import Contacts…",
     .key = 'I',
     .run = &F::M_ImportContactsClick,
     .places = {{DataMenu, "M_ImportContacts"}}},
    {.id = Export,
     .caption = "Export Contacts…",
     .key = 'E',
     .run = &F::M_ExportContactsClick,
     .places = {{DataMenu, "M_ExportContacts"}}},
    {.id = SyncAccounts,
     .caption = "Sync Accounts…",
     .key = 'A',
     .run = &F::M_SyncAccountsClick,
     .places = {{DataMenu, "M_SyncAccounts"}}},
    {.id = SyncNow,
     .caption = "Synchronise Now",
     .key = 'N',
     .keys = {.usual = Qt::Key_F5},
     .icon = I::TwoArrowsRound,
     .run = &F::M_SyncNowClick,
     .places = {{DataMenu, "M_SyncNow"}, {ToolBar, "ToolButtonSyncNow"}}},

    {.id = SetColumns,
     .caption = "Set Columns",
     .key = 'C',
     .icon = I::Table,
     .run = &F::M_SetColumnsClick,
     .places = {{SettingsMenu, "M_SetColumns"}}},
    {.id = IgnoreAccents,
     .caption = "Ignore Accents in Search",
     .key = 'I',
     .run = &F::M_IgnoreAccentsClick,
     .kind = Kind::Checkable,
     .places = {{SettingsMenu, "M_IgnoreAccents"}}},

    {.id = OnlineHelp,
     .caption = "Online Help",
     .key = 'O',
     .keys = {Key::HelpContents, Qt::Key_F1},
     .icon = I::QuestionMark,
     .run = &F::M_OnlineHelpClick,
     .places = {{HelpMenu, "M_OnlineHelp"}}},
    {.id = About,
     .caption = "About Program",
     .key = 'A',
     .icon = I::Information,
     .run = &F::M_AboutProgramClick,
     .places = {{HelpMenu, "M_AboutProgram"}}},

    {.id = Find,
     .caption = "Find",
     .keys = {Key::Find, Qt::CTRL | Qt::Key_F},
     .run = &F::ActionFindClick,
     .places = {{Window, "ActionFind"}}},
    // Its key works in the search box (MainWindowKeyboard).
    {.id = ClearSearch,
     .caption = "Clear Search",
     .keys = {.usual = Qt::Key_Escape},
     .icon = I::EraseKey,
     .run = &F::ToolButtonClearSearchClick,
     .places = {{SearchBar, "ToolButtonClearSearch"}}},
};

// Menu-bar menus come first, in bar order, and pop-ups last. A frame without a caption is a
// pop-up. Because pop-ups are built after the bar, a pop-up item whose command runs from the bar
// finds that action ready. For example, NewContact's first place is ContactsMenu, which is built
// before GroupPopup and GridPopup. Edit, Contacts and the grid pop-up each name a handler that
// runs as the menu is about to show.
constexpr MenuFrame kMenus[] = {
    {FileMenu, "M_File", "File", 'F'},
    {EditMenu, "M_Edit", "Edit", 'E', &F::M_EditClick},
    {ContactsMenu, "M_Contacts", "Contacts", 'C', &F::M_ContactsClick},
    {GroupsMenu, "M_Groups", "Groups", 'G'},
    {DataMenu, "M_Data", "Data", 'D'},
    {SettingsMenu, "M_Settings", "Settings", 'S'},
    {HelpMenu, "M_Help", "Help", 'H'},
    {GroupPopup, "PopupMenuCategories"},
    {GridPopup, "PopupMenuGrid", nullptr, 0, &F::PopupMenuGridPopup},
};

// NewGroup's first place is FileMenu, so this item runs it and owns Ctrl+Shift+N. The Groups menu
// item and the group pop-up item only trigger this one. Separator names become the separators'
// object names.
constexpr MenuSlot kFileMenu[] = {BookPrint, NewGroup, MenuSlot::separator("N1"), Quit};
constexpr MenuSlot kEditMenu[] = {Undo, Redo};
// MoveContactTo is a submenu, which the window fills as it opens. PrintLabels, Anniversaries and
// FindDuplicates show in this menu alone.
constexpr MenuSlot kContactsMenu[] = {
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
    MenuSlot::separator("N3"),
    FindDuplicates,
};
// RenameGroup and DeleteGroup have GroupsMenu as their first place, so they run from here and the
// group pop-up's items forward to these.
constexpr MenuSlot kGroupsMenu[] = {NewGroup, RenameGroup, DeleteGroup};
constexpr MenuSlot kDataMenu[] = {Backup,       Restore, MenuSlot::separator(""),
                                  Import,       Export,  MenuSlot::separator("NSync"),
                                  SyncAccounts, SyncNow};
constexpr MenuSlot kSettingsMenu[] = {SetColumns, MenuSlot::separator("N2"), IgnoreAccents};
constexpr MenuSlot kHelpMenu[] = {OnlineHelp, About};
// NewContact's GroupPopup placement sets its own key 'C', which gives the item text "New &Contact"
// here, while the Contacts menu shows "&New Contact".
constexpr MenuSlot kGroupPopup[] = {NewContact, NewGroup, RenameGroup, DeleteGroup};
// Some placements override the caption as well as the key. PrintPersonalEnvelope here uses caption
// "Print personal enveloppe" with 'p'. The first 'P' is upper case, so the lower-case 'p' at index
// 6 gets the mark: "Print &personal enveloppe".
constexpr MenuSlot kGridPopup[] = {
    NewContact,  EditContact,           DeleteContact,         Call,      SendEmail, MoveContactTo,
    OpenWebPage, PrintPersonalEnvelope, PrintBusinessEnvelope, ShowInMap,
};
// None of these commands has ToolBar as its first place, so each button forwards to its menu-bar
// action. BookPrint's tool-bar placement shows the Printer icon instead of its own.
constexpr MenuSlot kToolBar[] = {
    NewContact,  EditContact, DeleteContact, Call,    SendEmail,
    OpenWebPage, BookPrint,   ShowInMap,     SyncNow,
};
// ClearSearch's only placement is here, so its button runs the handler itself. No action gives it
// a shortcut in this table's builders.
constexpr MenuSlot kSearchBar[] = {ClearSearch};
// Find shows in no control, so it gets an action added to the window just to carry its shortcut.
constexpr MenuSlot kWindow[] = {Find};

} // namespace

// The desktop's binding for the standard key wins. UnknownKey, or a platform without a binding,
// gives an empty sequence and falls back to the usual key. A zero usual key gives an empty
// sequence, meaning no shortcut.
QKeySequence CommandKeys::sequence() const {
    const QKeySequence desktop(standard);
    if (!desktop.isEmpty()) return desktop;
    return usual.toCombined() ? QKeySequence(usual) : QKeySequence();
}

// The preferred sequence comes first, then the usual and the second key where they are non-zero
// and not listed yet. If the desktop's Undo is Ctrl+Z, Undo gets only [Ctrl+Z], because the usual
// Ctrl+Z is a duplicate.
QList<QKeySequence> CommandKeys::sequences() const {
    QList<QKeySequence> keys;
    if (const QKeySequence first = sequence(); !first.isEmpty()) keys << first;
    for (const QKeyCombination key : {usual, also})
        if (key.toCombined() && !keys.contains(QKeySequence(key))) keys << QKeySequence(key);
    return keys;
}

// Unused entries of places[4] keep the default place Window with a null name. Checking the name
// keeps them from matching a Window lookup. The first matching placement is returned.
const Command::Placement* Command::placementIn(CommandPlace place) const {
    for (const Placement& placement : places)
        if (placement.name && placement.in == place) return &placement;
    return nullptr;
}

// A placement's own caption and key replace the command's where they are set. For example, Call
// with 'a' gives "C&all", because the first lower-case 'a' is at index 1.
QString Command::text(const Placement& placement) const {
    return MainCommands::withAccessKey(
        QString::fromUtf8(placement.caption ? placement.caption : caption),
        placement.key ? placement.key : key);
}

// The placement's icon wins where it is set. For example, BookPrint's tool-bar button shows
// Printer, and its menu item shows PrinterWithMagnifier.
std::optional<IconLibrary::Icon> Command::iconAt(const Placement& placement) const {
    return placement.icon ? placement.icon : icon;
}

// Uses the plain caption, with no '&' mark, and only the preferred sequence, not the second key.
QString Command::tip() const {
    return MainCommands::withKeys(QString::fromUtf8(caption), keys.sequence());
}

// MainMenus::addMenu calls this only for frames with a caption.
QString MenuFrame::text() const {
    return MainCommands::withAccessKey(QString::fromUtf8(caption), key);
}

// A view over the static table, in its declared order.
std::span<const Command> MainCommands::all() {
    return kCommands;
}

// Linear search that returns the first entry with this id. The id must have an entry in the table,
// because the result is dereferenced without a check.
const Command& MainCommands::command(CommandId id) {
    return *std::find_if(std::begin(kCommands), std::end(kCommands),
                         [id](const Command& command) { return command.id == id; });
}

std::span<const MenuFrame> MainCommands::menus() {
    return kMenus;
}

// Every CommandPlace enumerator has its own array.
std::span<const MenuSlot> MainCommands::layout(CommandPlace place) {
    switch (place) {
    case FileMenu:
        return kFileMenu;
    case EditMenu:
        return kEditMenu;
    case ContactsMenu:
        return kContactsMenu;
    case GroupsMenu:
        return kGroupsMenu;
    case DataMenu:
        return kDataMenu;
    case SettingsMenu:
        return kSettingsMenu;
    case HelpMenu:
        return kHelpMenu;
    case GroupPopup:
        return kGroupPopup;
    case GridPopup:
        return kGridPopup;
    case ToolBar:
        return kToolBar;
    case SearchBar:
        return kSearchBar;
    case Window:
        return kWindow;
    }
    // Reached only for a value outside the enumerators, and gives an empty layout.
    return {};
}

// The search is case-sensitive and finds the first match. A zero letter, or one that is absent
// from the caption, leaves the caption unchanged. For example, "Undo" with 'U' becomes "&Undo".
QString MainCommands::withAccessKey(const QString& caption, char letter) {
    const int at = letter ? caption.indexOf(QLatin1Char(letter)) : -1;
    if (at < 0) return caption;
    return caption.left(at) + QLatin1Char('&') + caption.mid(at);
}

// An empty sequence leaves the words bare. Otherwise the keys are shown in the platform's native
// form, for example "Search (Ctrl+F)".
QString MainCommands::withKeys(const QString& words, const QKeySequence& keys) {
    if (keys.isEmpty()) return words;
    return QStringLiteral("%1 (%2)").arg(words, keys.toString(QKeySequence::NativeText));
}

} // namespace adrelo
