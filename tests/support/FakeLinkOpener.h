#pragma once

#include "actions/LinkOpener.h"

#include <QStringList>

namespace adrelo::test {

// Records every link it is asked to open, in order, and opens none. With
// `noProgram` set it behaves as a desktop without a program for any link.
class FakeLinkOpener : public LinkOpener {
public:
    bool open(const QString& link) override {
        if (noProgram) return false;
        opened << link;
        return true;
    }
    QStringList opened;
    bool noProgram = false;
};

} // namespace adrelo::test
