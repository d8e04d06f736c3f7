/*
 * Works out where the address book and the settings file live, from the XDG variables or the home
 * folder. It also makes sure the data folder exists and can be written to before anything is
 * stored there.
 */
#include "DataFolder.h"

#include "DbError.h"

#include <QDir>
#include <QFileInfo>

namespace adrelo {

namespace {

QString xdgHome(const char* variable, const QString& belowHome) {
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + u'/' + belowHome);
}

} // namespace

QString DataFolder::dataHome() {
    return xdgHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString DataFolder::configHome() {
    return xdgHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString DataFolder::settingsFile() {
    return configHome() + QStringLiteral("/adrelo/adrelo.conf");
}

QString DataFolder::resolve() {
    const QString folder = QDir(dataHome()).filePath(QStringLiteral("adrelo"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        throw DbError(
            QStringLiteral("The data folder \"%1\" cannot be created or written to.\n"
                           "Adrelo keeps its address book there and cannot start without it.")
                .arg(QDir::toNativeSeparators(folder)));
    // The trailing slash lets callers append a file name directly, such as folder +
    // "contacts.abs".
    return folder + u'/';
}

} // namespace adrelo
