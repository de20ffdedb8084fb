#pragma once
// One thread colour of a colour block and its share of the block.
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace cloud {

struct ThreadColor {
    qint64 Id = 0;
    std::string threadColor;
    qint64 ThreadFraction = 0;

    // None when a member is of the wrong kind or out of range.
    static std::optional<ThreadColor> FromJson(const nlohmann::json& value);
};

} // namespace cloud
