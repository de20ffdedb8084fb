#include "usbbridge/device/ReceivedStore.h"

namespace pavonis_usb {

void ReceivedStore::Append(std::int32_t sendNumber, const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(m_mutex);
    auto& list = m_bytes[sendNumber];
    list.insert(list.end(), bytes, bytes + size);
}

std::size_t ReceivedStore::TakeInto(std::int32_t sendNumber, std::vector<std::uint8_t>& out) {
    std::lock_guard lock(m_mutex);
    const auto it = m_bytes.find(sendNumber);
    if (it == m_bytes.end())
        return 0;
    const std::size_t added = it->second.size();
    out.insert(out.end(), it->second.begin(), it->second.end());
    it->second.clear();
    return added;
}

} // namespace pavonis_usb
