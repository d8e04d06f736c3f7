#pragma once

#include "LinkOpener.h"

namespace adrelo {

// The desktop's URL opener (on Linux, xdg-open through the platform plugin).
// It does not wait for the program it starts.
class DesktopLinkOpener : public LinkOpener {
public:
    bool open(const QString& link) override;
};

} // namespace adrelo
