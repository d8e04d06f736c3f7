/*
 * Opens a link only after checking that the desktop has a program for it, because QDesktopServices
 * does not wait for the program it starts. The check goes through DesktopTelephony's xdg-mime
 * lookups.
 */
#include "DesktopLinkOpener.h"

#include "DesktopTelephony.h"
#include "LinkFormat.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace adrelo {

bool DesktopLinkOpener::open(const QString& link) {
    const QUrl url = LinkFormat::toUrl(link);
    if (!hasHandler(url)) return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopLinkOpener::hasHandler(const QUrl& url) {
    // Without xdg-mime the desktop cannot be asked, so the link is passed on and openUrl's own
    // result decides.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) return true;
    // A local file is judged by the handler for its MIME type; any other link by the handler for
    // its lower-cased scheme.
    if (url.isLocalFile())
        return !DesktopTelephony::handlerCommandForType(
                    QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name())
                    .isEmpty();
    return !DesktopTelephony::handlerCommand(url.scheme().toLower()).isEmpty();
}

} // namespace adrelo
