#include "SyncRunner.h"

#include "CardDavDiscovery.h"
#include "DavClient.h"
#include "DavError.h"
#include "PasswordStore.h"
#include "SyncEngine.h"
#include "store/Database.h"

#include <QThread>

namespace adrelo {

namespace {

struct Job {
    SyncAccount account;
    QString password;
};

QString syncOne(Database& db, const Job& job, const std::function<void(int, int)>& progress) {
    DavClient client(job.account.user, job.password);
    const auto books = CardDavDiscovery::find(client, QUrl(job.account.url));
    if (books.isEmpty())
        throw DavError(0, QStringLiteral("%1 holds no address book").arg(job.account.url));
    SyncEngine engine(db, client, books.front().url, job.account.url);
    engine.setProgress(progress);
    return engine.run().text();
}

} // namespace

SyncRunner::SyncRunner(PasswordStore& passwords, QObject* parent)
    : QObject(parent), m_passwords(passwords) {}

SyncRunner::~SyncRunner() {
    if (m_thread) m_thread->wait();
}

void SyncRunner::start(const QString& databasePath) {
    if (m_thread) return;
    QList<Job> jobs;
    {
        Database db;
        db.setDatabaseFileName(databasePath);
        db.open();
        for (const SyncAccount& a : SyncStore(db).accounts())
            jobs << Job{a, m_passwords.read(a.url).value_or(QString())};
    }
    if (jobs.isEmpty()) {
        emit finished(QStringLiteral("No sync account: add one in Data, Sync Accounts."), false);
        return;
    }
    m_thread = QThread::create([this, jobs, databasePath] {
        QStringList lines;
        bool ok = true;
        try {
            Database db;
            db.setDatabaseFileName(databasePath);
            db.open();
            for (const Job& job : jobs) {
                const auto step = [this](int done, int total) {
                    emit progress(QStringLiteral("Synchronising… %1 of %2").arg(done).arg(total));
                };
                try {
                    lines << syncOne(db, job, step);
                } catch (const std::exception& e) {
                    ok = false;
                    lines << QStringLiteral("%1: %2").arg(job.account.url,
                                                          QString::fromUtf8(e.what()));
                }
            }
        } catch (const std::exception& e) {
            ok = false;
            lines << QString::fromUtf8(e.what());
        }
        emit finished(lines.join(u'\n'), ok);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
    });
    m_thread->start();
}

} // namespace adrelo
