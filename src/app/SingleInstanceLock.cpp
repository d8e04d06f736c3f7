#include "SingleInstanceLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace adrelo {

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
    : m_path(folder.isEmpty() ? defaultFilePath(name)
                              : QDir(folder).filePath(name + QStringLiteral(".lock"))) {}

SingleInstanceLock::~SingleInstanceLock() {
    release();
}

QString SingleInstanceLock::defaultFilePath(const QString& name) {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir(runtimeDir).exists())
        return QDir(runtimeDir).filePath(name + QStringLiteral(".lock"));
    // /tmp is shared by every login: the user id keeps the locks apart.
    return QStringLiteral("/tmp/%1-%2.lock").arg(name).arg(::getuid());
}

bool SingleInstanceLock::acquire() {
    if (isHeld()) return true;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // What an earlier holder said is no longer true.
    setHolder({});
    return true;
}

// Only ever a hint: a failure to write it is let go.
void SingleInstanceLock::setHolder(const QByteArray& holder) {
    if (!isHeld()) return;
    if (::ftruncate(m_fd, 0) != 0 || holder.isEmpty()) return;
    [[maybe_unused]] const auto written =
        ::pwrite(m_fd, holder.constData(), size_t(holder.size()), 0);
}

QByteArray SingleInstanceLock::holder() const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(64);
}

void SingleInstanceLock::release() {
    if (!isHeld()) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace adrelo
