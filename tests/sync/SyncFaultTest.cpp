// A server that fails one request of a sync (500, 403, 412, 507, or no
// answer at all) through a proxy of the test's own in front of a real
// Radicale, or a sync cancelled while a request waits for its answer: the
// book stays whole, and the next sync finishes the work without duplicates
// and without losing a change.
#include "FaultProxy.h"
#include "SyncTestSupport.h"

#include "sync/DavError.h"

#include <QSet>
#include <QTest>
#include <QTimer>
#include <atomic>

using namespace adrelo;
using namespace adrelo::test;

namespace {

QByteArray serverCard(int i) {
    return vcard(QStringLiteral("s-%1").arg(i),
                 QStringLiteral("FN:Server %1\r\nN:;Server %1;;;\r\nTEL;TYPE=CELL:0000\r\n"
                                "X-OTHER-APP:%1\r\n")
                     .arg(i));
}

// Each first name once, in the book and on the server.
void expectEachOnce(SyncFixture& f, const QStringList& names) {
    const QStringList here = firstNames(f.contacts());
    QCOMPARE(here, names);
    QStringList there;
    for (const QByteArray& card : f.serverCards()) {
        const qsizetype at = card.indexOf("\nN:");
        const QList<QByteArray> parts =
            card.mid(at + 3, card.indexOf('\r', at) - at - 3).split(';');
        there << QString::fromUtf8(parts.value(1));
    }
    there.sort();
    QCOMPARE(there, names);
}

} // namespace

class SyncFaultTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!RadicaleServer::available()) QSKIP("Radicale is not installed");
    }

    void oneRequestFails_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("status");
        // REPORT 0 lists the changes, REPORT 1 fetches them; PUT and DELETE send ours.
        const QList<std::pair<QByteArray, int>> places{
            {"REPORT", 0}, {"REPORT", 1}, {"PUT", 0}, {"PUT", 2}, {"DELETE", 0}};
        for (const auto& [verb, skip] : places)
            for (int status : {500, 403, 412, 507, 0})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 #%2 %3")
                        .arg(QString::fromLatin1(verb))
                        .arg(skip + 1)
                        .arg(status ? QString::number(status) : QStringLiteral("no answer"))))
                    << verb << skip << status;
        // -1: no answer, and Cancel pressed while the request waits for it.
        for (const auto& [verb, skip] : {std::pair<QByteArray, int>{"REPORT", 1}, {"PUT", 0}})
            QTest::newRow(qPrintable(QStringLiteral("%1 #%2 cancelled while waiting")
                                         .arg(QString::fromLatin1(verb))
                                         .arg(skip + 1)))
                << verb << skip << -1;
    }
    void oneRequestFails() {
        QFETCH(QByteArray, verb);
        QFETCH(int, skip);
        QFETCH(int, status);
        SyncFixture f;
        for (int i = 0; i < 20; ++i)
            f.putCard(QStringLiteral("s-%1").arg(i), serverCard(i));
        for (int i = 0; i < 6; ++i)
            f.add(person(QStringLiteral("Local %1").arg(i), QStringLiteral("Here"),
                         QStringLiteral("0000")));
        f.sync();

        // Changes on both sides since.
        f.change(f.idOf(QStringLiteral("Local 0")), Field::PersonalMobilePhone,
                 QStringLiteral("0711 0"));
        f.change(f.idOf(QStringLiteral("Server 1")), Field::PersonalMobilePhone,
                 QStringLiteral("0711 1"));
        f.remove(f.idOf(QStringLiteral("Local 5")));
        for (int i = 6; i < 9; ++i)
            f.add(person(QStringLiteral("Local %1").arg(i), QStringLiteral("Here")));
        f.editServerCard(QStringLiteral("s-2"), "TEL;TYPE=CELL:0000", "TEL;TYPE=CELL:0722 2");
        f.other.remove(f.cardUrl(QStringLiteral("s-3")), {});
        for (int i = 20; i < 22; ++i)
            f.putCard(QStringLiteral("s-%1").arg(i), serverCard(i));

        const bool cancelled = status < 0;
        FaultProxy proxy(quint16(f.server.root().port()));
        proxy.failOnce(verb, skip, cancelled ? 0 : status);
        {
            DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                             QString::fromLatin1(RadicaleServer::kPassword));
            // Cancelled, the request must not wait for its timeout.
            client.setTimeout(cancelled ? 120000 : 1000);
            std::atomic<bool> cancel = false;
            client.setCancelFlag(&cancel);
            QTimer press;
            QObject::connect(&press, &QTimer::timeout, [&] { cancel = proxy.struck(); });
            if (cancelled) press.start(10);
            const QUrl book = proxy.root().resolved(QUrl(f.server.book().path()));
            SyncEngine engine(f.db, client, book, f.server.book().toString());
            bool stopped = false;
            try {
                engine.run();
            } catch (const SyncCancelled&) {
                stopped = true;
            } catch (const DavError&) {
                // Said to the user; what was done before is kept.
            }
            QCOMPARE(stopped, cancelled);
        }
        QVERIFY(proxy.struck());
        // Whole in between: no contact twice.
        const QStringList between = firstNames(f.contacts());
        QCOMPARE(QSet<QString>(between.begin(), between.end()).size(), between.size());

        f.sync();
        QStringList names;
        for (int i = 0; i < 22; ++i)
            if (i != 3) names << QStringLiteral("Server %1").arg(i);
        // A delete refused with 412 means the card changed there: it comes back.
        const bool deleteRefused = verb == "DELETE" && status == 412;
        for (int i = 0; i < 9; ++i)
            if (i != 5 || deleteRefused) names << QStringLiteral("Local %1").arg(i);
        names.sort();
        expectEachOnce(f, names);
        const auto mobile = [&](const QString& name) {
            return f.contacts().value(f.idOf(name))[Field::PersonalMobilePhone];
        };
        QCOMPARE(mobile(QStringLiteral("Local 0")), QStringLiteral("0711 0"));
        QCOMPARE(mobile(QStringLiteral("Server 1")), QStringLiteral("0711 1"));
        QCOMPARE(mobile(QStringLiteral("Server 2")), QStringLiteral("0722 2"));
        QByteArray all;
        for (const QByteArray& c : f.serverCards())
            all += c;
        QVERIFY(all.contains("0711 0") && all.contains("0711 1") && all.contains("0722 2"));
        QCOMPARE(all.count("X-OTHER-APP:"), 21);
        const SyncResult again = f.sync();
        QCOMPARE(again.received + again.sent + again.removedHere + again.removedThere, 0);
    }
};

QTEST_GUILESS_MAIN(SyncFaultTest)
#include "SyncFaultTest.moc"
