#pragma once

#include <QSizeF>
#include <QString>

namespace adrelo {

// What the envelope window keeps in the user's settings between runs.
struct EnvelopeChoices {
    // The print dialog's printer chosen last; empty: the system's default.
    QString printer;
    // The envelope size's key (EnvelopeSize), and the custom size typed:
    // width and height as printed, millimetres.
    QString size = QStringLiteral("A4");
    QSizeF customSize{220, 110};
    // The sender (return address), printed when (senderOn).
    bool senderOn = false;
    QString sender;

    // Read from and written to the settings file; a missing file gives the
    // defaults.
    static EnvelopeChoices load();
    void save() const;
};

} // namespace adrelo
