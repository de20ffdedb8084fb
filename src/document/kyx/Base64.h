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

} // namespace document::Base64
