/*
 * Lets the user list, add, edit and remove sync accounts and set the automatic sync interval.
 * attach must be called before any button is used: it sets the database and password store the
 * slots read, fills the list and clears the form. Choosing a row loads its address, user, stored
 * password and address books into the form. Save checks the address, asks which certificate to
 * trust, stores the password, certificate and account, reselects the row and has the chooser find
 * its books. Remove, once confirmed, drops the account and its password.
 */
#include "SyncAccountsDialog.h"

#include "AddressBookChooser.h"
#include "CertificatePrompt.h"
#include "DavClient.h"
#include "PasswordStore.h"
#include "SyncStore.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace adrelo {

SyncAccountsDialog::SyncAccountsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSyncAccounts"));
    setWindowTitle(QStringLiteral("Sync Accounts"));
    auto* layout = new QVBoxLayout(this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("SyncAccountList"));
    // A few accounts at most: the address books below get the room.
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 6);
    layout->addWidget(m_list);

    auto* form = new QFormLayout;
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("SyncAccountUrl"));
    m_url->setPlaceholderText(QStringLiteral("https://dav.example.org/"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("SyncAccountUser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("SyncAccountPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Server &address:"), m_url);
    form->addRow(QStringLiteral("&User name:"), m_user);
    form->addRow(QStringLiteral("&Password:"), m_password);
    layout->addLayout(form);
    auto* hint = new QLabel(QStringLiteral("The server's address, its /.well-known/carddav host "
                                           "or the address book itself. Save finds its address "
                                           "books; choose which to sync and what each holds."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_books = new AddressBookChooser(this);
    layout->addWidget(m_books);

    auto* row = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&New Account"), this);
    add->setObjectName(QStringLiteral("SyncAccountAdd"));
    auto* saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setObjectName(QStringLiteral("SyncAccountSave"));
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("SyncAccountRemove"));
    row->addWidget(add);
    row->addWidget(saveButton);
    row->addWidget(m_remove);
    row->addStretch();
    layout->addLayout(row);

    auto* every = new QHBoxLayout;
    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("SyncInterval"));
    // From 0 to one day. At 0 the box shows the special text instead of a number.
    m_minutes->setRange(0, 24 * 60);
    m_minutes->setSpecialValueText(QStringLiteral("never"));
    m_minutes->setSuffix(QStringLiteral(" min"));
    auto* everyLabel = new QLabel(QStringLiteral("Synchronise by itself &every:"), this);
    everyLabel->setBuddy(m_minutes);
    every->addWidget(everyLabel);
    every->addWidget(m_minutes);
    every->addWidget(new QLabel(QStringLiteral("and shortly after a change"), this));
    every->addStretch();
    layout->addLayout(every);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);

    connectGuarded(add, &QPushButton::clicked, this, &SyncAccountsDialog::startNew);
    connectGuarded(saveButton, &QPushButton::clicked, this, &SyncAccountsDialog::save);
    connectGuarded(m_remove, &QPushButton::clicked, this, &SyncAccountsDialog::removeChosen);
    connectGuarded(m_list, &QListWidget::currentRowChanged, this, &SyncAccountsDialog::showChosen);
    connectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SyncAccountsDialog::attach(Database& db, PasswordStore& passwords) {
    m_db = &db;
    m_passwords = &passwords;
    m_books->attach(db);
    showAccounts();
    startNew();
}

void SyncAccountsDialog::setMinutes(int minutes) {
    m_minutes->setValue(minutes);
}

int SyncAccountsDialog::minutes() const {
    return m_minutes->value();
}

void SyncAccountsDialog::showAccounts() {
    // Clearing and refilling would emit currentRowChanged, and showChosen would then overwrite the
    // form the user is editing.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const SyncAccount& a : SyncStore(*m_db).accounts()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(a.url, a.user), m_list);
        // The url is the key under which the password, certificate and address books are kept.
        item->setData(Qt::UserRole, a.url);
        item->setData(Qt::UserRole + 1, a.user);
    }
    // No row is current after the refill, so there is nothing to remove.
    m_remove->setEnabled(false);
}

void SyncAccountsDialog::showChosen() {
    const QListWidgetItem* item = m_list->currentItem();
    m_remove->setEnabled(item != nullptr);
    if (!item) return;
    const QString url = item->data(Qt::UserRole).toString();
    m_url->setText(url);
    m_user->setText(item->data(Qt::UserRole + 1).toString());
    // When no password is kept, the field is left empty.
    m_password->setText(m_passwords->read(url).value_or(QString()));
    m_books->showAccount(url);
}

void SyncAccountsDialog::startNew() {
    // Row -1 still emits currentRowChanged, and showChosen then finds no item and returns.
    m_list->setCurrentRow(-1);
    m_url->clear();
    m_user->clear();
    m_password->clear();
    m_books->showAccount({});
    m_remove->setEnabled(false);
    m_url->setFocus();
}

void SyncAccountsDialog::save() {
    const QString text = m_url->text().trimmed();
    // Text without a scheme, such as dav.example.org, becomes an http address, so the check below
    // refuses it unless it names this machine.
    const QUrl url = QUrl::fromUserInput(text);
    // A local path is read as a file URL with no host, so this check refuses it.
    if (text.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        MessageBoxes::warning(this, QStringLiteral("Please enter the server's address."));
        m_url->setFocus();
        return;
    }
    if (!DavClient::isAllowed(url)) {
        MessageBoxes::warning(this, QStringLiteral("%1 is not safe: plain http sends the password "
                                                   "in clear. Use an https address.")
                                        .arg(url.toDisplayString()));
        m_url->setFocus();
        return;
    }
    // The normalised url, not the typed text, is the key everything is stored under.
    const SyncAccount account{url.toString(), m_user->text().trimmed()};
    SyncStore store(*m_db);
    // The stored certificate, if any, is offered. No value means the user declined, and nothing is
    // written.
    const std::optional<QByteArray> trusted =
        CertificatePrompt::confirm(this, url, store.trustedCertificate(account.url));
    if (!trusted) {
        m_url->setFocus();
        return;
    }
    // The password and certificate first: an account is never kept without them.
    m_passwords->write(account.url, m_password->text());
    store.setTrustedCertificate(account.url, *trusted);
    store.saveAccount(account);
    showAccounts();
    // setCurrentRow is not blocked here, so showChosen reloads the form from what was just stored.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == account.url) m_list->setCurrentRow(i);
    // The password passed here is the one showChosen read back from the store.
    m_books->find(account.url, account.user, m_password->text());
}

void SyncAccountsDialog::removeChosen() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const QString url = item->data(Qt::UserRole).toString();
    if (!MessageBoxes::yesNo(this,
                             QStringLiteral("Stop syncing with %1? The contacts stay in "
                                            "the book.")
                                 .arg(url),
                             MessageBoxes::DefaultNo))
        return;
    SyncStore(*m_db).removeAccount(url);
    // The account is removed before its password. forget ignores an entry that is already gone.
    m_passwords->forget(url);
    showAccounts();
    // Clears the form so the removed account's fields do not linger.
    startNew();
}

} // namespace adrelo
