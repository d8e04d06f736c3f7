/*
 * Finds the local user guide by checking a fixed list of folders in order, and turns the path it
 * finds into a file link. The program folder comes first, then the share folder beside it, then
 * the generic data folders.
 */
#include "HelpPage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace adrelo {

QString HelpPage::relativePath() {
    return QStringLiteral("Adrelo/documentation.html");
}

QStringList HelpPage::candidates(const QString& programFolder) {
    const QDir program(programFolder);
    // For a program in /opt/app/bin this gives /opt/app/bin/Adrelo/documentation.html and
    // /opt/app/share/Adrelo/documentation.html; cleanPath resolves the "..".
    QStringList paths{program.filePath(relativePath()),
                      QDir::cleanPath(program.filePath(QStringLiteral("../share/")) +
                                      QLatin1Char('/') + relativePath())};
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths << QDir(dir).filePath(relativePath());
    // A data folder may equal the share folder; the first place in the order is kept.
    paths.removeDuplicates();
    return paths;
}

QString HelpPage::find(const QString& programFolder) {
    for (const QString& path : candidates(programFolder))
        if (QFileInfo(path).isFile()) return QFileInfo(path).absoluteFilePath();
    return QString();
}

QString HelpPage::link(const QString& path) {
    // FullyEncoded percent-encodes spaces and other such characters in the path.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

} // namespace adrelo
