#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "app/RaiseChannel.h"
#include "app/SingleInstanceLock.h"
#include "store/ContactSchema.h"
#include "store/DataFolder.h"
#include "store/DbError.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

// The files named on the command line (the launcher's %F), as absolute paths
// that another copy, in another folder, can open too.
QStringList filesToOpen(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-')) continue;
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        files << QFileInfo(path).absoluteFilePath();
    }
    return files;
}

} // namespace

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
    const QStringList files = filesToOpen(app.arguments().mid(1));
    if (!lock.acquire()) {
        adrelo::RaiseChannel::requestRaise(adrelo::RaiseChannel::socketPathFor(dataFolder), files);
        return 0;
    }

    adrelo::ProgramWindows windows;
    windows.acceptRaiseRequests();
    windows.showMain();
    windows.openFiles(files);
    return app.exec();
}
