#pragma once

#include <QObject>

class QTimer;

namespace adrelo {

// When the window syncs by itself: every N minutes, and shortly after a
// change here, so a burst of edits goes in one sync.
class SyncSchedule : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultMinutes = 15;
    static constexpr int kChangeDelayMs = 10000;

    explicit SyncSchedule(QObject* parent = nullptr);

    // 0: only on demand.
    void setEveryMinutes(int minutes);
    int everyMinutes() const { return m_minutes; }
    void setChangeDelay(int ms);

    // A change here: due once no other change came for the delay; one made
    // while a sync runs is kept for after it, as that sync may not have seen it.
    void changed();
    // A sync starts, however started: it takes every change made so far.
    void started();
    // It ended: the next periodic one counts from now.
    void finished();

signals:
    void due();

private:
    QTimer* m_every;
    QTimer* m_afterChange;
    int m_minutes = kDefaultMinutes;
    bool m_running = false;
    bool m_changedWhileRunning = false;
};

} // namespace adrelo
