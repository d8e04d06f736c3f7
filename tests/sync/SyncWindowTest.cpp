// The sync windows as a user meets them: accounts added in Sync Accounts
// (password to the keyring, never to a file), and F5 synchronising the book
// with a real Radicale while the window goes on.
#include "FakePasswords.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "RadicaleServer.h"
#include "TestDatabase.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "app/AppSettings.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "store/Query.h"
#include "sync/CertificateTrust.h"
#include "sync/DavClient.h"
#include "sync/SyncAccountsDialog.h"
#include "sync/SyncSchedule.h"
#include "sync/SyncStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Each test gets a fresh test data folder and a fresh set of program windows. The password store
// is a FakePasswords owned by the main window. m_passwords points into it and is valid only while
// m_windows lives.
class SyncWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
        m_windows = std::make_unique<ProgramWindows>();
        auto passwords = std::make_unique<FakePasswords>();
        m_passwords = passwords.get();
        // The password store is handed over before the window is shown, so every later lookup goes
        // through the fake.
        m_windows->FormMain->setPasswords(std::move(passwords));
        m_windows->showMain();
        m_form = m_windows->FormMain;
        m_form->activateWindow();
        // Key clicks go to the active window, so the tests wait until the main window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
    }
    void TearDown() override { m_windows.reset(); }

    // Runs the Sync Accounts command; `work` drives the window while it is open.
    void inAccountsWindow(const std::function<void(SyncAccountsDialog&)>& work) {
        // The lambda captures work by reference, so it has to run before inAccountsWindow returns,
        // from the event loop the command runs while its window is open. If the window never
        // becomes exposed, work is skipped but the window is still closed.
        QTimer::singleShot(0, [&] {
            auto* form = m_windows->FormSyncAccounts;
            if (QTest::qWaitForWindowExposed(form)) work(*form);
            form->close();
        });
        m_form->findChild<QAction*>(QStringLiteral("M_SyncAccounts"))->trigger();
    }

    // Types into each field with key clicks, as a user would, so the edits' own text handlers run.
    // Save then runs whatever checks the dialog makes before keeping the account, such as the
    // certificate and plain-http checks.
    static void fill(SyncAccountsDialog& form, const QString& url, const QString& user,
                     const QString& password) {
        form.findChild<QPushButton*>(QStringLiteral("SyncAccountAdd"))->click();
        for (const auto& [name, text] :
             {std::pair{"SyncAccountUrl", url}, std::pair{"SyncAccountUser", user},
              std::pair{"SyncAccountPassword", password}}) {
            auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
            edit->setFocus();
            QTest::keyClicks(edit, text);
        }
        form.findChild<QPushButton*>(QStringLiteral("SyncAccountSave"))->click();
    }

    // As a user does it: F5 in the grid.
    void pressF5() {
        // The grid needs focus so that F5 reaches it and not whichever widget last had focus.
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
        DBGrid1(*m_form)->setFocus();
        QTest::keyClick(DBGrid1(*m_form), Qt::Key_F5);
    }

    // Counts rows with SQL straight from the database, apart from whatever the window shows.
    int contactCount() {
        adrelo::Query q(m_form->database());
        q.setText(QStringLiteral("select count(*) as N from _contacts"));
        q.open();
        q.first();
        return q.value(QStringLiteral("N")).toInt();
    }

    TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    MainWindow* m_form = nullptr;
    FakePasswords* m_passwords = nullptr;
};

// The account row keeps only the URL and the user. The password is looked for in the fake keyring,
// keyed by the URL.
TEST_F(SyncWindowTest, AccountKeepsItsPasswordInTheKeyringOnly) {
    inAccountsWindow([](SyncAccountsDialog& form) {
        // Nothing listens there: the check of the certificate fails at once.
        fill(form, QStringLiteral("https://127.0.0.1:1/"), QStringLiteral("ann"),
             QStringLiteral("pass word 42"));
    });
    const QList<SyncAccount> accounts = SyncStore(m_form->database()).accounts();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].url, QStringLiteral("https://127.0.0.1:1/"));
    EXPECT_EQ(accounts[0].user, QStringLiteral("ann"));
    EXPECT_EQ(m_passwords->kept.value(accounts[0].url), QStringLiteral("pass word 42"));
    // Nowhere in the data or settings folders is the password written.
    QDirIterator files(m_data.root(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("pass word 42")) << f.fileName().toStdString();
    }

    // Chosen again, the account shows its password; removed, it is gone.
    PromptResponder yes(true);
    inAccountsWindow([](SyncAccountsDialog& form) {
        auto* list = form.findChild<QListWidget*>(QStringLiteral("SyncAccountList"));
        ASSERT_EQ(list->count(), 1);
        // Selecting the account fills the password field from the keyring.
        list->setCurrentRow(0);
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("SyncAccountPassword"))->text(),
                  QStringLiteral("pass word 42"));
        form.findChild<QPushButton*>(QStringLiteral("SyncAccountRemove"))->click();
        EXPECT_EQ(list->count(), 0);
    });
    // Removing the account clears both its stored row and its keyring entry.
    EXPECT_TRUE(SyncStore(m_form->database()).accounts().isEmpty());
    EXPECT_TRUE(m_passwords->kept.isEmpty());
}

// The refusal comes at Save, as one prompt, and leaves nothing stored and nothing in the keyring.
TEST_F(SyncWindowTest, PlainHttpToAnotherHostIsRefused) {
    PromptResponder ok(true);
    inAccountsWindow([](SyncAccountsDialog& form) {
        fill(form, QStringLiteral("http://dav.example.org/"), QStringLiteral("ann"),
             QStringLiteral("secret"));
    });
    ASSERT_EQ(ok.prompts.size(), 1);
    EXPECT_TRUE(ok.prompts[0].text.contains(u"not safe")) << ok.prompts[0].text.toStdString();
    EXPECT_TRUE(SyncStore(m_form->database()).accounts().isEmpty());
    EXPECT_TRUE(m_passwords->kept.isEmpty());
}

// An https server with a self-signed certificate: saving the account shows
// the certificate's fingerprint; refused, the account is not kept; trusted,
// it is kept for this account and F5 syncs; a new certificate is asked
// about again.
TEST_F(SyncWindowTest, SelfSignedCertificateIsTrustedOnlyWhenTheUserSaysSo) {
    if (!RadicaleServer::tlsAvailable()) GTEST_SKIP() << "Radicale or openssl is not installed";
    RadicaleServer server(RadicaleServer::Tls);
    ASSERT_TRUE(server.running());
    const QString url = server.root().toString();
    const QByteArray first = CertificateTrust::digest(server.certificate());
    const auto saveAccount = [&] {
        inAccountsWindow([&](SyncAccountsDialog& form) {
            fill(form, url, QString::fromLatin1(RadicaleServer::kUser),
                 QString::fromLatin1(RadicaleServer::kPassword));
        });
    };
    // The refusal runs first, so the trusted pass starts from no stored account and asks again.
    for (const bool trust : {false, true}) {
        SCOPED_TRACE(trust ? "trusted" : "refused");
        PromptResponder answer(trust);
        saveAccount();
        ASSERT_EQ(answer.prompts.size(), 1);
        const QString text = answer.prompts[0].text;
        EXPECT_TRUE(text.contains(u"The server's certificate for 127.0.0.1 is not trusted "
                                  u"(self-signed)."))
            << text.toStdString();
        EXPECT_TRUE(text.contains(CertificateTrust::fingerprintText(first))) << text.toStdString();
        // The question defaults to No, so a user who just presses Enter does not trust the
        // certificate.
        EXPECT_EQ(answer.prompts[0].defaultAnswer, MessageBoxes::DefaultNo);
        EXPECT_EQ(SyncStore(m_form->database()).accounts().size(), trust ? 1 : 0);
        EXPECT_EQ(m_passwords->kept.contains(url), trust);
        EXPECT_EQ(SyncStore(m_form->database()).trustedCertificate(url),
                  trust ? first : QByteArray());
    }
    // F5 can only succeed if the digest kept by the trusted pass is used for the sync.
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().startsWith(u"Synchronised"); }))
        << m_form->announcement().toStdString();

    // Saved again with the same certificate: nothing to ask. A new one is
    // asked about; refused, the one trusted before stays.
    {
        // A responder given no answer. The test expects no prompt at all, since the kept digest
        // still matches.
        PromptResponder none;
        saveAccount();
        EXPECT_TRUE(none.prompts.isEmpty());
    }
    // After renewal, the prompt must say the certificate has changed and show the new fingerprint,
    // while the stored digest stays the first one.
    ASSERT_TRUE(server.renewCertificate());
    PromptResponder no(false);
    saveAccount();
    ASSERT_EQ(no.prompts.size(), 1);
    EXPECT_TRUE(no.prompts[0].text.contains(u"has changed")) << no.prompts[0].text.toStdString();
    EXPECT_TRUE(no.prompts[0].text.contains(
        CertificateTrust::fingerprintText(CertificateTrust::digest(server.certificate()))));
    EXPECT_EQ(SyncStore(m_form->database()).trustedCertificate(url), first);
}

TEST_F(SyncWindowTest, F5SynchronisesAndTheStatusBarSaysHowItWent) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.running());
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
    // This card exists only on the server, so the first F5 receives exactly 1 and sends every
    // local contact.
    other.put(server.book().resolved(QUrl(QStringLiteral("zoe.vcf"))),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:zoe-1\r\nFN:Zoe Park\r\nN:Park;Zoe;;;\r\n"
              "END:VCARD\r\n",
              {});
    inAccountsWindow([&](SyncAccountsDialog& form) {
        fill(form, server.root().toString(), QString::fromLatin1(RadicaleServer::kUser),
             QString::fromLatin1(RadicaleServer::kPassword));
    });
    const int before = contactCount();

    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().startsWith(u"Synchronised"); }))
        << m_form->announcement().toStdString();
    EXPECT_EQ(m_form->announcement(),
              QStringLiteral("Synchronised: 1 received, %1 sent").arg(before));
    EXPECT_EQ(contactCount(), before + 1);
    EXPECT_EQ(other.etags(server.book()).size(), before + 1);

    // A wrong password is asked for again, once; cancelled, the status bar
    // says why and the book stays as it is.
    m_passwords->kept.insert(m_passwords->kept.keys().first(), QStringLiteral("wrong"));
    // A responder without answers, so the password prompt ends without a password and the sync
    // stops with a message about it.
    PromptResponder cancel;
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().contains(u"password"); }))
        << m_form->announcement().toStdString();
    EXPECT_EQ(cancel.prompts.size(), 1);
    // The count stays at before + 1, the same as after the first sync, so the refused sync changed
    // nothing locally.
    EXPECT_EQ(contactCount(), before + 1);
}

// The server refuses the password kept: the user is asked once. A right one
// is kept and the sync goes on; a wrong one is not asked for again.
TEST_F(SyncWindowTest, RefusedPasswordIsAskedForOnce) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    struct Row {
        const char* name;
        QStringList typed; // answers to the prompts, in order
        int prompts;
        const char* result;
        QString kept;
    };
    // In the second row the first typed answer is also wrong. "never asked" would be used only by
    // a second prompt, which must not come, and the wrong password typed is still the one kept.
    const Row rows[] = {
        {"right password typed",
         {QString::fromLatin1(RadicaleServer::kPassword)},
         1,
         "Synchronised",
         QString::fromLatin1(RadicaleServer::kPassword)},
        {"wrong again",
         {QStringLiteral("still wrong"), QStringLiteral("never asked")},
         1,
         "password",
         QStringLiteral("still wrong")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own server. The cleanup at the end of the loop removes the account and
        // clears the keyring, so the next row starts with neither.
        RadicaleServer server;
        ASSERT_TRUE(server.running());
        inAccountsWindow([&](SyncAccountsDialog& form) {
            fill(form, server.root().toString(), QString::fromLatin1(RadicaleServer::kUser),
                 QStringLiteral("wrong"));
        });
        PromptResponder answers;
        for (const QString& t : row.typed)
            answers.answers.push_back(t);
        pressF5();
        ASSERT_TRUE(
            waitUntil([&] { return m_form->announcement().contains(QLatin1String(row.result)); }));
        EXPECT_TRUE(m_form->announcement().contains(QLatin1String(row.result)))
            << m_form->announcement().toStdString();
        ASSERT_EQ(answers.prompts.size(), row.prompts);
        EXPECT_TRUE(answers.prompts[0].text.contains(server.root().toString()));
        EXPECT_EQ(m_passwords->kept.value(server.root().toString()), row.kept);
        SyncStore(m_form->database()).removeAccount(server.root().toString());
        m_passwords->kept.clear();
    }
}

// The tool bar's button syncs; a change here is sent shortly after by
// itself; the interval is a setting of the accounts window.
TEST_F(SyncWindowTest, SyncsByItselfAfterAChangeAndFromTheToolBar) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.running());
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
    // Shortens the wait between a change and its sync, so the test is not held up for long.
    m_form->syncSchedule().setChangeDelay(200);
    EXPECT_EQ(m_form->syncSchedule().everyMinutes(), 15);
    inAccountsWindow([&](SyncAccountsDialog& form) {
        auto* every = form.findChild<QSpinBox*>(QStringLiteral("SyncInterval"));
        EXPECT_EQ(every->value(), 15);
        // The interval is set before Save, so it is stored as the spin box value changes or at
        // Save.
        every->setValue(30);
        fill(form, server.root().toString(), QString::fromLatin1(RadicaleServer::kUser),
             QString::fromLatin1(RadicaleServer::kPassword));
    });
    EXPECT_EQ(m_form->syncSchedule().everyMinutes(), 30);
    EXPECT_EQ(AppSettings::syncMinutes(0), 30);

    // Adding the account was a change: the book goes to the server by itself.
    const int before = contactCount();
    // No sync is asked for here. The book reaching the server shows that adding the account
    // started one by itself.
    ASSERT_TRUE(waitUntil([&] { return other.etags(server.book()).size() == before; }));
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().startsWith(u"Synchronised"); }));

    // A contact added here follows shortly.
    adrelo::Query q(m_form->database());
    // The row is inserted with plain SQL, not through the window, and the change is still noticed
    // and sent.
    q.setText(QStringLiteral("insert into _contacts (Firstname, Lastname) values ('Tim', 'New')"));
    q.execute();
    ASSERT_TRUE(waitUntil([&] { return other.etags(server.book()).size() == before + 1; }));

    // One there comes with the tool bar's button.
    other.put(server.book().resolved(QUrl(QStringLiteral("zoe.vcf"))),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:zoe-1\r\nFN:Zoe Park\r\nN:Park;Zoe;;;\r\n"
              "END:VCARD\r\n",
              {});
    // The sync button is clicked only once the cancel button is hidden, meaning no sync is
    // running, so the click starts a new sync. That sync has exactly one card to receive and
    // nothing to send.
    ASSERT_TRUE(waitUntil([&] {
        return !m_form->findChild<QToolButton*>(QStringLiteral("SyncCancel"))->isVisible();
    }));
    m_form->findChild<QToolButton*>(QStringLiteral("ToolButtonSyncNow"))->click();
    ASSERT_TRUE(waitUntil([&] {
        return m_form->announcement() == QStringLiteral("Synchronised: 1 received, 0 sent");
    })) << m_form->announcement().toStdString();
    EXPECT_EQ(contactCount(), before + 2);
}

// Save finds the account's address books; the user picks which to sync and
// what each holds. The choice is kept with the account, shown again when the
// window opens next, and F5 follows it.
TEST_F(SyncWindowTest, AddressBooksAndWhatTheyHoldAreChosenAndKept) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.running());
    // A second address book, named Work, so that account discovery finds two.
    const QUrl work = server.addBook(QStringLiteral("work"), QStringLiteral("Work"));
    const QString whole = QStringLiteral("Whole book (groups as categories)");
    // Rows are found by the path in column 1, because the table's row order is not assumed.
    const auto rowOf = [](QTableWidget* table, const QString& path) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1)->text() == path) return row;
        return -1;
    };
    const auto holds = [](QTableWidget* table, int row) {
        return qobject_cast<QComboBox*>(table->cellWidget(row, 2));
    };
    inAccountsWindow([&](SyncAccountsDialog& form) {
        fill(form, server.root().toString(), QString::fromLatin1(RadicaleServer::kUser),
             QString::fromLatin1(RadicaleServer::kPassword));
        auto* table = form.findChild<QTableWidget*>(QStringLiteral("SyncAddressBooks"));
        // Address books are found after Save. The test waits until both are listed.
        ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; }));
        const int w = rowOf(table, work.path()), c = rowOf(table, server.book().path());
        ASSERT_GE(w, 0);
        ASSERT_GE(c, 0);
        EXPECT_EQ(table->item(w, 0)->text(), QStringLiteral("Work"));
        EXPECT_EQ(holds(table, w)->objectName(), QStringLiteral("SyncBookGroup"));
        // The book's groups to choose from, after the whole book.
        EXPECT_EQ(holds(table, w)->count(), 4);
        EXPECT_EQ(holds(table, w)->itemText(0), whole);
        // The Work book is set to hold only the Work group, and the other book the whole book, the
        // first entry of each combo box.
        table->item(w, 0)->setCheckState(Qt::Checked);
        holds(table, w)->setCurrentIndex(holds(table, w)->findText(QStringLiteral("Work")));
        table->item(c, 0)->setCheckState(Qt::Checked);
        holds(table, c)->setCurrentIndex(0);
    });

    inAccountsWindow([&](SyncAccountsDialog& form) {
        auto* table = form.findChild<QTableWidget*>(QStringLiteral("SyncAddressBooks"));
        // A freshly opened window lists no books until an account is chosen.
        EXPECT_EQ(table->rowCount(), 0); // no account chosen yet
        form.findChild<QListWidget*>(QStringLiteral("SyncAccountList"))->setCurrentRow(0);
        ASSERT_EQ(table->rowCount(), 2);
        const int w = rowOf(table, work.path()), c = rowOf(table, server.book().path());
        EXPECT_EQ(table->item(w, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(holds(table, w)->currentText(), QStringLiteral("Work"));
        EXPECT_EQ(table->item(c, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(holds(table, c)->currentText(), whole);
    });

    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().startsWith(u"Synchronised"); }))
        << m_form->announcement().toStdString();
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
    // The Work group's contacts go to the Work book and the rest to the other book, so each
    // contact lands in exactly one book.
    EXPECT_EQ(other.etags(work).size(), 2);          // Carl and Dora of Work
    EXPECT_EQ(other.etags(server.book()).size(), 3); // the others
}

// Cancel stops the sync between two steps: what it took is kept whole, and
// the next sync finishes the work without duplicates.
TEST_F(SyncWindowTest, CancelStopsTheSyncAndTheNextFinishesIt) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.running());
    // Many cards, so that the sync reports progress across several steps and Cancel can land
    // between two of them.
    constexpr int kCards = 600;
    {
        // The cards are written straight into the book's folder, which is quicker than sending 600
        // PUTs.
        QDir folder(server.bookFolder());
        for (int i = 0; i < kCards; ++i) {
            QFile f(folder.filePath(QStringLiteral("c%1.vcf").arg(i)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c%1\r\nFN:Card %1\r\n"
                                   "N:;Card %1;;;\r\nEND:VCARD\r\n")
                        .arg(i)
                        .toUtf8());
        }
    }
    inAccountsWindow([&](SyncAccountsDialog& form) {
        fill(form, server.root().toString(), QString::fromLatin1(RadicaleServer::kUser),
             QString::fromLatin1(RadicaleServer::kPassword));
    });
    const int before = contactCount();
    auto* cancel = m_form->findChild<QToolButton*>(QStringLiteral("SyncCancel"));
    bool clicked = false;
    QObject::connect(m_form->statusBar(), &QStatusBar::messageChanged, m_form,
                     [&](const QString& text) {
                         // Progress messages contain " of ". The clicked flag makes only the first
                         // such message click Cancel, though more keep coming.
                         if (clicked || !text.contains(u" of ")) return;
                         clicked = true;
                         EXPECT_TRUE(cancel->isVisible());
                         cancel->click();
                     });
    pressF5();
    // Either ending stops the wait, so a sync that finished before the click does not block the
    // test. The line after then checks that it was cancelled.
    ASSERT_TRUE(waitUntil([&] {
        return m_form->announcement().startsWith(u"Synchronised") ||
               m_form->announcement().startsWith(u"Synchronisation");
    }));
    EXPECT_EQ(m_form->announcement(),
              QStringLiteral("Synchronisation cancelled; what it did is kept."));
    EXPECT_FALSE(cancel->isVisible());
    // A cancelled sync received some cards but not all of them.
    EXPECT_LT(contactCount(), before + kCards);

    // The second sync must bring both sides to exactly before + 600. Cards kept from the cancelled
    // run are not added again.
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().startsWith(u"Synchronised"); }));
    EXPECT_EQ(contactCount(), before + kCards);
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
    EXPECT_EQ(other.etags(server.book()).size(), before + kCards);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
