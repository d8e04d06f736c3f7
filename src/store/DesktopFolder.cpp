/*
 * Finds the folder the backup dialogs open in. resolve runs xdg-user-dir for up to five seconds
 * and uses its output only after a normal exit with code 0. It then leaves the decision to choose,
 * which can be called with any inputs.
 */
#include "DesktopFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace adrelo {

QString DesktopFolder::resolve() {
    QProcess process;
    process.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    QString output;
    if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return choose(output, QDir::homePath());
}

QString DesktopFolder::choose(const QString& xdgUserDirOutput, const QString& home) {
    QString named = xdgUserDirOutput.trimmed();
    // Trimming drops the command's trailing newline, and the named folder must exist.
    if (!named.isEmpty() && QFileInfo(named).isDir()) return named;
    QString fallback = QDir(home).filePath(QStringLiteral("Desktop"));
    if (!home.isEmpty() && QFileInfo(fallback).isDir()) return fallback;
    return QString();
}

} // namespace adrelo
