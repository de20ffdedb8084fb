#pragma once
// Bytes read from the device, filed under the send number current when they
// arrived, so a reply is handed to the "recv" that follows its command.
// Only the current number is ever read, so bytes of earlier sends are
// dropped as soon as a newer number shows up: the store stays one list long.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace usbbridge {

class ReceivedStore {
public:
    void Append(std::int32_t sendNumber, const std::uint8_t* bytes, std::size_t size);
    // Appends everything filed under the number to `out` and empties that list;
    // gives how many bytes were added.
    std::size_t TakeInto(std::int32_t sendNumber, std::vector<std::uint8_t>& out);
    // Send numbers that still hold a list.
    std::size_t ListCount();

private:
    void DropAllBut(std::int32_t sendNumber);

    std::mutex m_mutex;
    std::map<std::int32_t, std::vector<std::uint8_t>> m_bytes;
};

} // namespace usbbridge
