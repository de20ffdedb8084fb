#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the data the kyx file embeds.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace document::Base64 {

// With "=" padding and no line breaks.
std::string Encode(std::span<const std::uint8_t> bytes);
// White space (space, tab, CR, LF) is skipped; anything else outside the
// alphabet, misplaced padding or a length that is not a multiple of four gives none.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

struct DecodedPrefix {
    std::vector<std::uint8_t> bytes;
    bool whole = false; // the text ended within the limit
};
// The first whole quanta of the text up to at least maxBytes of output, with
// the checks of Decode on the part read; the rest of the text is not looked at.
std::optional<DecodedPrefix> DecodePrefix(std::string_view text, std::size_t maxBytes);

// The text decoded as far as it is read, with the checks of Decode on the
// part read: a reader of a file's start reads it once, as far as it goes.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}
    // Up to `size` next bytes into `out`; fewer only at the end of the text
    // or where it is malformed.
    std::size_t Read(std::uint8_t* out, std::size_t size);
    // Whether the part read breaks the rules (at the end: a quantum cut short).
    bool Malformed() const { return m_malformed; }

private:
    // The next quantum's one to three bytes into m_held; false at the end or a fault.
    bool NextQuantum();

    std::string_view m_text;
    std::size_t m_position = 0;
    std::uint8_t m_held[3] = {};
    int m_heldCount = 0;
    int m_heldTaken = 0;
    bool m_padded = false;
    bool m_malformed = false;
};

} // namespace document::Base64
