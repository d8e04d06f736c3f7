#pragma once

namespace adrelo {

class ContactDraft;
class EditingHost;

// New, Edit and Delete Contact on the host's contact list. Each makes its own
// checks, then writes the status text and rebuilds the card.
class ContactCommands {
public:
    static void newContact(EditingHost& host);
    static void editContact(EditingHost& host);
    static void deleteContact(EditingHost& host);

private:
    static bool hasCurrentContact(EditingHost& host);
    static void runEditor(EditingHost& host, ContactDraft draft);
};

} // namespace adrelo
