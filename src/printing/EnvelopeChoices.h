#pragma once

#include <QString>

namespace adrelo {

// What the envelope window keeps in the user's settings between runs.
struct EnvelopeChoices {
    // The print dialog's printer chosen last; empty: the system's default.
    QString printer;

    // Read from and written to the settings file; a missing file gives the
    // defaults.
    static EnvelopeChoices load();
    void save() const;
};

} // namespace adrelo
