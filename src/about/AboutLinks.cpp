#include "AboutLinks.h"

#include "actions/DesktopLinkOpener.h"

namespace adrelo {

namespace {
AboutLinks::Opener& opener() {
    static AboutLinks::Opener instance;
    return instance;
}
} // namespace

void AboutLinks::open(const QString& address) {
    const QUrl url(address);
    if (opener())
        opener()(url);
    else
        DesktopLinkOpener().open(address); // the same hand-over as every other link
}

void AboutLinks::setOpener(Opener o) {
    opener() = std::move(o);
}

} // namespace adrelo
