#pragma once
// A colour block of an embroidery design as the cloud's machine status reports it.
#include "cloud/hub/ThreadColor.h"

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

enum class ColorBlockType { cutting = 0, thread = 1, felting = 2, basting = 3, ribbon = 4 };

struct ColorBlock {
    qint64 Index = 0;
    std::string Id;
    bool BaseBlock = false;
    std::optional<std::string> CuttingNeedleNumber;
    // Values whose shape the service does not fix stay JSON.
    nlohmann::json FeltingColor;
    nlohmann::json FeltingNeedleNumber;
    nlohmann::json HoopAttachmentNumber;
    std::optional<qint64> NumStitches;
    bool StopAfter = false;
    std::vector<ThreadColor> ThreadColors;
    std::string ThreadManufacturer;
    std::string ThreadName;
    std::string ThreadNickname;
    std::string ThreadNumber;
    ColorBlockType Type = ColorBlockType::cutting;

    // Text before the first ":".
    std::string DesignNumber() const;
    // Text between the first and second ":" (or after the only one); empty without ":".
    std::string BlockNumber() const;
    // 1 when absent; a value that is not decimal digits also counts as absent.
    std::int64_t GetCuttingNeedleNumber() const;

    // Thread colours and the JSON-valued fields are not compared.
    bool Equals(const ColorBlock* other) const;
    friend bool operator==(const ColorBlock& a, const ColorBlock& b) { return a.Equals(&b); }

    // Names in any case; missing or null members keep their defaults, an unknown
    // type reads as cutting. None when a member is of the wrong kind or a number
    // is out of range.
    static std::optional<ColorBlock> FromJson(const nlohmann::json& value);
};


} // namespace cloud
