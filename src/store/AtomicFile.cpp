/*
 * Writes bytes into a randomly named temporary file beside the target and renames it over the
 * target only on commit. Writes gather in a buffer that is handed to write() once it holds 64 KiB.
 * commit then flushes the rest, fsyncs, compares the size on disk with the bytes the system took,
 * runs the optional check, and moves the file into place. Every failure goes through failed, which
 * keeps the first reason. The temporary file is removed on failure, on cancel and in the
 * destructor. open must succeed before any write.
 */
#include "AtomicFile.h"

#include "AddressBookFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace adrelo {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomSuffix() {
    // The size less one leaves out the closing NUL, so bounded picks among the 62 letters and
    // digits.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix(6, u'x');
    for (QChar& c : suffix)
        c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return suffix;
}

} // namespace

AtomicFile::AtomicFile(QString target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile() {
    dropTemporary();
}

bool AtomicFile::open(OpenMode mode) {
    // Only a single, write-only open is accepted; read modes and a second open fail.
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly))
        return failed(QStringLiteral("the file can only be opened once, for writing"));
    m_why.clear();
    m_written = 0;
    // A link stays a link: the file it names is the one replaced.
    const QFileInfo info(m_target);
    // A dangling link is left as it is, so the rename then replaces the link itself.
    if (info.isSymLink() && info.exists()) m_target = info.canonicalFilePath();
    struct stat existing {};
    const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0;
    // O_EXCL makes an existing name fail with EEXIST, which tries another suffix, up to 100 times;
    // any other error stops at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = m_target + u'.' + randomSuffix();
        // 0666 less the umask, as a new file gets; a replaced file keeps its own mode.
        m_fd = ::open(QFile::encodeName(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        // errno is saved before the string work that follows.
        const int error = errno;
        m_temporary.clear();
        return failed(systemReason(error));
    }
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (replaces) ::fchmod(m_fd, existing.st_mode & 07777);
    // Unbuffered makes QIODevice pass each write straight to writeData; m_buffer does the
    // buffering.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 AtomicFile::readData(char*, qint64) {
    return -1;
}

qint64 AtomicFile::writeData(const char* data, qint64 size) {
    // Once a failure is recorded, every later write is refused.
    if (m_fd < 0 || !m_why.isEmpty()) return -1;
    m_buffer.append(data, size);
    // Flushes only when at least 64 KiB have gathered: ten 10 KiB writes flush at the seventh,
    // with 70 KiB.
    if (m_buffer.size() >= kBufferSize && !flushBuffer()) return -1;
    return size;
}

// Hands the buffered bytes to the system; a short write is followed by
// another, which then fails with the reason.
bool AtomicFile::flushBuffer() {
    qint64 done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n =
            ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
        // An interrupted write is retried with the same remaining bytes.
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return failed(n < 0 ? systemReason(errno) : QStringLiteral("nothing could be written"));
        done += n;
    }
    // Only bytes the system accepted are counted; commit compares this with the size on disk.
    m_written += done;
    m_buffer.clear();
    return true;
}

bool AtomicFile::commit(const Check& check) {
    if (m_fd < 0) return failed(m_why.isEmpty() ? QStringLiteral("the file is not open") : m_why);
    QIODevice::close();
    // The last partial buffer is flushed unless a failure is already recorded.
    if (m_why.isEmpty()) flushBuffer();
    if (!m_why.isEmpty()) {
        const QString why = m_why;
        dropTemporary();
        return failed(why);
    }
    struct stat written {};
    QString why;
    // fsync comes before the rename, so the target is only replaced by bytes already on the disk.
    if (::fsync(m_fd) != 0 || ::fstat(m_fd, &written) != 0)
        why = systemReason(errno);
    else if (written.st_size != m_written)
        why = QStringLiteral("%1 of %2 bytes reached the disk").arg(written.st_size).arg(m_written);
    // A failing close counts too, but only when nothing failed before it.
    if (::close(m_fd) != 0 && why.isEmpty()) why = systemReason(errno);
    m_fd = -1;
    // The check sees the complete, closed temporary file before it can replace the target; an
    // empty reason means it passed.
    if (why.isEmpty() && check) why = check(m_temporary).value_or(QString());
    if (why.isEmpty()) {
        if (const auto moved = AddressBookFile::moveIntoPlace(m_temporary, m_target))
            why = *moved;
        else
            m_temporary.clear();
    }
    if (why.isEmpty()) return true;
    dropTemporary();
    return failed(why);
}

void AtomicFile::cancel() {
    dropTemporary();
}

bool AtomicFile::failed(const QString& why) {
    // Later failures keep the first reason, which is the one why() reports.
    if (m_why.isEmpty()) m_why = why;
    setErrorString(m_why);
    return false;
}

void AtomicFile::dropTemporary() {
    if (isOpen()) QIODevice::close();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
    m_temporary.clear();
}

} // namespace adrelo
