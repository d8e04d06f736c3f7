/*
 * Places calls by handing a "tel:" link to the link opener. It finds the desktop's handler for a
 * scheme or file type by asking xdg-mime for the default desktop file id, locating that file among
 * the application folders, and turning its Exec line into a program and its arguments.
 * clientIsRunning and attach succeed only when that whole chain yields a command, and startClient
 * launches that command detached. A failing step gives an empty result in the lookups and a
 * TelephonyError in the telephony calls.
 */
#include "DesktopTelephony.h"

#include "DesktopLinkOpener.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace adrelo {

namespace {

const QString kTel = QStringLiteral("tel");

// Reads the Exec key of the [Desktop Entry] group only, since each group header resets inEntry and
// keys of other groups are skipped; empty when the file cannot be read or has no such key.
QString execLine(const QString& desktopFilePath) {
    QFile file(desktopFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry && line.startsWith(QLatin1String("Exec"))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
                return line.mid(eq + 1).trimmed();
        }
    }
    return QString();
}

// A name with a slash is taken as a path and must be an executable file; a bare name is searched
// on PATH. Empty means not found.
QString resolveProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

// A null opener is replaced by the desktop one, so m_opener is never null after construction.
DesktopTelephony::DesktopTelephony(std::unique_ptr<LinkOpener> opener)
    : m_opener(opener ? std::move(opener) : std::make_unique<DesktopLinkOpener>()) {}

DesktopTelephony::~DesktopTelephony() = default;

QString DesktopTelephony::handlerId(const QString& scheme) {
    return handlerIdForType(QStringLiteral("x-scheme-handler/") + scheme);
}

// Asks for the default desktop file id of the MIME type, e.g. x-scheme-handler/tel; a failed
// start, a timeout, a crash or a nonzero exit all give an empty string.
QString DesktopTelephony::handlerIdForType(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // The limit only keeps a broken xdg-mime from freezing the window.
    if (!query.waitForFinished(30000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// Splits on whitespace outside double quotes; inside quotes whitespace stays in the word and a
// backslash takes the next character literally. An opening quote begins a word, so "" yields an
// empty word. Example: prog "a b" %u 100%% gives prog, a b and 100%.
QStringList DesktopTelephony::splitExec(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;

    QStringList command;
    for (const QString& w : std::as_const(words)) {
        // %u, %F, %i, ... stand for what a launcher fills in; this start passes none.
        if (w.size() == 2 && w[0] == QLatin1Char('%') && w[1] != QLatin1Char('%')) continue;
        // %% is the escape for a literal percent sign.
        command << QString(w).replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return command;
}

// The first word is replaced by its resolved absolute path, so the program found is the one
// started.
QStringList DesktopTelephony::launchCommand(const QString& desktopFilePath) {
    QStringList command = splitExec(execLine(desktopFilePath));
    if (command.isEmpty()) return {};
    const QString program = resolveProgram(command.first());
    if (program.isEmpty()) return {};
    command.first() = program;
    return command;
}

QStringList DesktopTelephony::handlerCommand(const QString& scheme) {
    return handlerCommandForType(QStringLiteral("x-scheme-handler/") + scheme);
}

// ApplicationsLocation covers the user's and the system's application folders, and locate returns
// the first file of that id found in them.
QStringList DesktopTelephony::handlerCommandForType(const QString& mimeType) {
    const QString id = handlerIdForType(mimeType);
    if (id.isEmpty()) return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty()) return {};
    return launchCommand(path);
}

// Installed only needs a handler id; clientIsRunning also needs the desktop file to be found and
// its program to exist.
bool DesktopTelephony::isInstalled() {
    return !handlerId(kTel).isEmpty();
}

bool DesktopTelephony::clientIsRunning() {
    return !handlerCommand(kTel).isEmpty();
}

void DesktopTelephony::startClient(bool minimized, bool quiet) {
    Q_UNUSED(minimized);
    Q_UNUSED(quiet);
    const QStringList command = handlerCommand(kTel);
    // startDetached returns false when the program cannot be started; that and an empty command
    // both throw.
    if (command.isEmpty() || !QProcess::startDetached(command.first(), command.mid(1)))
        throw TelephonyError(QStringLiteral("The telephone link handler cannot be started"));
}

void DesktopTelephony::attach(int protocol, bool wait) {
    Q_UNUSED(protocol);
    Q_UNUSED(wait);
    // Each call is its own hand-over; there is no connection to keep.
    if (!clientIsRunning())
        throw TelephonyError(QStringLiteral("The telephone link handler cannot be invoked"));
}

// The call goes to target alone, appended to "tel:" as it is; a false result from the opener, such
// as when no handler is registered, throws.
void DesktopTelephony::placeCall(const QString& target, const QString& target2,
                                 const QString& target3, const QString& target4) {
    Q_UNUSED(target2);
    Q_UNUSED(target3);
    Q_UNUSED(target4);
    if (!m_opener->open(QStringLiteral("tel:") + target))
        throw TelephonyError(QStringLiteral("The telephone link could not be handed on"));
}

} // namespace adrelo
