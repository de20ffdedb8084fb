#include "gfx/PathCache.h"

#include "gfx/canvas/PathCacheData.h"

namespace gfx {

PathCache::PathCache() = default;
PathCache::~PathCache() { delete m_data.load(std::memory_order_acquire); }
PathCache::PathCache(const PathCache&) : PathCache() {}
PathCache& PathCache::operator=(const PathCache& other) {
    if (this != &other) clear();
    return *this;
}

void PathCache::clear() {
    Data* data = m_data.load(std::memory_order_acquire);
    if (!data) return;
    std::lock_guard lock(data->mutex);
    data->source.reset();
    data->plain.reset();
    data->entries.clear();
}

int PathCache::entryCount() const {
    Data* data = m_data.load(std::memory_order_acquire);
    if (!data) return 0;
    std::lock_guard lock(data->mutex);
    return static_cast<int>(data->entries.size());
}

PathCache::Data& PathCache::data() {
    if (Data* data = m_data.load(std::memory_order_acquire)) return *data;
    // Threads drawing one element may get here together: one data stays.
    auto made = std::make_unique<Data>();
    Data* expected = nullptr;
    if (m_data.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *expected;
}

} // namespace gfx
