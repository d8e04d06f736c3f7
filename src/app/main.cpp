#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "app/SingleInstanceLock.h"

int main(int argc, char** argv) {
    adrelo::SingleInstanceLock lock(QStringLiteral("MutexNameForZenoaContactApplication"));
    // A copy already runs (or no lock can be had): leave at once, silently.
    if (!lock.acquire()) return 0;

    adrelo::AdreloApplication app(argc, argv);
    adrelo::ProgramWindows windows;
    windows.showMain();
    return app.exec();
}
