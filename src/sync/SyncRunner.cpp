#include "SyncRunner.h"

#include "SyncAll.h"
#include "store/Database.h"

#include <QThread>

namespace adrelo {

SyncRunner::SyncRunner(PasswordStore& passwords, QObject* parent)
    : QObject(parent), m_passwords(passwords) {}

SyncRunner::~SyncRunner() {
    if (m_thread) m_thread->wait();
}

void SyncRunner::start(const QString& databasePath) {
    if (m_thread) return;
    QList<SyncJob> jobs;
    {
        Database db;
        db.setDatabaseFileName(databasePath);
        db.open();
        jobs = SyncAll::jobs(db, m_passwords);
    }
    if (jobs.isEmpty()) {
        emit finished(SyncAll::noAccount(), false);
        return;
    }
    m_thread = QThread::create([this, jobs, databasePath] {
        SyncReport report;
        try {
            Database db;
            db.setDatabaseFileName(databasePath);
            db.open();
            const auto step = [this](int done, int total) {
                emit progress(QStringLiteral("Synchronising… %1 of %2").arg(done).arg(total));
            };
            report = SyncAll::run(db, jobs, step, jobs.size() > 1);
        } catch (const std::exception& e) {
            report.ok = false;
            report.lines << QString::fromUtf8(e.what());
        }
        emit finished(report.lines.join(u'\n'), report.ok);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
    });
    m_thread->start();
}

} // namespace adrelo
