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
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "store/Query.h"
#include "sync/DavClient.h"
#include "sync/SyncAccountsDialog.h"
#include "sync/SyncStore.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class SyncWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
        m_windows = std::make_unique<ProgramWindows>();
        auto passwords = std::make_unique<FakePasswords>();
        m_passwords = passwords.get();
        m_windows->FormMain->setPasswords(std::move(passwords));
        m_windows->showMain();
        m_form = m_windows->FormMain;
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
    }
    void TearDown() override { m_windows.reset(); }

    // Runs the Sync Accounts command; `work` drives the window while it is open.
    void inAccountsWindow(const std::function<void(SyncAccountsDialog&)>& work) {
        QTimer::singleShot(0, [&] {
            auto* form = m_windows->FormSyncAccounts;
            if (QTest::qWaitForWindowExposed(form)) work(*form);
            form->close();
        });
        m_form->findChild<QAction*>(QStringLiteral("M_SyncAccounts"))->trigger();
    }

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
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
        DBGrid1(*m_form)->setFocus();
        QTest::keyClick(DBGrid1(*m_form), Qt::Key_F5);
    }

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

TEST_F(SyncWindowTest, AccountKeepsItsPasswordInTheKeyringOnly) {
    inAccountsWindow([](SyncAccountsDialog& form) {
        fill(form, QStringLiteral("https://dav.example.org/"), QStringLiteral("ann"),
             QStringLiteral("pass word 42"));
    });
    const QList<SyncAccount> accounts = SyncStore(m_form->database()).accounts();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].url, QStringLiteral("https://dav.example.org/"));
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
        list->setCurrentRow(0);
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("SyncAccountPassword"))->text(),
                  QStringLiteral("pass word 42"));
        form.findChild<QPushButton*>(QStringLiteral("SyncAccountRemove"))->click();
        EXPECT_EQ(list->count(), 0);
    });
    EXPECT_TRUE(SyncStore(m_form->database()).accounts().isEmpty());
    EXPECT_TRUE(m_passwords->kept.isEmpty());
}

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

TEST_F(SyncWindowTest, F5SynchronisesAndTheStatusBarSaysHowItWent) {
    if (!RadicaleServer::available()) GTEST_SKIP() << "Radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.running());
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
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

    // A wrong password says so in the status bar; the book stays as it is.
    m_passwords->kept.insert(m_passwords->kept.keys().first(), QStringLiteral("wrong"));
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return m_form->announcement().contains(u"password"); }))
        << m_form->announcement().toStdString();
    EXPECT_EQ(contactCount(), before + 1);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
