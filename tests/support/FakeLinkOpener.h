#pragma once

#include "actions/LinkOpener.h"

#include <QStringList>

namespace adrelo::test {

// Records every link it is asked to open, in order, and opens none.
class FakeLinkOpener : public LinkOpener {
public:
    bool open(const QString& link) override {
        opened << link;
        return true;
    }
    QStringList opened;
};

} // namespace adrelo::test
