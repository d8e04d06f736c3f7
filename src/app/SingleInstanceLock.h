#pragma once

#include <QString>

namespace adrelo {

// A per-login named lock held for the life of the process: an flock on a lock
// file. The kernel drops it when the holder exits, so a crashed copy never
// blocks the next start.
class SingleInstanceLock {
public:
    // folder: where the lock file lives; empty means $XDG_RUNTIME_DIR, or /tmp
    // with the user id in the file name when that is unset.
    explicit SingleInstanceLock(const QString& name, const QString& folder = {});
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process (or another lock object) holds the name, or
    // when the lock file cannot be opened.
    bool acquire();
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // A word on who holds the lock, for a later copy that cannot have it;
    // kept in the lock file, emptied by each acquire.
    void setHolder(const QByteArray& holder);
    QByteArray holder() const;
    QString filePath() const { return m_path; }

    static QString defaultFilePath(const QString& name);

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace adrelo
