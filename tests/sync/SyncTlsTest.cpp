// https with a certificate the system does not vouch for, against a real
// Radicale speaking TLS with a self-signed certificate made by openssl:
// refused with a clear text and nothing sent, until the account trusts that
// very certificate; a different one is refused again. And plain http only
// to this machine.

#include "SyncTestSupport.h"

#include "sync/CertificateTrust.h"
#include "sync/DavError.h"
#include "sync/SyncAll.h"

#include <QDirIterator>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Counts the .vcf files in the server's storage folder on disk instead of asking over DAV, so the
// count holds even when TLS is refused.
int serverFiles(const SyncFixture& f) {
    QDirIterator it(f.server.storage() + QStringLiteral("/collection-root/alice/contacts"),
                    {QStringLiteral("*.vcf")}, QDir::Files);
    int n = 0;
    for (; it.hasNext(); it.next())
        ++n;
    return n;
}

// Counts the cards SyncStore records for the account, keyed by the server's root URL. A refused
// sync leaves 0.
int syncedRows(SyncFixture& f) {
    return SyncStore(f.db).cards(f.server.root().toString()).size();
}

} // namespace

class SyncTlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!RadicaleServer::tlsAvailable())
            QSKIP("Radicale or openssl is not installed (setup.sh installs them)");
    }

    // Three cases: no trust, trust in the current certificate, and trust in a certificate the
    // server has since replaced.
    void certificate_data() {
        QTest::addColumn<bool>("trust");   // the account trusts the server's certificate
        QTest::addColumn<bool>("renewed"); // the server changed its certificate since
        QTest::addColumn<int>("outcome");  // what the check before saving sees
        QTest::addColumn<QString>("said"); // in the sync's line
        QTest::newRow("self-signed, not trusted")
            << false << false << int(CertificateCheck::Untrusted)
            << QStringLiteral("The server's certificate for 127.0.0.1 is not trusted "
                              "(self-signed).");
        QTest::newRow("trusted for the account")
            << true << false << int(CertificateCheck::Trusted)
            << QStringLiteral("Synchronised: 1 received, 1 sent");
        QTest::newRow("another certificate after trusting")
            << true << true << int(CertificateCheck::Untrusted)
            << QStringLiteral("The server's certificate for 127.0.0.1 has changed: it is not "
                              "the one trusted for this account (self-signed).");
    }
    // The server starts with one card the book lacks, and the book gets one contact the server
    // lacks. A sync that goes through therefore reports 1 received and 1 sent, and leaves 2 on
    // each side.
    void certificate() {
        QFETCH(bool, trust);
        QFETCH(bool, renewed);
        QFETCH(int, outcome);
        QFETCH(QString, said);
        SyncFixture f(RadicaleServer::Tls);
        QVERIFY(f.server.running());
        const QByteArray first = CertificateTrust::digest(f.server.certificate());
        // 32 bytes is the length of a SHA-256 digest.
        QCOMPARE(first.size(), 32);
        // The card is written straight into the server's storage, so it is there before any client
        // has spoken to the server.
        QFile card(f.server.storage() + QStringLiteral("/collection-root/alice/contacts/zoe.vcf"));
        QVERIFY(card.open(QIODevice::WriteOnly));
        card.write(
            vcard(QStringLiteral("zoe-1"), QStringLiteral("FN:Zoe Park\r\nN:Park;Zoe;;;\r\n")));
        card.close();
        f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee")));
        // The trusted digest is taken before renewal, so after renewal it no longer matches what
        // the server presents.
        if (renewed) {
            QVERIFY(f.server.renewCertificate());
            QVERIFY(CertificateTrust::digest(f.server.certificate()) != first);
        }
        // An empty digest stands for nothing trusted.
        const QByteArray trusted = trust ? first : QByteArray();
        const QByteArray now = CertificateTrust::digest(f.server.certificate());

        const CertificateCheck check = CertificateProbe::check(f.server.root(), trusted);
        QCOMPARE(int(check.outcome), outcome);
        // The probe reports the presented certificate's digest only when it refuses the
        // certificate. When it trusts it, sha256 stays empty.
        QCOMPARE(check.sha256, outcome == CertificateCheck::Untrusted ? now : QByteArray());

        const QString account = f.server.root().toString();
        // The job carries the account's URL and user, its password and the digest it trusts, the
        // same three things the certificate check was given.
        const SyncJob job{{account, QString::fromLatin1(RadicaleServer::kUser)},
                          QString::fromLatin1(RadicaleServer::kPassword),
                          trusted};
        const SyncReport report = SyncAll::run(f.db, {job}, {}, true);
        QCOMPARE(report.lines.size(), 1);
        // Checked with startsWith, because the line may go on after the expected text.
        QVERIFY2(report.lines[0].startsWith(account + QStringLiteral(": ") + said),
                 qPrintable(report.lines[0]));
        const bool synced = outcome == CertificateCheck::Trusted;
        QCOMPARE(report.ok, synced);
        // Refused: nothing changed on either side.
        QCOMPARE(f.contacts().size(), synced ? 2 : 1);
        QCOMPARE(serverFiles(f), synced ? 2 : 1);
        QCOMPARE(syncedRows(f), synced ? 2 : 0);
    }

    // The error a refused certificate raises carries what the account window
    // shows, and the fingerprint reads as openssl prints it.
    void refusalNamesTheCertificate() {
        // Without a trusted digest, the client's first request must throw CertificateError rather
        // than return.
        SyncFixture f(RadicaleServer::Tls);
        QVERIFY(f.server.running());
        DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                         QString::fromLatin1(RadicaleServer::kPassword));
        QByteArray refused;
        try {
            client.etags(f.server.book());
            QFAIL("an untrusted certificate was taken");
        } catch (const CertificateError& e) {
            QCOMPARE(e.host(), QStringLiteral("127.0.0.1"));
            refused = e.sha256();
        }
        // openssl prints the fingerprint as a label, then '=', then colon-separated hex. section
        // takes the part after the '=' so it can be compared with fingerprintText.
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("x509"), QStringLiteral("-in"), f.server.certificateFile(),
                       QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                       QStringLiteral("-sha256")});
        // waitForFinished waits at most 30 seconds by default, and the test fails if openssl takes
        // longer.
        QVERIFY(openssl.waitForFinished());
        const QString printed = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
        QCOMPARE(printed.section(u'=', 1), CertificateTrust::fingerprintText(refused));
    }

    // Plain http is allowed only to loopback names and addresses. A name that merely ends in
    // "localhost" is refused, so the host must match as a whole. https is allowed to any host.
    void plainHttpOnlyToThisMachine_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("localhost") << QStringLiteral("http://localhost:5232/") << true;
        QTest::newRow("127.0.0.1") << QStringLiteral("http://127.0.0.1:5232/") << true;
        QTest::newRow("::1") << QStringLiteral("http://[::1]:5232/") << true;
        QTest::newRow("another host") << QStringLiteral("http://dav.example.org/") << false;
        QTest::newRow("a LAN address") << QStringLiteral("http://192.168.1.20/") << false;
        QTest::newRow("a name ending in localhost")
            << QStringLiteral("http://evil-localhost.example.org/") << false;
        QTest::newRow("https elsewhere") << QStringLiteral("https://dav.example.org/") << true;
    }
    void plainHttpOnlyToThisMachine() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(DavClient::isAllowed(QUrl(url)), allowed);
        // Allowed URLs are not sent to, since nothing listens at them.
        if (allowed) return;
        DavClient client(QStringLiteral("ann"), QStringLiteral("secret"));
        try {
            // The refusal has to come as a DavError whose message says "not safe" and names the
            // host.
            client.send("PROPFIND", QUrl(url));
            QFAIL("sent over plain http");
        } catch (const DavError& e) {
            QVERIFY2(e.message().contains(u"not safe"), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QUrl(url).host()), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(SyncTlsTest)
#include "SyncTlsTest.moc"
