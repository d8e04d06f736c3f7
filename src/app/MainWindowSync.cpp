// Sync accounts and Synchronise Now.
#include "MainWindow.h"

#include "store/Database.h"
#include "sync/KeyringPasswords.h"
#include "sync/SyncAccountsDialog.h"
#include "sync/SyncRunner.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>

namespace adrelo {

PasswordStore& MainWindow::passwords() {
    if (!m_passwords) m_passwords = std::make_unique<KeyringPasswords>();
    return *m_passwords;
}

void MainWindow::setPasswords(std::unique_ptr<PasswordStore> passwords) {
    m_passwords = std::move(passwords);
}

void MainWindow::M_SyncAccountsClick() {
    auto* form = findChild<SyncAccountsDialog*>();
    if (!form) return;
    form->attach(*db, passwords());
    form->exec();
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
    if (!m_syncRunner) {
        m_syncRunner = new SyncRunner(passwords(), this);
        connect(m_syncRunner, &SyncRunner::progress, this,
                [this](const QString& text) { stats->showMessage(text); });
        connect(m_syncRunner, &SyncRunner::finished, this,
                [this](const QString& text, bool) { showSyncedBook(text); });
    }
    if (m_syncRunner->isRunning()) return;
    stats->showMessage(tr("Synchronising…"));
    m_syncRunner->start(databasePath());
}

} // namespace adrelo
