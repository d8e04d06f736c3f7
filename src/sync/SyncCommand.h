#pragma once

#include <QByteArray>
#include <QString>

class QTextStream;

namespace adrelo {

class PasswordStore;

// `adrelo --sync`, for a timer or cron: every account of the book in
// `dataFolder` synchronised with no window, one line per account on `out`.
// The caller holds the book's lock.
class SyncCommand {
public:
    enum Status { Synchronised = 0, Failed = 1, Refused = 2 };

    static Status run(const QString& dataFolder, PasswordStore& passwords, QTextStream& out);

    // Said, with status Refused, when the window's copy holds the book.
    static QString runningCopy();
    // Said by a window started while the command holds the book, which it
    // tells by this word in the lock file.
    static QString windowLockedOut();
    static QByteArray lockHolder() { return QByteArrayLiteral("adrelo --sync"); }
};

} // namespace adrelo
