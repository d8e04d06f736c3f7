#pragma once

namespace adrelo {

class LinkOpener;
class TableCursor;
class MapChooser;
class LinkChooser;

// The link commands of the main window, on the contact on which the cursor
// stands. Every command sets all that it shows: the choosers keep what the
// previous command left in them.
class LinkCommands {
public:
    // Nothing happens when the contact has no e-mail address.
    static void SendEmail(const TableCursor& table, LinkChooser& chooser, LinkOpener& opener);
    // Nothing happens when the contact has no web page.
    static void OpenWebPage(const TableCursor& table, LinkChooser& chooser, LinkOpener& opener);
    // Always opens the chooser, addresses or not.
    static void ShowInGoogleMaps(const TableCursor& table, MapChooser& chooser, LinkOpener& opener);
    // Opens the local user guide; nothing happens when it cannot be found.
    static void OnlineHelp(LinkOpener& opener);
};

} // namespace adrelo
