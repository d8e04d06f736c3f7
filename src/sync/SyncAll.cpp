/*
 * Synchronises every configured account and gathers one report. jobs collects each account with
 * its password and trusted certificate beforehand, so run needs only the database and the job
 * list. run syncs the jobs in turn: a DavError or other exception becomes an error line and the
 * next account still runs, while cancellation ends the whole run. syncOne runs one SyncEngine per
 * chosen address book. If no books are stored yet, it runs the first book that discovery finds.
 */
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
    client.trustCertificate(job.trustedCertificate);
    client.setCancelFlag(cancel);
    const QList<SyncAddressBook> chosen = SyncStore(db).books(job.account.url);
    if (chosen.isEmpty()) {
        // No choice made yet: the first address book, with the whole book.
        const auto books = CardDavDiscovery::find(client, QUrl(job.account.url));
        if (books.isEmpty())
            throw DavError(0, QStringLiteral("%1 holds no address book").arg(job.account.url));
        // Keyed by the account url alone, unlike chosen books, which use bookKey.
        SyncEngine engine(db, client, books.front().url, job.account.url);
        engine.setProgress(progress);
        return engine.run();
    }
    // Each engine is given its own book's group and the groups of every chosen book.
    QStringList mappedGroups;
    for (const SyncAddressBook& b : chosen)
        if (b.chosen && !b.group.isEmpty()) mappedGroups << b.group;
    SyncResult result;
    // When books are stored but none is chosen, nothing runs and an empty result is returned, with
    // no discovery.
    for (const SyncAddressBook& b : chosen) {
        if (!b.chosen) continue;
        SyncStore(db).adoptEarlierCards(job.account.url, b.url);
        SyncEngine engine(db, client, QUrl(b.url), SyncStore::bookKey(job.account.url, b.url));
        engine.setScope(b.group, mappedGroups);
        engine.setProgress(progress);
        result += engine.run();
    }
    return result;
}

} // namespace

QList<SyncJob> SyncAll::jobs(Database& db, PasswordStore& passwords) {
    QList<SyncJob> out;
    SyncStore store(db);
    for (const SyncAccount& a : store.accounts())
        out << SyncJob{a, passwords.read(a.url).value_or(QString()),
                       store.trustedCertificate(a.url)};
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
            // For example, a job with 0 received and 2 removed here sets the flag. Once set, it
            // stays set for later jobs.
            report.changedHere = report.changedHere || result.received + result.removedHere > 0;
        } catch (const SyncCancelled&) {
            // Rethrown, not reported: the remaining accounts are skipped and the caller sees the
            // cancellation.
            throw;
        } catch (const DavError& e) {
            report.ok = false;
            // A refused password is listed separately as well as appearing as an error line.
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
