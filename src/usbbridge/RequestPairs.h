#pragma once
// Lookups in a request's ordered pairs and the decimal parsing of their values.
#include "usbbridge/protocol/Frame.h"

#include <optional>
#include <string>
#include <string_view>

namespace usbbridge {

using protocol::Pairs;

// The first pair whose key equals the key exactly; nullptr when there is none.
const std::string* FindPair(const Pairs& pairs, std::string_view key);

// Leading white space skipped, optional sign, then digits; text after them is
// ignored. No digit, or a value outside the signed 32-bit range: nullopt.
std::optional<int> ParseLeadingInt32(std::string_view text);

} // namespace usbbridge
