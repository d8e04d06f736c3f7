/*
 * Lists the address books of a CardDAV account in a table, each with a check box for whether it is
 * synchronised and a combo box for whether it holds the whole book or one group, and saves every
 * edit through SyncStore. showAccount() shows the stored list at once. find() also runs discovery
 * on a worker thread, and found() merges the result with the stored choices by URL, saves it and
 * refills the table. Only one discovery runs at a time: a search asked for meanwhile waits in
 * m_next, and only the newest waiting one is kept.
 */
#include "AddressBookChooser.h"

#include "CardDavDiscovery.h"
#include "DavClient.h"
#include "SyncBook.h"
#include "widgets/GuardedConnect.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// Column indexes of the table, in the order of its headers.
enum Column { Name, Address, Holds };

const QString kWholeBook = QStringLiteral("Whole book (groups as categories)");
// Timeout given to the discovery client on the worker thread: 15 seconds.
constexpr int kDiscoveryTimeoutMs = 15000;

} // namespace

// Copied into the thread and into its finished handler, so a result can be matched against the
// account shown when it arrives.
struct AddressBookChooser::Search {
    QString account;
    QString user;
    QString password;
};

AddressBookChooser::AddressBookChooser(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Address &books to synchronise:"), this);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("SyncAddressBooks"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Address book"), QStringLiteral("Address"), QStringLiteral("Holds")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // Wide enough for the longest choice of what a book holds, whole.
    QComboBox probe;
    probe.addItem(kWholeBook);
    m_table->setMinimumWidth(
        probe.sizeHint().width() +
        fontMetrics().horizontalAdvance(QStringLiteral("Address book /alice/contacts/")) +
        fontMetrics().height() * 4);
    caption->setBuddy(m_table);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("SyncAddressBooksStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(caption);
    layout->addWidget(m_table);
    layout->addWidget(m_status);
    // Toggling a check box saves at once; fill() blocks the table's signals so filling does not
    // save.
    connectGuarded(m_table, &QTableWidget::itemChanged, this, &AddressBookChooser::store);
}

AddressBookChooser::~AddressBookChooser() {
    // The worker is a child of this widget, and destroying a QThread while it runs ends the
    // program, so this waits for it to finish first.
    if (m_worker) m_worker->wait();
}

void AddressBookChooser::attach(Database& db) {
    m_db = &db;
    showAccount({});
}

void AddressBookChooser::showAccount(const QString& account) {
    m_account = account;
    m_status->clear();
    // Stored books only, with no network access; an empty account empties the table.
    fill(account.isEmpty() ? QList<SyncAddressBook>{} : SyncStore(*m_db).books(account));
}

void AddressBookChooser::find(const QString& account, const QString& user,
                              const QString& password) {
    showAccount(account);
    const Search search{account, user, password};
    // A search is running, so this one replaces any queued search and starts when the running one
    // finishes.
    if (m_worker) {
        m_next = std::make_unique<Search>(search);
        return;
    }
    startSearch(search);
}

void AddressBookChooser::startSearch(const Search& search) {
    m_status->setText(QStringLiteral("Looking for address books…"));
    // Shared between the thread, which writes them, and the finished handler, which reads them.
    auto books = std::make_shared<QList<AddressBookInfo>>();
    auto error = std::make_shared<QString>();
    // Read on this widget's thread and captured by value, so the thread itself does not touch the
    // database.
    const QByteArray trusted = SyncStore(*m_db).trustedCertificate(search.account);
    m_worker = QThread::create([search, books, error, trusted] {
        try {
            DavClient client(search.user, search.password);
            client.trustCertificate(trusted);
            client.setTimeout(kDiscoveryTimeoutMs);
            *books = CardDavDiscovery::find(client, QUrl(search.account));
        } catch (const std::exception& e) {
            *error = QString::fromUtf8(e.what());
        }
    });
    // Owned here too: a window closed before the end is heard of frees it.
    m_worker->setParent(this);
    // Runs on this widget's thread. m_worker is cleared before found() so a queued search can
    // start afterwards. found() ignores results while a search waits, and std::exchange hands that
    // search over and leaves m_next empty.
    connect(m_worker, &QThread::finished, this, [this, search, books, error] {
        m_worker->deleteLater();
        m_worker = nullptr;
        ErrorBox::guard(this, [&] { found(search, *books, *error); });
        if (m_next) startSearch(*std::exchange(m_next, nullptr));
    });
    m_worker->start();
}

void AddressBookChooser::found(const Search& search, const QList<AddressBookInfo>& books,
                               const QString& error) {
    // Drops results for an account other than the one shown, and results that arrive while a newer
    // search is waiting.
    if (search.account != m_account || m_next) return;
    if (!error.isEmpty()) {
        m_status->setText(QStringLiteral("No address books found: %1").arg(error));
        return;
    }
    const QList<SyncAddressBook> stored = SyncStore(*m_db).books(search.account);
    QList<SyncAddressBook> merged;
    for (const AddressBookInfo& info : books) {
        // A book found starts unchosen and whole, and a stored entry with the same URL brings back
        // its choice and group. Stored books the server no longer lists are not carried over, so
        // the save drops them.
        SyncAddressBook b{info.url.toString(), info.name, false, {}};
        for (const SyncAddressBook& s : stored)
            if (s.url == b.url) {
                b.chosen = s.chosen;
                b.group = s.group;
            }
        merged << b;
    }
    // With nothing stored for the account, the first book found is chosen by default.
    if (stored.isEmpty() && !merged.isEmpty()) merged.front().chosen = true;
    m_status->setText(merged.isEmpty()
                          ? QStringLiteral("The server holds no address book for this account.")
                          : QString());
    SyncStore(*m_db).saveBooks(search.account, merged);
    fill(merged);
}

void AddressBookChooser::fill(const QList<SyncAddressBook>& books) {
    const QSignalBlocker quiet(m_table);
    m_books = books;
    // Emptying first removes the old items and combo boxes before the new rows are made.
    m_table->setRowCount(0);
    m_table->setRowCount(int(books.size()));
    QStringList groups = m_db ? SyncBook(*m_db).groupNames() : QStringList();
    groups.sort(Qt::CaseInsensitive);
    for (int row = 0; row < books.size(); ++row) {
        const SyncAddressBook& b = books[row];
        // Without a display name, the URL's path is shown instead.
        auto* name = new QTableWidgetItem(b.name.isEmpty() ? QUrl(b.url).path() : b.name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(b.chosen ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, Name, name);
        auto* address = new QTableWidgetItem(QUrl(b.url).path());
        address->setFlags(Qt::ItemIsEnabled);
        address->setToolTip(b.url);
        m_table->setItem(row, Address, address);

        auto* holds = new QComboBox(m_table);
        holds->setObjectName(QStringLiteral("SyncBookGroup"));
        // An empty string as the item's data stands for the whole book.
        holds->addItem(kWholeBook, QString());
        for (const QString& g : groups)
            holds->addItem(g, g);
        // A group gone since keeps its place; the sync makes it again.
        if (!b.group.isEmpty() && holds->findData(b.group) < 0) holds->addItem(b.group, b.group);
        // findData gives -1 when nothing matches, which falls back to the whole book at index 0.
        holds->setCurrentIndex(std::max(0, holds->findData(b.group)));
        m_table->setCellWidget(row, Holds, holds);
        connectGuarded(holds, &QComboBox::currentIndexChanged, this, &AddressBookChooser::store);
    }
}

// Reads the check boxes and combo boxes back into the list, keeping each book's URL and name from
// m_books. The rows line up with m_books because fill() built them from it.
QList<SyncAddressBook> AddressBookChooser::shown() const {
    QList<SyncAddressBook> out = m_books;
    for (int row = 0; row < out.size(); ++row) {
        out[row].chosen = m_table->item(row, Name)->checkState() == Qt::Checked;
        out[row].group =
            qobject_cast<QComboBox*>(m_table->cellWidget(row, Holds))->currentData().toString();
    }
    return out;
}

void AddressBookChooser::store() {
    // Nothing is saved before an account is shown or a database is attached.
    if (m_account.isEmpty() || !m_db) return;
    m_books = shown();
    SyncStore(*m_db).saveBooks(m_account, m_books);
}

} // namespace adrelo
