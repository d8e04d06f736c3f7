#include "DesktopLinkOpener.h"

#include "DesktopTelephony.h"
#include "LinkFormat.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace adrelo {

bool DesktopLinkOpener::open(const QString& link) {
    const QUrl url = LinkFormat::toUrl(link);
    if (!hasHandler(url.scheme())) return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopLinkOpener::hasHandler(const QString& scheme) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) return true;
    return !DesktopTelephony::handlerCommand(scheme.toLower()).isEmpty();
}

} // namespace adrelo
