// When the window syncs by itself after a change: a change made while a sync
// runs must still be sent, as that sync may have read the book before it.

#include "sync/SyncSchedule.h"

#include <QSignalSpy>
#include <QTest>

using namespace adrelo;

class SyncScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void changesAreSentOnce_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("due");
        // c: a change here, s: a sync starts, f: it finishes
        QTest::newRow("change, then nothing") << "c" << 1;
        QTest::newRow("change taken by a sync") << "csf" << 0;
        QTest::newRow("change while the sync runs") << "scf" << 1;
        QTest::newRow("several while it runs") << "sccf" << 1;
        QTest::newRow("one before, one while") << "cscf" << 1;
        QTest::newRow("sync without a change") << "sf" << 0;
    }
    void changesAreSentOnce() {
        QFETCH(QString, events);
        QFETCH(int, due);
        SyncSchedule schedule;
        schedule.setEveryMinutes(0);
        schedule.setChangeDelay(20);
        QSignalSpy spy(&schedule, &SyncSchedule::due);
        for (const QChar e : events) {
            if (e == u'c') schedule.changed();
            if (e == u's') schedule.started();
            if (e == u'f') schedule.finished();
        }
        if (due > 0) QVERIFY(spy.wait(5000));
        // Long enough for a wrongly started timer to fire.
        QTest::qWait(200);
        QCOMPARE(spy.count(), due);
    }
};

QTEST_GUILESS_MAIN(SyncScheduleTest)
#include "SyncScheduleTest.moc"
