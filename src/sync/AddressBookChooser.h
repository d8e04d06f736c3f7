#pragma once

#include "SyncStore.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QTableWidget;
class QThread;

namespace adrelo {

class Database;
struct AddressBookInfo;

// The address books of one account, each with a check box (synced or not)
// and what it holds: the whole book, groups travelling as categories, or
// one group. A change is stored with the account at once.
class AddressBookChooser : public QWidget {
    Q_OBJECT
public:
    explicit AddressBookChooser(QWidget* parent = nullptr);
    ~AddressBookChooser() override;
    AddressBookChooser(const AddressBookChooser&) = delete;
    AddressBookChooser& operator=(const AddressBookChooser&) = delete;

    void attach(Database& db);
    // The choice stored for the account; nothing shown for an empty address.
    void showAccount(const QString& account);
    // Looks for the account's address books on a worker thread and shows
    // them with the stored choice; new ones start unchosen, but the first
    // of an account without a choice is chosen with the whole book, as it
    // was synced before there was a choice.
    void find(const QString& account, const QString& user, const QString& password);

private:
    struct Search;
    void startSearch(const Search& search);
    void found(const Search& search, const QList<AddressBookInfo>& books, const QString& error);
    void fill(const QList<SyncAddressBook>& books);
    QList<SyncAddressBook> shown() const;
    void store();

    Database* m_db = nullptr;
    QString m_account;
    QList<SyncAddressBook> m_books; // as shown, in table order
    QTableWidget* m_table;
    QLabel* m_status;
    QThread* m_worker = nullptr;
    std::unique_ptr<Search> m_next; // asked for while a search ran
};

} // namespace adrelo
