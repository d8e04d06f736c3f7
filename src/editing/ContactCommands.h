#pragma once

namespace adrelo {

class TFormMain;
class TFormNewEditContact;

// New, Edit and Delete Contact on the main window's Table. Each makes its own
// checks, then writes the status text and rebuilds the card.
class ContactCommands {
public:
    static void newContact(TFormMain& form);
    static void editContact(TFormMain& form);
    static void deleteContact(TFormMain& form);

    // The editor created with the main window, or a new one when there is none.
    static TFormNewEditContact& editor(TFormMain& form);

private:
    static bool hasCurrentContact(TFormMain& form);
    static void finish(TFormMain& form);
};

} // namespace adrelo
