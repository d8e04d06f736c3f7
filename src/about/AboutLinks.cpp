#include "AboutLinks.h"

#include <QDesktopServices>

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
        QDesktopServices::openUrl(url);
}

void AboutLinks::setOpener(Opener o) {
    opener() = std::move(o);
}

} // namespace adrelo
