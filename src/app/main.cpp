#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "app/RaiseChannel.h"
#include "app/SingleInstanceLock.h"
#include "store/DataFolder.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    adrelo::SingleInstanceLock lock(QStringLiteral("MutexNameForZenoaContactApplication"));
    if (!lock.acquire()) {
        // A copy already runs (or no lock can be had): ask it to come to the
        // front, then leave at once, silently.
        QCoreApplication core(argc, argv);
        adrelo::RaiseChannel::requestRaise(
            adrelo::RaiseChannel::socketPathFor(adrelo::DataFolder::resolve()));
        return 0;
    }

    adrelo::AdreloApplication app(argc, argv);
    adrelo::ProgramWindows windows;
    windows.acceptRaiseRequests();
    windows.showMain();
    return app.exec();
}
