#include "usbbridge/device/ReceivedStore.h"

namespace usbbridge {

void ReceivedStore::Append(std::int32_t sendNumber, const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(m_mutex);
    DropAllBut(sendNumber);
    auto& list = m_bytes[sendNumber];
    list.insert(list.end(), bytes, bytes + size);
}

std::size_t ReceivedStore::TakeInto(std::int32_t sendNumber, std::vector<std::uint8_t>& out) {
    std::lock_guard lock(m_mutex);
    DropAllBut(sendNumber);
    const auto it = m_bytes.find(sendNumber);
    if (it == m_bytes.end())
        return 0;
    const std::size_t added = it->second.size();
    out.insert(out.end(), it->second.begin(), it->second.end());
    m_bytes.erase(it);
    return added;
}

std::size_t ReceivedStore::ListCount() {
    std::lock_guard lock(m_mutex);
    return m_bytes.size();
}

// Send numbers only grow (wrapping after 2^31), and nothing reads an earlier
// one again, so any other number is stale.
void ReceivedStore::DropAllBut(std::int32_t sendNumber) {
    for (auto it = m_bytes.begin(); it != m_bytes.end();)
        it = it->first == sendNumber ? std::next(it) : m_bytes.erase(it);
}

} // namespace usbbridge
