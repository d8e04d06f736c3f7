#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace adrelo {

QString DataFolder::resolve() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.isEmpty()) {
        const QString folder = QDir(base).filePath(QStringLiteral("adrelo"));
        if (QDir().mkpath(folder)) return folder + u'/';
    }
    return QCoreApplication::applicationDirPath() + u'/';
}

} // namespace adrelo
