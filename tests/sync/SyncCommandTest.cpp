// `adrelo --sync` as a timer runs it: the real program as a child process,
// its passwords in a real Secret Service (gnome-keyring in a D-Bus session of
// the test's own), a real Radicale; and the program killed at random moments.
#include "SyncTestSupport.h"

#include "app/SingleInstanceLock.h"
#include "sync/KeyringPasswords.h"
#include "sync/SyncCommand.h"
#include "sync/SyncStore.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

const QString kPassword = QString::fromLatin1(RadicaleServer::kPassword);

struct Run {
    int status = -1;
    QStringList lines;
    QString errors;
};

// The program's data folder is the fixture's: $XDG_DATA_HOME/adrelo/ links there.
class Program {
public:
    explicit Program(const QString& bookFolder) {
        QFile::link(bookFolder, m_home.filePath(QStringLiteral("adrelo")));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed
    }
    void start(QProcess& p) const {
        p.setProcessEnvironment(m_env);
        p.start(QStringLiteral(ADRELO_EXECUTABLE), {QStringLiteral("--sync")});
    }
    // The window's copy, offscreen.
    void startWindow(QProcess& p) const {
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ADRELO_EXECUTABLE), QStringList());
    }
    Run sync() const {
        QProcess p;
        start(p);
        Run r;
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
        r.status = p.exitCode();
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        r.errors = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
};

QString folderOf(const SyncFixture& f) {
    return f.dir.path() + u'/';
}

void addAccount(SyncFixture& f, const QString& url, const std::optional<QString>& password) {
    SyncStore(f.db).saveAccount(SyncAccount{url, QString::fromLatin1(RadicaleServer::kUser)});
    KeyringPasswords keyring;
    if (password)
        keyring.write(url, *password);
    else
        keyring.forget(url);
}

} // namespace

class SyncCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!RadicaleServer::available()) QSKIP("Radicale is not installed");
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no D-Bus session: run through with_keyring.sh");
    }

    // The Secret Service keeps what it is given, and nothing in clear on disk.
    void keyringKeepsPasswords_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("hunter2hunter2");
        QTest::newRow("spaces and signs") << QStringLiteral(" a b:c;d\"e' ");
        QTest::newRow("beyond ASCII") << QStringLiteral("pässwörd ключ 鍵");
    }
    void keyringKeepsPasswords() {
        QFETCH(QString, password);
        const QString account = QStringLiteral("https://dav.example.org/%1/")
                                    .arg(QString::fromLatin1(QTest::currentDataTag()));
        KeyringPasswords keyring;
        QVERIFY(!keyring.read(account).has_value());
        keyring.write(account, QStringLiteral("first"));
        keyring.write(account, password);
        QCOMPARE(keyring.read(account).value_or(QString()), password);
        QCOMPARE(KeyringPasswords().read(account).value_or(QString()), password);

        QDirIterator files(qEnvironmentVariable("HOME"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(file.fileName()));
        }
        keyring.forget(account);
        QVERIFY(!keyring.read(account).has_value());
        keyring.forget(account); // forgetting twice is no fault
    }

    // One line per account, and the status says whether one failed.
    void commandLine_data() {
        QTest::addColumn<QStringList>("passwords"); // one account each; "-": none kept
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines"); // the text after "address: "
        QTest::addColumn<int>("contacts");
        const QString done = QStringLiteral("Synchronised: 1 received, 2 sent");
        const QString refused = QStringLiteral("the user name or password was refused");
        QTest::newRow("one account") << QStringList{kPassword} << 0 << QStringList{done} << 3;
        QTest::newRow("wrong password")
            << QStringList{QStringLiteral("wrong")} << 1 << QStringList{refused} << 2;
        QTest::newRow("no password kept")
            << QStringList{QStringLiteral("-")} << 1 << QStringList{refused} << 2;
        QTest::newRow("two accounts, one failing")
            << QStringList{QStringLiteral("wrong"), kPassword} << 1 << QStringList{refused, done}
            << 3;
        QTest::newRow("no account")
            << QStringList() << 1 << QStringList{QStringLiteral("No sync account")} << 2;
    }
    void commandLine() {
        QFETCH(QStringList, passwords);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(int, contacts);
        SyncFixture f;
        f.putCard(QStringLiteral("zoe"), vcard(QStringLiteral("zoe-1"),
                                               QStringLiteral("FN:Zoe Park\r\nN:Park;Zoe;;;\r\n")));
        f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee")));
        f.add(person(QStringLiteral("Bob"), QStringLiteral("Ray")));
        // Two addresses of one server: the root and the address book itself.
        const QStringList urls{f.server.book().toString(), f.server.root().toString()};
        for (int i = 0; i < passwords.size(); ++i)
            addAccount(f, urls[i],
                       passwords[i] == u"-" ? std::nullopt : std::optional<QString>(passwords[i]));

        const Run run = Program(folderOf(f)).sync();
        QCOMPARE(run.status, status);
        QCOMPARE(run.lines.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            if (passwords.isEmpty()) {
                QVERIFY2(run.lines[i].startsWith(lines[i]), qPrintable(run.lines[i]));
                continue;
            }
            QVERIFY2(run.lines[i].startsWith(urls[i] + QStringLiteral(": ")),
                     qPrintable(run.lines[i]));
            QVERIFY2(run.lines[i].contains(lines[i]), qPrintable(run.lines[i]));
        }
        QCOMPARE(f.contacts().size(), contacts);
        QCOMPARE(f.serverCards().size(), contacts == 3 ? 3 : 1);
    }

    // The window's copy holds the book and syncs it itself: the command
    // says so and leaves the book and the server alone.
    void refusesBesideARunningCopy() {
        SyncFixture f;
        f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee")));
        addAccount(f, f.server.book().toString(), kPassword);
        SingleInstanceLock window(ContactSchema::databaseFileName(), folderOf(f));
        QVERIFY(window.acquire());

        const Run run = Program(folderOf(f)).sync();
        QCOMPARE(run.status, int(SyncCommand::Refused));
        QVERIFY(run.lines.isEmpty());
        QCOMPARE(run.errors.trimmed(), SyncCommand::runningCopy());
        QVERIFY(f.serverCards().isEmpty());

        window.release();
        QCOMPARE(Program(folderOf(f)).sync().status, int(SyncCommand::Synchronised));
        QCOMPARE(f.serverCards().size(), 1);
    }

    // The other way round: a window started while the command holds the
    // book does not vanish without a word; it says why in a message box (and
    // on stderr, where the test reads it while the box waits). A server that
    // takes the request and never answers keeps the command busy meanwhile.
    void windowBesideTheCommandSaysWhy() {
        SyncFixture f;
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        addAccount(f, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), kPassword);
        const Program program(folderOf(f));
        QProcess command;
        program.start(command);
        const SingleInstanceLock lock(ContactSchema::databaseFileName(), folderOf(f));
        QVERIFY(QTest::qWaitFor([&] { return lock.holder() == SyncCommand::lockHolder(); }, 20000));

        QProcess window;
        window.setReadChannel(QProcess::StandardError);
        program.startWindow(window);
        QVERIFY(window.waitForStarted());
        QString said;
        while (!said.contains(SyncCommand::windowLockedOut()) && window.waitForReadyRead(20000))
            said += QString::fromUtf8(window.readAllStandardError());
        QVERIFY2(said.contains(SyncCommand::windowLockedOut()), qPrintable(said));
        QCOMPARE(window.state(), QProcess::Running); // the box waits for the user
        window.kill();
        window.waitForFinished();
        command.kill();
        command.waitForFinished();
    }

    // Killed (SIGKILL) at random moments while changes keep being made on
    // both sides: the next whole sync leaves each contact once on each side,
    // with every change.
    void killedAtRandomMoments() {
        SyncFixture f;
        for (int i = 0; i < 200; ++i)
            f.putCard(QStringLiteral("s-%1").arg(i),
                      vcard(QStringLiteral("s-%1").arg(i),
                            QStringLiteral("FN:Server %1\r\nN:;Server %1;;;\r\n"
                                           "TEL;TYPE=CELL:0000\r\nX-OTHER-APP:%1\r\n")
                                .arg(i)));
        for (int i = 0; i < 100; ++i)
            f.add(person(QStringLiteral("Local %1").arg(i), QStringLiteral("Here"),
                         QStringLiteral("0000")));
        addAccount(f, f.server.book().toString(), kPassword);
        const Program program(folderOf(f));

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        constexpr int kRuns = 20;
        int killed = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Each run one change here and one there, after the first sync has begun.
            if (run > 0) {
                const qint64 local = f.idOf(QStringLiteral("Local %1").arg(run));
                f.change(local, Field::PersonalMobilePhone, QStringLiteral("0711 %1").arg(run));
                const QByteArray card = f.serverCard(QStringLiteral("s-%1").arg(run));
                if (!card.isEmpty())
                    f.editServerCard(QStringLiteral("s-%1").arg(run), "TEL;TYPE=CELL:0000",
                                     QStringLiteral("TEL;TYPE=CELL:0722 %1").arg(run).toUtf8());
            }
            QProcess p;
            program.start(p);
            QVERIFY(p.waitForStarted());
            QThread::msleep(random.bounded(1500));
            if (p.state() != QProcess::NotRunning) ++killed;
            p.kill();
            p.waitForFinished();
        }
        qInfo("%d of %d runs killed before they ended; %d contacts here, %d cards there", killed,
              kRuns, int(f.contacts().size()), int(f.serverCards().size()));
        const Run last = program.sync();
        QCOMPARE(last.status, 0);
        QCOMPARE(Program(folderOf(f)).sync().lines,
                 QStringList{f.server.book().toString() +
                             QStringLiteral(": Synchronised: 0 received, 0 sent")});

        const auto contacts = f.contacts();
        const QStringList names = firstNames(contacts);
        QCOMPARE(names.size(), 300);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 300);
        const QHash<QString, QByteArray> cards = f.serverCards();
        QCOMPARE(cards.size(), 300);
        QByteArray all;
        for (const QByteArray& c : cards)
            all += c;
        for (int run = 1; run < kRuns; ++run) {
            const ContactRecord server =
                contacts.value(f.idOf(QStringLiteral("Server %1").arg(run)));
            const ContactRecord local = contacts.value(f.idOf(QStringLiteral("Local %1").arg(run)));
            QCOMPARE(local[Field::PersonalMobilePhone], QStringLiteral("0711 %1").arg(run));
            QVERIFY2(all.contains(QStringLiteral("0711 %1").arg(run).toUtf8()),
                     qPrintable(QString::number(run)));
            // A card the server had not sent before it changed there arrives as it is now.
            QCOMPARE(server[Field::PersonalMobilePhone], QStringLiteral("0722 %1").arg(run));
        }
        QCOMPARE(all.count("X-OTHER-APP:"), 200);
    }
};

QTEST_GUILESS_MAIN(SyncCommandTest)
#include "SyncCommandTest.moc"
