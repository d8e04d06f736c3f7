#include "SyncAll.h"

#include "CardDavDiscovery.h"
#include "DavClient.h"
#include "DavError.h"
#include "PasswordStore.h"
#include "SyncEngine.h"
#include "store/Database.h"

namespace adrelo {

namespace {

SyncResult syncOne(Database& db, const SyncJob& job, const std::function<void(int, int)>& progress,
                   const std::atomic<bool>* cancel) {
    DavClient client(job.account.user, job.password);
    client.setCancelFlag(cancel);
    const auto books = CardDavDiscovery::find(client, QUrl(job.account.url));
    if (books.isEmpty())
        throw DavError(0, QStringLiteral("%1 holds no address book").arg(job.account.url));
    SyncEngine engine(db, client, books.front().url, job.account.url);
    engine.setProgress(progress);
    return engine.run();
}

} // namespace

QList<SyncJob> SyncAll::jobs(Database& db, PasswordStore& passwords) {
    QList<SyncJob> out;
    for (const SyncAccount& a : SyncStore(db).accounts())
        out << SyncJob{a, passwords.read(a.url).value_or(QString())};
    return out;
}

SyncReport SyncAll::run(Database& db, const QList<SyncJob>& jobs,
                        const std::function<void(int, int)>& progress, bool named,
                        const std::atomic<bool>* cancel) {
    SyncReport report;
    for (const SyncJob& job : jobs) {
        try {
            const SyncResult result = syncOne(db, job, progress, cancel);
            const QString text = result.text();
            report.lines << (named ? QStringLiteral("%1: %2").arg(job.account.url, text) : text);
            report.changedHere = report.changedHere || result.received + result.removedHere > 0;
        } catch (const SyncCancelled&) {
            throw;
        } catch (const DavError& e) {
            report.ok = false;
            if (e.status() == 401) report.passwordRefused << job.account.url;
            report.lines << QStringLiteral("%1: %2").arg(job.account.url, e.message());
        } catch (const std::exception& e) {
            report.ok = false;
            report.lines << QStringLiteral("%1: %2").arg(job.account.url,
                                                         QString::fromUtf8(e.what()));
        }
    }
    return report;
}

QString SyncAll::noAccount() {
    return QStringLiteral("No sync account: add one in Data, Sync Accounts.");
}

} // namespace adrelo
