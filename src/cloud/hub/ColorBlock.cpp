#include "cloud/hub/ColorBlock.h"

#include <QDebug>

#include <charconv>

namespace cloud {
namespace {

template <class T>
void readIfPresent(const nlohmann::json& j, const char* name, T& target) {
    const auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(target);
}

ColorBlockType readType(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && n <= 4) return static_cast<ColorBlockType>(n);
    } else if (value.is_string()) {
        static const char* const names[] = {"cutting", "thread", "felting", "basting", "ribbon"};
        for (int i = 0; i < 5; ++i)
            if (value.get<std::string>() == names[i]) return static_cast<ColorBlockType>(i);
    }
    qWarning() << "colour block: unknown type" << value.dump().c_str();
    return ColorBlockType::cutting;
}

} // namespace

void from_json(const nlohmann::json& j, ThreadColor& color) {
    readIfPresent(j, "id", color.Id);
    readIfPresent(j, "threadColor", color.threadColor);
    readIfPresent(j, "threadFraction", color.ThreadFraction);
}

std::string ColorBlock::DesignNumber() const {
    return Id.substr(0, Id.find(':'));
}

std::string ColorBlock::BlockNumber() const {
    const auto first = Id.find(':');
    if (first == std::string::npos) return {};
    const auto second = Id.find(':', first + 1);
    return Id.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::int64_t ColorBlock::GetCuttingNeedleNumber() const {
    if (!CuttingNeedleNumber) return 1;
    const std::string& text = *CuttingNeedleNumber;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size()) {
        qWarning() << "colour block" << Id.c_str() << ": needle number is not a number:" << text.c_str();
        return 1;
    }
    return value;
}

bool ColorBlock::Equals(const ColorBlock* other) const {
    if (!other) return false;
    return Index == other->Index && Id == other->Id && BaseBlock == other->BaseBlock &&
           CuttingNeedleNumber == other->CuttingNeedleNumber && NumStitches == other->NumStitches &&
           StopAfter == other->StopAfter && ThreadManufacturer == other->ThreadManufacturer &&
           ThreadName == other->ThreadName && ThreadNickname == other->ThreadNickname &&
           ThreadNumber == other->ThreadNumber && Type == other->Type;
}

void from_json(const nlohmann::json& j, ColorBlock& block) {
    readIfPresent(j, "index", block.Index);
    readIfPresent(j, "id", block.Id);
    readIfPresent(j, "baseBlock", block.BaseBlock);
    if (const auto it = j.find("cuttingNeedleNumber"); it != j.end() && !it->is_null())
        block.CuttingNeedleNumber = it->is_string() ? it->get<std::string>() : it->dump();
    if (const auto it = j.find("feltingColor"); it != j.end()) block.FeltingColor = *it;
    if (const auto it = j.find("feltingNeedleNumber"); it != j.end()) block.FeltingNeedleNumber = *it;
    if (const auto it = j.find("hoopAttachmentNumber"); it != j.end()) block.HoopAttachmentNumber = *it;
    if (const auto it = j.find("numStitches"); it != j.end() && !it->is_null())
        block.NumStitches = it->get<std::int64_t>();
    readIfPresent(j, "stopAfter", block.StopAfter);
    readIfPresent(j, "threadColors", block.ThreadColors);
    readIfPresent(j, "threadManufacturer", block.ThreadManufacturer);
    readIfPresent(j, "threadName", block.ThreadName);
    readIfPresent(j, "threadNickname", block.ThreadNickname);
    readIfPresent(j, "threadNumber", block.ThreadNumber);
    if (const auto it = j.find("type"); it != j.end() && !it->is_null()) block.Type = readType(*it);
}

} // namespace cloud
