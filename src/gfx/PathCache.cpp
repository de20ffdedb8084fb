#include "gfx/PathCache.h"

#include "gfx/canvas/PathCacheData.h"

namespace gfx {

PathCache::PathCache() : m_data(std::make_unique<Data>()) {}
PathCache::~PathCache() = default;
PathCache::PathCache(const PathCache&) : PathCache() {}
PathCache& PathCache::operator=(const PathCache& other) {
    if (this != &other) clear();
    return *this;
}

void PathCache::clear() {
    std::lock_guard lock(m_data->mutex);
    m_data->source.reset();
    m_data->plain.reset();
    m_data->entries.clear();
}

int PathCache::entryCount() const {
    std::lock_guard lock(m_data->mutex);
    return static_cast<int>(m_data->entries.size());
}

PathCache::Data& PathCache::data() { return *m_data; }

} // namespace gfx
