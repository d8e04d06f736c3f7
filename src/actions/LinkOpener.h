#pragma once

#include <QString>

namespace adrelo {

// Hands a link to whatever the desktop has registered for its kind. Tests put
// a recording fake in place of the real one.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the link was handed on; nothing tells whether it then opened.
    virtual bool open(const QString& link) = 0;
};

} // namespace adrelo
