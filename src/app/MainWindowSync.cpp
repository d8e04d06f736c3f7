// Sync accounts, Synchronise Now, and the syncs the window starts by itself.
#include "MainWindow.h"

#include "AppSettings.h"
#include "store/Database.h"
#include "sync/KeyringPasswords.h"
#include "sync/SyncAccountsDialog.h"
#include "sync/SyncRunner.h"
#include "sync/SyncSchedule.h"
#include "sync/SyncStore.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace adrelo {

namespace {
// After the window shows, so the first sync never holds up the start.
constexpr int kStartDelayMs = 1000;
} // namespace

PasswordStore& MainWindow::passwords() {
    if (!m_passwords) m_passwords = std::make_unique<KeyringPasswords>();
    return *m_passwords;
}

void MainWindow::setPasswords(std::unique_ptr<PasswordStore> passwords) {
    m_passwords = std::move(passwords);
}

void MainWindow::setUpSync() {
    m_syncSchedule = new SyncSchedule(this);
    m_syncSchedule->setEveryMinutes(AppSettings::syncMinutes(SyncSchedule::kDefaultMinutes));
    connect(m_syncSchedule, &SyncSchedule::due, this, [this] { startSync(true); });
    // Any write the window commits; the sync itself writes through its own connection.
    connect(db.get(), &Database::tableChanged, m_syncSchedule, &SyncSchedule::changed);

    m_syncCancel = new QToolButton(stats);
    m_syncCancel->setObjectName(QStringLiteral("SyncCancel"));
    m_syncCancel->setText(tr("Cancel"));
    m_syncCancel->setToolTip(tr("Stop synchronising; what is done is kept"));
    m_syncCancel->setAutoRaise(true);
    m_syncCancel->hide();
    stats->addPermanentWidget(m_syncCancel);
    connectGuarded(m_syncCancel, &QToolButton::clicked, this, [this] {
        if (m_syncRunner) m_syncRunner->cancel();
        stats->showMessage(tr("Cancelling…"));
    });

    QTimer::singleShot(kStartDelayMs, this, [this] { startSync(true); });
}

bool MainWindow::hasSyncAccounts() const {
    // Looked up without writing: a book that never synced gets no sync tables.
    if (!db->isOpen() || m_readOnly || !db->tableExists(QStringLiteral("_syncaccounts")))
        return false;
    return !SyncStore(*db).accounts().isEmpty();
}

void MainWindow::M_SyncAccountsClick() {
    auto* form = findChild<SyncAccountsDialog*>();
    if (!form) return;
    form->attach(*db, passwords());
    form->setMinutes(m_syncSchedule->everyMinutes());
    form->exec();
    if (form->minutes() != m_syncSchedule->everyMinutes()) {
        AppSettings::setSyncMinutes(form->minutes());
        m_syncSchedule->setEveryMinutes(form->minutes());
    }
}

// The worker wrote through a connection of its own: the book is read again,
// once no dialog that works on the open book is in the way.
void MainWindow::showSyncedBook(const QString& text) {
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(500, this, [this, text] { showSyncedBook(text); });
        return;
    }
    db->close();
    reopenData();
    showRestoredData();
    announce(text);
}

void MainWindow::M_SyncNowClick() {
    m_passwordAskedAgain = false;
    startSync(false);
}

// `quiet`: started by the window itself, so a book with no account is no
// fault and the keyring's failure shows in the status bar only.
void MainWindow::startSync(bool quiet) {
    if (!m_syncRunner) {
        m_syncRunner = new SyncRunner(passwords(), this);
        connect(m_syncRunner, &SyncRunner::progress, this,
                [this](const QString& text) { stats->showMessage(text); });
        connectGuarded(
            m_syncRunner, &SyncRunner::finished, this,
            [this](const QString& text, bool, bool changedHere, const QStringList& refused) {
                syncFinished(text, changedHere, refused);
            });
    }
    if (m_syncRunner->isRunning()) return;
    if (quiet && !hasSyncAccounts()) return;
    m_syncSchedule->started();
    try {
        m_syncRunner->start(databasePath(), quiet);
    } catch (const std::exception& e) {
        m_syncSchedule->finished();
        if (!quiet) throw;
        announce(QString::fromUtf8(e.what()));
        return;
    }
    if (!m_syncRunner->isRunning()) {
        m_syncSchedule->finished();
        return;
    }
    stats->showMessage(tr("Synchronising…"));
    m_syncCancel->show();
}

void MainWindow::syncFinished(const QString& text, bool changedHere,
                              const QStringList& passwordRefused) {
    m_syncCancel->hide();
    stats->clearMessage();
    m_syncSchedule->finished();
    if (!passwordRefused.isEmpty() && !m_passwordAskedAgain) {
        m_passwordAskedAgain = true;
        bool given = false;
        for (const QString& account : passwordRefused) {
            const std::optional<QString> password = MessageBoxes::password(
                this, tr("Sync"),
                tr("The server refused the password for %1. Password:").arg(account));
            if (!password) continue;
            passwords().write(account, *password);
            given = true;
        }
        if (given) {
            if (changedHere) showSyncedBook(text);
            startSync(false);
            return;
        }
    }
    if (changedHere)
        showSyncedBook(text);
    else
        announce(text);
}

} // namespace adrelo
