#pragma once
// One thread colour of a colour block and its share of the block.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace cloud {

struct ThreadColor {
    std::int64_t Id = 0;
    std::string threadColor;
    std::int64_t ThreadFraction = 0;
};

void from_json(const nlohmann::json& j, ThreadColor& color);

} // namespace cloud
