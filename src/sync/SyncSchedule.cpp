/*
 * Emits due() on a repeating interval, and once a short delay after a change. started() and
 * finished() bracket a sync: changes made during it are remembered and lead to one delayed sync
 * after it ends.
 */
#include "SyncSchedule.h"

#include <QTimer>

namespace adrelo {

SyncSchedule::SyncSchedule(QObject* parent)
    : QObject(parent), m_every(new QTimer(this)), m_afterChange(new QTimer(this)) {
    m_afterChange->setSingleShot(true);
    m_afterChange->setInterval(kChangeDelayMs);
    connect(m_every, &QTimer::timeout, this, &SyncSchedule::due);
    connect(m_afterChange, &QTimer::timeout, this, &SyncSchedule::due);
    setEveryMinutes(kDefaultMinutes);
}

void SyncSchedule::setEveryMinutes(int minutes) {
    // A negative value becomes 0, which stops the periodic timer.
    m_minutes = qMax(0, minutes);
    if (m_minutes == 0) {
        m_every->stop();
        return;
    }
    m_every->start(m_minutes * 60 * 1000);
}

void SyncSchedule::setChangeDelay(int ms) {
    m_afterChange->setInterval(ms);
}

void SyncSchedule::changed() {
    // During a sync the change is only noted; finished() starts the delay then.
    if (m_running)
        m_changedWhileRunning = true;
    else
        m_afterChange->start();
}

void SyncSchedule::started() {
    m_running = true;
    m_changedWhileRunning = false;
    m_afterChange->stop();
}

void SyncSchedule::finished() {
    m_running = false;
    // Restarting means the next periodic sync comes a full interval after this one ended.
    if (m_minutes > 0) m_every->start();
    if (m_changedWhileRunning) m_afterChange->start();
    m_changedWhileRunning = false;
}

} // namespace adrelo
