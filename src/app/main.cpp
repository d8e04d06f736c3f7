#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "app/RaiseChannel.h"
#include "app/SingleInstanceLock.h"
#include "store/ContactSchema.h"
#include "store/DataFolder.h"
#include "store/DbError.h"
#include "sync/KeyringPasswords.h"
#include "sync/SyncCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>
#include <QUrl>
#include <cstring>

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

bool wantsSync(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sync") == 0) return true;
    return false;
}

// No window and no display needed: it runs from a timer or cron.
int syncCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("adrelo"));
    app.setOrganizationName(QStringLiteral("Adrelo"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString dataFolder;
    try {
        dataFolder = adrelo::DataFolder::resolve();
    } catch (const adrelo::DbError& error) {
        err << error.message() << Qt::endl;
        return adrelo::SyncCommand::Failed;
    }
    adrelo::SingleInstanceLock lock(adrelo::ContactSchema::databaseFileName(), dataFolder);
    if (!lock.acquire()) {
        err << adrelo::SyncCommand::runningCopy() << Qt::endl;
        return adrelo::SyncCommand::Refused;
    }
    lock.setHolder(adrelo::SyncCommand::lockHolder());
    adrelo::KeyringPasswords passwords;
    return adrelo::SyncCommand::run(dataFolder, passwords, out);
}

} // namespace

int main(int argc, char** argv) {
    if (wantsSync(argc, argv)) return syncCommand(argc, argv);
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
    // front, then leave at once, silently. `adrelo --sync` has no window to
    // raise: the user is told why nothing appears.
    const QStringList files = filesToOpen(app.arguments().mid(1));
    if (!lock.acquire()) {
        if (lock.holder() == adrelo::SyncCommand::lockHolder()) {
            const QString text = adrelo::SyncCommand::windowLockedOut();
            QTextStream(stderr) << text << Qt::endl;
            QMessageBox::information(nullptr, QStringLiteral("Adrelo"), text);
            return 1;
        }
        adrelo::RaiseChannel::requestRaise(adrelo::RaiseChannel::socketPathFor(dataFolder), files);
        return 0;
    }

    adrelo::ProgramWindows windows;
    windows.acceptRaiseRequests();
    windows.showMain();
    windows.openFiles(files);
    return app.exec();
}
