#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace adrelo {

// A file written beside its target and renamed over it only once every byte
// is on the disk, so a failed write leaves the earlier file as it was. Bytes
// go straight to the system: a write that stops part way keeps the system's
// reason ("No space left on device"), which Qt's buffered files report as
// "Unknown error".
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(QString target);
    ~AtomicFile() override; // an uncommitted temporary file goes
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file; false with why() when it cannot.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

    // Why the written file is unfit, or nothing; it may read the file.
    using Check = std::function<std::optional<QString>(const QString& written)>;
    // Checks the size and `check`, makes the file durable and renames it over
    // the target; false with why() when anything failed (target untouched).
    bool commit(const Check& check = {});
    // Drops what was written; the target stays as it was.
    void cancel();

    // The first failure's reason, without the file's name.
    QString why() const { return m_why; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBufferSize = 64 * 1024;
    bool flushBuffer();
    bool failed(const QString& why);
    void dropTemporary();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_written = 0; // what the system took
    QString m_why;
};

} // namespace adrelo
