#pragma once

#include "LinkOpener.h"

#include <QUrl>

namespace adrelo {

// The desktop's URL opener (on Linux, xdg-open through the platform plugin).
// It does not wait for the program it starts, so it asks the desktop first
// whether any program is registered for the link's kind.
class DesktopLinkOpener : public LinkOpener {
public:
    // False, without handing anything on, when no program is registered.
    bool open(const QString& link) override;

    // True when a program is registered for the link (for a local file: for
    // its kind of file), or when the desktop cannot be asked (no xdg-mime).
    static bool hasHandler(const QUrl& url);
};

} // namespace adrelo
