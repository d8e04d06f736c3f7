// A second client on the same address book: vdirsyncer keeps a folder of
// vCards in step with the server; what it changes reaches the book and the
// other way round, its own properties untouched.

#include "SyncTestSupport.h"

#include <QDir>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Runs vdirsyncer as a second client: it owns a temporary directory holding the config, the sync
// status and a "cards" folder. The directory is removed when the object is destroyed.
class Vdirsyncer {
public:
    // Writes a pair that links the filesystem storage "folder" (.vcf files in cards) with the
    // CardDAV storage "server" at the book's URL, logging in with the test server's user. %1 fills
    // both the status path and the cards path.
    explicit Vdirsyncer(const QUrl& book) {
        // Creates the cards folder before any command runs, so the filesystem storage's path
        // exists.
        QDir(m_dir.path()).mkpath(QStringLiteral("cards"));
        QFile config(m_dir.filePath(QStringLiteral("config")));
        config.open(QIODevice::WriteOnly);
        config.write(
            QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n"
                           "[pair book]\na = \"folder\"\nb = \"server\"\n"
                           "collections = null\n"
                           "[storage folder]\ntype = \"filesystem\"\npath = \"%1/cards/\"\n"
                           "fileext = \".vcf\"\n"
                           "[storage server]\ntype = \"carddav\"\nurl = \"%2\"\n"
                           "username = \"%3\"\npassword = \"%4\"\n")
                .arg(m_dir.path(), book.toString(), QString::fromLatin1(RadicaleServer::kUser),
                     QString::fromLatin1(RadicaleServer::kPassword))
                .toUtf8());
    }

    // Runs one vdirsyncer command; its output when it fails.
    QString run(const QString& command) {
        QProcess p;
        // Merges stderr into stdout so a failure's message is part of what is returned.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Reading from the null device gives any prompt end of file instead of leaving it waiting.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral("vdirsyncer"),
                {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("config")), command});
        // After two minutes the process is killed and reaped before p goes out of scope, and the
        // returned text is non-empty so the caller's comparison fails.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("vdirsyncer %1 did not finish").arg(command);
        }
        const QString out = QString::fromUtf8(p.readAll());
        // An empty string means success, which is why callers compare with QString().
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : out;
    }

    QString folder() const { return m_dir.filePath(QStringLiteral("cards")); }
    // The card file that holds this text, or an empty path.
    QString fileWith(const QByteArray& text) const {
        // vdirsyncer chooses the file names itself, so a card is found by its content. The first
        // matching .vcf file's full path is returned.
        for (const QString& name : QDir(folder()).entryList({QStringLiteral("*.vcf")})) {
            QFile f(QDir(folder()).filePath(name));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) return f.fileName();
        }
        return {};
    }

private:
    QTemporaryDir m_dir;
};

// Returns empty bytes when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QVERIFY returns only from this helper, so the calling test goes on after recording the
    // failure.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class VdirsyncerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Both tools are external programs, so the test is skipped rather than failed when either
        // is missing.
        if (!RadicaleServer::available()) QSKIP("Radicale is not installed (setup.sh installs it)");
        if (QStandardPaths::findExecutable(QStringLiteral("vdirsyncer")).isEmpty())
            QSKIP("vdirsyncer is not installed (setup.sh installs it)");
    }

    void changesTravelBothWays() {
        SyncFixture f;
        const qint64 ann = f.add(
            person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("07700 900001")));
        // Ann is on the server before vdirsyncer first looks at the book.
        QCOMPARE(f.sync().sent, 1);

        Vdirsyncer other(f.server.book());
        // discover runs before the first sync so vdirsyncer knows the pair's collections.
        QCOMPARE(other.run(QStringLiteral("discover")), QString());
        QCOMPARE(other.run(QStringLiteral("sync")), QString());
        // Ann's file is found by her phone number.
        const QString annFile = other.fileWith("07700 900001");
        QVERIFY2(!annFile.isEmpty(), "the book's contact did not reach the folder");

        // There: a new last name and a property of its own; a new card.
        QByteArray card = readAll(annFile);
        // This relies on the card that reached the folder writing N with "Lee;Ann" at its start.
        card.replace("N:Lee;Ann", "N:Lee-Smith;Ann");
        // The property unknown to the book is inserted before END:VCARD, with CRLF line endings.
        card.replace("END:VCARD", "X-VDIR-ONLY:mine\r\nEND:VCARD");
        writeAll(annFile, card);
        // A card the book has never seen, with the UID vera-1, written straight into the folder.
        writeAll(
            QDir(other.folder()).filePath(QStringLiteral("vera.vcf")),
            vcard(QStringLiteral("vera-1"),
                  QStringLiteral("FN:Vera Dir\r\nN:Dir;Vera;;;\r\nEMAIL:vera@example.org\r\n")));
        QCOMPARE(other.run(QStringLiteral("sync")), QString());

        const SyncResult back = f.sync();
        // The two received cards are Ann's changed card and Vera's new one.
        QCOMPARE(back.received, 2);
        QCOMPARE(f.contacts().value(ann)[Field::Lastname], QStringLiteral("Lee-Smith"));
        const qint64 vera = f.idOf(QStringLiteral("Vera"));
        // A zero id is treated here as not found.
        QVERIFY(vera != 0);
        QCOMPARE(f.contacts().value(vera)[Field::PersonalEmail1],
                 QStringLiteral("vera@example.org"));

        // Here: a new mobile; it reaches the folder beside vdirsyncer's property.
        f.change(ann, Field::PersonalMobilePhone, QStringLiteral("07700 900777"));
        // Only Ann's card changed, so exactly one card is sent.
        QCOMPARE(f.sync().sent, 1);
        QCOMPARE(other.run(QStringLiteral("sync")), QString());
        const QByteArray there = readAll(annFile);
        QVERIFY2(there.contains("07700 900777"), there.constData());
        // The old number must be replaced, not kept alongside the new one.
        QVERIFY2(!there.contains("07700 900001"), there.constData());
        // The book must not drop the property it does not know when it sends its own change.
        QVERIFY2(there.contains("X-VDIR-ONLY:mine"), there.constData());
        // The last name vdirsyncer set earlier survives the round trip.
        QVERIFY2(there.contains("N:Lee-Smith;Ann"), there.constData());
    }
};

QTEST_GUILESS_MAIN(VdirsyncerTest)
#include "VdirsyncerTest.moc"
