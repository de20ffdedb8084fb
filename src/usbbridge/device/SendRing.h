#pragma once
// The queue of short-send bytes waiting for the send thread: a 16 MiB ring,
// primed with ";" so the first byte every opened device gets is a lone
// command terminator. Each send leaves a mark at its last byte, so a write is
// credited to the sends it actually finished, never to a later one.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace usbbridge {

class SendRing {
public:
    static constexpr std::size_t kCapacity = 16u * 1024u * 1024u;
    static constexpr std::int32_t kPrimingSendNumber = 0;

    SendRing();

    // Queues the bytes of one send; waits while the ring is full. An empty
    // send leaves no mark, so nothing ever confirms it.
    void Push(const std::uint8_t* bytes, std::size_t size, std::int32_t sendNumber);
    // Takes up to maxBytes queued bytes; empty when nothing is queued.
    std::vector<std::uint8_t> TakeChunk(std::size_t maxBytes);
    // Records that `written` more bytes reached the device; gives the numbers
    // of the sends whose last byte is now written, oldest first.
    std::vector<std::int32_t> Credit(std::size_t written);
    std::size_t Queued() const;
    // Every byte ever queued has been written.
    bool Drained() const;

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_writePosition = 1;
    std::size_t m_readPosition = 0;
    std::size_t m_queued = 1;
    std::uint64_t m_enqueuedTotal = 1;
    std::uint64_t m_writtenTotal = 0;
    std::deque<std::pair<std::uint64_t, std::int32_t>> m_marks;
    mutable std::mutex m_guard;
    std::condition_variable m_spaceFreed;
};

} // namespace usbbridge
