#include "usbbridge/device/SendRing.h"

#include <algorithm>
#include <cstring>

namespace usbbridge {

SendRing::SendRing() : m_buffer(kCapacity, 0) {
    m_buffer[0] = ';';
    m_marks.emplace_back(1, kPrimingSendNumber);
}

void SendRing::Push(const std::uint8_t* bytes, std::size_t size, std::int32_t sendNumber) {
    std::unique_lock lock(m_guard);
    while (size > 0) {
        m_spaceFreed.wait(lock, [this] { return m_queued < kCapacity; });
        const std::size_t room = std::min(kCapacity - m_queued, kCapacity - m_writePosition);
        const std::size_t n = std::min(room, size);
        std::memcpy(m_buffer.data() + m_writePosition, bytes, n);
        m_writePosition = (m_writePosition + n) % kCapacity;
        m_queued += n;
        m_enqueuedTotal += n;
        bytes += n;
        size -= n;
        // The mark goes in under the same lock as the last byte, so the send
        // thread cannot write that byte before the mark exists.
        if (size == 0)
            m_marks.emplace_back(m_enqueuedTotal, sendNumber);
    }
}

std::vector<std::uint8_t> SendRing::TakeChunk(std::size_t maxBytes) {
    std::vector<std::uint8_t> chunk;
    {
        std::lock_guard lock(m_guard);
        const std::size_t total = std::min(maxBytes, m_queued);
        chunk.reserve(total);
        while (chunk.size() < total) {
            const std::size_t n = std::min(total - chunk.size(), kCapacity - m_readPosition);
            chunk.insert(chunk.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_readPosition),
                         m_buffer.begin() + static_cast<std::ptrdiff_t>(m_readPosition + n));
            m_readPosition = (m_readPosition + n) % kCapacity;
            m_queued -= n;
        }
    }
    m_spaceFreed.notify_all();
    return chunk;
}

std::vector<std::int32_t> SendRing::Credit(std::size_t written) {
    std::vector<std::int32_t> finished;
    std::lock_guard lock(m_guard);
    m_writtenTotal += written;
    while (!m_marks.empty() && m_marks.front().first <= m_writtenTotal) {
        finished.push_back(m_marks.front().second);
        m_marks.pop_front();
    }
    return finished;
}

std::size_t SendRing::Queued() const {
    std::lock_guard lock(m_guard);
    return m_queued;
}

bool SendRing::Drained() const {
    std::lock_guard lock(m_guard);
    return m_writtenTotal == m_enqueuedTotal;
}

} // namespace usbbridge
