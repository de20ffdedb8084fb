#pragma once
// Standard base64 (RFC 4648 section 4). Decoding is lenient: "=" and every
// character outside the alphabet are skipped wherever they stand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace usbbridge {

std::string Base64Encode(const std::uint8_t* bytes, std::size_t length);
std::vector<std::uint8_t> Base64Decode(std::string_view text);

} // namespace usbbridge
