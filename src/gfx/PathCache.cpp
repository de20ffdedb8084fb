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

std::size_t PathCache::byteCount() const {
    Data* data = m_data.load(std::memory_order_acquire);
    if (!data) return 0;
    std::lock_guard lock(data->mutex);
    const auto pathBytes = [](const QPainterPath& path) {
        return static_cast<std::size_t>(path.elementCount()) * sizeof(QPainterPath::Element);
    };
    std::size_t bytes = sizeof(Data) + static_cast<std::size_t>(data->source.countPoints()) * sizeof(Point) +
                        static_cast<std::size_t>(data->source.countVerbs());
    if (data->plain) bytes += pathBytes(*data->plain);
    for (const Data::Entry& entry : data->entries) {
        bytes += sizeof(Data::Entry) + pathBytes(entry.path);
        for (const Data::Sprite& sprite : entry.sprites)
            bytes += sizeof(Data::Sprite) + static_cast<std::size_t>(sprite.pixels.sizeInBytes());
    }
    return bytes;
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
