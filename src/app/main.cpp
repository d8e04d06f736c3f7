#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "app/RaiseChannel.h"
#include "app/SingleInstanceLock.h"
#include "store/ContactSchema.h"
#include "store/DataFolder.h"
#include "store/DbError.h"

#include <QMessageBox>

int main(int argc, char** argv) {
    adrelo::AdreloApplication app(argc, argv);

    QString dataFolder;
    try {
        dataFolder = adrelo::DataFolder::resolve();
    } catch (const adrelo::DbError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Adrelo"), error.message());
        return 1;
    }
    // The lock lives beside the database, so two copies that would share one
    // address book exclude each other whatever else the session provides.
    adrelo::SingleInstanceLock lock(adrelo::ContactSchema::databaseFileName(), dataFolder);
    // A copy already runs (or no lock can be had): ask it to come to the
    // front, then leave at once, silently.
    if (!lock.acquire()) {
        adrelo::RaiseChannel::requestRaise(adrelo::RaiseChannel::socketPathFor(dataFolder));
        return 0;
    }

    adrelo::ProgramWindows windows;
    windows.acceptRaiseRequests();
    windows.showMain();
    return app.exec();
}
