#pragma once
// The one thing the application and the bridge share: the frame that carries a
// message over their socket pair. Header-only on purpose, so both programs
// compile the same source without linking a common library.
//
// Frame layout (all integers unsigned 32-bit little-endian):
//   payload length | request id | pair count | { key length | key | value length | value } ...
// The length counts the bytes after itself. Pairs keep their order, and a key
// may repeat (lookups take the first match).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace usbbridge::protocol {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Message {
    std::uint32_t requestId = 0;
    Pairs pairs;
};

// Large enough for a firmware image in base64, small enough that a corrupted
// length cannot make either side allocate without bound.
inline constexpr std::size_t kMaxPayloadBytes = 64u * 1024u * 1024u;

// The bridge's first frame announces its service; it plays the role of the
// platform's background activation. Replies never use this id.
inline constexpr std::uint32_t kAnnounceRequestId = 0;
inline constexpr const char* kAnnounceKey = "service";
inline constexpr const char* kServiceName = "CommunicationService";

// Descriptor number of the bridge's end of the socket pair, passed in the
// environment because the bridge reads no arguments.
inline constexpr const char* kSocketEnvironmentVariable = "PAVONIS_USB_APPBRIDGE_FD";

namespace detail {

inline void appendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

inline std::uint32_t readU32(const char* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(p[i]);
    return value;
}

} // namespace detail

// Size of the payload EncodeFrame would write, to refuse an oversized message
// before building it.
inline std::size_t PayloadSize(const Message& message) {
    std::size_t size = 8;
    for (const auto& [key, value] : message.pairs)
        size += 8 + key.size() + value.size();
    return size;
}

// The whole frame, length prefix included. The caller checks PayloadSize first.
inline std::string EncodeFrame(const Message& message) {
    std::string out;
    out.reserve(4 + PayloadSize(message));
    detail::appendU32(out, static_cast<std::uint32_t>(PayloadSize(message)));
    detail::appendU32(out, message.requestId);
    detail::appendU32(out, static_cast<std::uint32_t>(message.pairs.size()));
    for (const auto& [key, value] : message.pairs) {
        detail::appendU32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        detail::appendU32(out, static_cast<std::uint32_t>(value.size()));
        out += value;
    }
    return out;
}

// Parses one payload (without its length prefix); false when it is malformed.
inline bool DecodePayload(const char* data, std::size_t size, Message& message) {
    if (size < 8)
        return false;
    message.requestId = detail::readU32(data);
    const std::uint32_t count = detail::readU32(data + 4);
    std::size_t pos = 8;
    // Every pair needs at least 8 bytes, which bounds the count before reserving.
    if (count > (size - pos) / 8)
        return false;
    message.pairs.clear();
    message.pairs.reserve(count);
    auto readText = [&](std::string& text) {
        if (size - pos < 4)
            return false;
        const std::uint32_t length = detail::readU32(data + pos);
        pos += 4;
        if (length > size - pos)
            return false;
        text.assign(data + pos, length);
        pos += length;
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        if (!readText(key) || !readText(value))
            return false;
        message.pairs.emplace_back(std::move(key), std::move(value));
    }
    return pos == size;
}

// Collects bytes from the stream and hands out whole messages.
class FrameReader {
public:
    enum class Status { NeedMore, Message, Malformed };

    void Append(const char* data, std::size_t size) {
        if (m_start > 0 && m_start >= m_buffer.size() / 2) {
            m_buffer.erase(0, m_start);
            m_start = 0;
        }
        m_buffer.append(data, size);
    }

    Status Next(Message& message) {
        const std::size_t available = m_buffer.size() - m_start;
        if (available < 4)
            return Status::NeedMore;
        const std::uint32_t length = detail::readU32(m_buffer.data() + m_start);
        if (length > kMaxPayloadBytes)
            return Status::Malformed;
        if (available - 4 < length)
            return Status::NeedMore;
        const bool ok = DecodePayload(m_buffer.data() + m_start + 4, length, message);
        m_start += 4 + length;
        if (m_start == m_buffer.size())
            Reset();
        return ok ? Status::Message : Status::Malformed;
    }

private:
    // A large frame's buffer is not kept once it has been read.
    void Reset() {
        m_start = 0;
        m_buffer.clear();
        if (m_buffer.capacity() > kKeptCapacity)
            m_buffer.shrink_to_fit();
    }

    static constexpr std::size_t kKeptCapacity = 1024 * 1024;
    std::string m_buffer;
    std::size_t m_start = 0;
};

} // namespace usbbridge::protocol
