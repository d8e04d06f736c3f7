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
};

} // namespace adrelo
