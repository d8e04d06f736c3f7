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

    // A change here: due once no other change came for the delay.
    void changed();
    // A sync ran, however started: the next periodic one counts from now.
    void synced();

signals:
    void due();

private:
    QTimer* m_every;
    QTimer* m_afterChange;
    int m_minutes = kDefaultMinutes;
};

} // namespace adrelo
