#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace adrelo {

// The user's settings: what the desktop keeps per user and not in the
// address book, in $XDG_CONFIG_HOME/adrelo/.
class AppSettings {
public:
    static QString filePath();
    static std::unique_ptr<QSettings> open();

    // Whether a search ignores accents ("nunez" finds "Nuñez"); on until
    // the user turns it off.
    static bool ignoreAccents();
    static void setIgnoreAccents(bool on);

    // How often the window syncs by itself, in minutes; 0: only on demand.
    static int syncMinutes(int fallback);
    static void setSyncMinutes(int minutes);
};

} // namespace adrelo
