#pragma once

#include "Telephony.h"

#include <QStringList>
#include <memory>

namespace adrelo {

class LinkOpener;

// Calls through the desktop: the number goes out as a "tel:" link to the
// handler the desktop has registered for such links. There is no client to
// keep running, so "running" means the handler can be invoked now.
class DesktopTelephony : public Telephony {
public:
    // Without an opener the desktop's own is used.
    explicit DesktopTelephony(std::unique_ptr<LinkOpener> opener = nullptr);
    ~DesktopTelephony() override;

    bool isInstalled() override;
    bool clientIsRunning() override;
    void startClient(bool minimized, bool quiet) override;
    void attach(int protocol, bool wait) override;
    void placeCall(const QString& target, const QString& target2, const QString& target3,
                   const QString& target4) override;

    // Desktop file id registered for links of the scheme, as xdg-mime names
    // it; empty when none.
    static QString handlerId(const QString& scheme);
    // The program and arguments of that handler; empty when there is none or
    // its program cannot be found.
    static QStringList handlerCommand(const QString& scheme);
    // The same for a kind of file ("text/html").
    static QString handlerIdForType(const QString& mimeType);
    static QStringList handlerCommandForType(const QString& mimeType);
    // Program and arguments of a desktop file's Exec line, field codes left
    // out; empty when the file has none or its program cannot be found.
    static QStringList launchCommand(const QString& desktopFilePath);
    // The Exec line split as the desktop entry rules quote it, field codes left out.
    static QStringList splitExec(const QString& exec);

private:
    std::unique_ptr<LinkOpener> m_opener;
};

} // namespace adrelo
