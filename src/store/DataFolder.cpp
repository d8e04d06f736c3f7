#include "DataFolder.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace adrelo {

QString DataFolder::resolve() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return QCoreApplication::applicationDirPath() + u'/';
    const QString folder = QDir(base).filePath(QStringLiteral("adrelo"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        throw DbError(
            QStringLiteral("The data folder \"%1\" cannot be created or written to.\n"
                           "Adrelo keeps its address book there and cannot start without it.")
                .arg(QDir::toNativeSeparators(folder)));
    return folder + u'/';
}

} // namespace adrelo
