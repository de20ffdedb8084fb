#include "document/kyx/Base64.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>

// Encoding is Qt's; decoding stays here: Qt's strict decoder is about four
// times slower on a picture's data (bench/document BM_DecodePictureData), takes
// a text without its padding and refuses the white space a kyx may wrap with.
namespace document::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = makeDecodeTable();

bool isSkipped(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

} // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size()));
    return raw.toBase64().toStdString();
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::optional<DecodedPrefix> decoded = DecodePrefix(text, SIZE_MAX);
    if (!decoded) return std::nullopt;
    return std::move(decoded->bytes);
}

std::optional<DecodedPrefix> DecodePrefix(std::string_view text, std::size_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min(text.size() / 4 * 3, maxBytes));
    std::uint32_t quantum = 0;
    int count = 0;
    int padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (isSkipped(ch)) continue;
        if (ch == '=') {
            // Padding only in the last two places of the final quantum.
            if (count < 2) return std::nullopt;
            ++padding;
            quantum <<= 6;
            if (++count == 4) {
                bytes.push_back(static_cast<std::uint8_t>(quantum >> 16));
                if (padding == 1) bytes.push_back(static_cast<std::uint8_t>(quantum >> 8));
                count = 0;
            }
            continue;
        }
        const std::int8_t value = kDecode[static_cast<unsigned char>(ch)];
        if (value < 0 || padding > 0) return std::nullopt;
        quantum = (quantum << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(quantum >> 16));
            bytes.push_back(static_cast<std::uint8_t>(quantum >> 8));
            bytes.push_back(static_cast<std::uint8_t>(quantum));
            quantum = 0;
            count = 0;
            if (bytes.size() >= maxBytes && i + 1 < text.size()) return DecodedPrefix{std::move(bytes), false};
        }
    }
    if (count != 0) return std::nullopt;
    return DecodedPrefix{std::move(bytes), true};
}

bool Reader::NextQuantum() {
    std::uint32_t quantum = 0;
    int count = 0;
    int padding = 0;
    for (; m_position < m_text.size(); ++m_position) {
        const char ch = m_text[m_position];
        if (isSkipped(ch)) continue;
        std::int8_t value = 0;
        if (ch == '=') {
            // Padding only in the last two places of the final quantum.
            if (count < 2) break;
            ++padding;
        } else {
            value = kDecode[static_cast<unsigned char>(ch)];
            if (value < 0 || padding > 0 || m_padded) break;
        }
        quantum = (quantum << 6) | static_cast<std::uint32_t>(value);
        if (++count < 4) continue;
        ++m_position;
        m_held[0] = static_cast<std::uint8_t>(quantum >> 16);
        m_held[1] = static_cast<std::uint8_t>(quantum >> 8);
        m_held[2] = static_cast<std::uint8_t>(quantum);
        m_heldCount = 3 - padding;
        m_heldTaken = 0;
        m_padded = padding > 0;
        return true;
    }
    // A fault, or the end with a quantum begun.
    m_malformed = m_malformed || m_position < m_text.size() || count != 0;
    m_position = m_text.size();
    return false;
}

std::size_t Reader::Read(std::uint8_t* out, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        if (m_heldTaken == m_heldCount && !NextQuantum()) break;
        while (m_heldTaken < m_heldCount && written < size) out[written++] = m_held[m_heldTaken++];
    }
    return written;
}

} // namespace document::Base64
