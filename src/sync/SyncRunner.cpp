/*
 * Runs SyncAll on a QThread so the window keeps working. start() reads the jobs on the calling
 * thread, which is why keyring errors raise from it. The worker then opens its own Database
 * connection to the same file. The worker leaves its report in m_report, and the finished handler,
 * run on the runner's thread after the thread ends, takes the report and emits finished.
 * Cancelling goes through m_cancel, which is checked in the progress step and passed to
 * SyncAll::run.
 */
#include "SyncRunner.h"

#include "SyncAll.h"
#include "store/Database.h"

#include <QThread>
#include <utility>

namespace adrelo {

SyncRunner::SyncRunner(PasswordStore& passwords, QObject* parent)
    : QObject(parent), m_passwords(passwords) {}

SyncRunner::~SyncRunner() {
    // Waits so the worker never writes m_report or reads m_cancel after the runner is gone.
    if (m_thread) m_thread->wait();
}

void SyncRunner::start(const QString& databasePath, bool quiet) {
    if (m_thread) return;
    QList<SyncJob> jobs;
    {
        // This connection closes at the end of the block, before the worker opens its own.
        Database db;
        db.setDatabaseFileName(databasePath);
        db.open();
        jobs = SyncAll::jobs(db, m_passwords);
    }
    if (jobs.isEmpty()) {
        if (!quiet) emit finished(SyncAll::noAccount(), false, false, {});
        return;
    }
    m_cancel = false;
    m_thread = QThread::create([this, jobs, databasePath] {
        SyncReport report;
        try {
            Database db;
            db.setDatabaseFileName(databasePath);
            db.open();
            const auto step = [this](int done, int total) {
                // Throwing from the progress callback is what stops a sync between cards;
                // SyncAll::run lets SyncCancelled through.
                if (m_cancel) throw SyncCancelled();
                emit progress(QStringLiteral("Synchronising… %1 of %2").arg(done).arg(total));
            };
            report = SyncAll::run(db, jobs, step, jobs.size() > 1, &m_cancel);
        } catch (const SyncCancelled&) {
            // changedHere is true because batches finished before the stop stay in the book.
            report = SyncReport{{QStringLiteral("Synchronisation cancelled; what it did is kept.")},
                                false,
                                true,
                                {}};
        } catch (const std::exception& e) {
            report.ok = false;
            report.lines << QString::fromUtf8(e.what());
        }
        m_report = report;
    });
    // Owned here too: a runner gone before the end is heard of frees it.
    m_thread->setParent(this);
    // Said once the worker has ended, so a sync can start again from the handler.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        const SyncReport report = std::exchange(m_report, {});
        // changedHere is also reported on failure, since an account may have written to the book
        // before it failed.
        emit finished(report.lines.join(u'\n'), report.ok, report.changedHere || !report.ok,
                      report.passwordRefused);
    });
    m_thread->start();
}

} // namespace adrelo
