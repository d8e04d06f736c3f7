#include "DesktopLinkOpener.h"

#include "LinkFormat.h"

#include <QDesktopServices>

namespace adrelo {

bool DesktopLinkOpener::open(const QString& link) {
    return QDesktopServices::openUrl(LinkFormat::toUrl(link));
}

} // namespace adrelo
