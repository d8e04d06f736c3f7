#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace adrelo {

class AddressBookChooser;
class Database;
class PasswordStore;

// Data, Sync Accounts: the server accounts the book is synced with. The
// address and user name are kept in the book; the password in the keyring.
class SyncAccountsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SyncAccountsDialog(QWidget* parent = nullptr);

    // The book and keyring the window works on until the next call.
    void attach(Database& db, PasswordStore& passwords);

    // How often the window syncs by itself, in minutes; 0: only on demand.
    void setMinutes(int minutes);
    int minutes() const;

private:
    void showAccounts();
    void showChosen();
    void startNew();
    void save();
    void removeChosen();

    Database* m_db = nullptr;
    PasswordStore* m_passwords = nullptr;
    QListWidget* m_list;
    QLineEdit* m_url;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_remove;
    QSpinBox* m_minutes;
    AddressBookChooser* m_books;
};

} // namespace adrelo
