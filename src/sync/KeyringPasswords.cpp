/*
 * Stores account passwords in the desktop keyring through QtKeychain, keyed by account under one
 * fixed service name. Each call builds a job, runs it to the end on a local event loop, and turns
 * any keyring error into std::runtime_error. A missing entry means no password on read and is
 * ignored on forget.
 */
#include "KeyringPasswords.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>
#include <stdexcept>

namespace adrelo {

namespace {

const QString kService = QStringLiteral("Adrelo CardDAV");

// QtKeychain answers on the event loop; its jobs are short.
void runJob(QKeychain::Job& job) {
    // The job lives on the caller's stack. Auto-deletion after it finishes would delete it a
    // second time.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before start so that the finish ends the loop.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

[[noreturn]] void fail(const QKeychain::Job& job) {
    throw std::runtime_error(
        QStringLiteral("The keyring could not be used: %1").arg(job.errorString()).toStdString());
}

} // namespace

std::optional<QString> KeyringPasswords::read(const QString& account) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(account);
    runJob(job);
    if (job.error() == QKeychain::EntryNotFound) return std::nullopt;
    if (job.error() != QKeychain::NoError) fail(job);
    return job.textData();
}

void KeyringPasswords::write(const QString& account, const QString& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(account);
    job.setTextData(password);
    runJob(job);
    if (job.error() != QKeychain::NoError) fail(job);
}

void KeyringPasswords::forget(const QString& account) {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(account);
    runJob(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) fail(job);
}

} // namespace adrelo
