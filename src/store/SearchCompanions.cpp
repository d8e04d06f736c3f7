/*
 * Holds one process-wide list of search companions, keyed by field name compared without case,
 * under a mutex. An atomic generation counter grows on every add, so caches can compare it and
 * know when to call all() again.
 */
#include "SearchCompanions.h"

#include <atomic>
#include <mutex>

namespace adrelo {

namespace {
std::mutex g_lock;
std::vector<SearchCompanion> g_companions;
std::atomic<unsigned> g_generation{0};
} // namespace

void SearchCompanions::add(const SearchCompanion& companion) {
    const std::lock_guard<std::mutex> guard(g_lock);
    for (SearchCompanion& c : g_companions)
        if (c.field.compare(companion.field, Qt::CaseInsensitive) == 0) {
            c = companion;
            ++g_generation;
            return;
        }
    g_companions.push_back(companion);
    ++g_generation;
}

std::vector<SearchCompanion> SearchCompanions::all() {
    const std::lock_guard<std::mutex> guard(g_lock);
    // Returns a copy made under the lock, so callers iterate without holding it.
    return g_companions;
}

unsigned SearchCompanions::generation() {
    return g_generation.load();
}

} // namespace adrelo
