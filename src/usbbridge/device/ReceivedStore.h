#pragma once
// Bytes read from the device, filed under the send number current when they
// arrived, so a reply is handed to the "recv" that follows its command.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace pavonis_usb {

class ReceivedStore {
public:
    void Append(std::int32_t sendNumber, const std::uint8_t* bytes, std::size_t size);
    // Appends everything filed under the number to `out` and empties that list;
    // gives how many bytes were added.
    std::size_t TakeInto(std::int32_t sendNumber, std::vector<std::uint8_t>& out);

private:
    std::mutex m_mutex;
    std::map<std::int32_t, std::vector<std::uint8_t>> m_bytes;
};

} // namespace pavonis_usb
