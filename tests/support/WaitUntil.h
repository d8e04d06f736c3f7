#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <chrono>

namespace adrelo::test {

// Lets pending events run, a few milliseconds at a time, until `condition`
// holds, and says whether it came to hold. The limit only keeps a broken run
// from hanging: a passing run never comes near it.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace adrelo::test
