#include "cloud/hub/ColorBlock.h"

#include "cloud/vault/RecordReader.h"

#include <QDebug>

#include <charconv>

namespace cloud {
namespace {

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

std::optional<ThreadColor> ThreadColor::FromJson(const nlohmann::json& value) {
    return records::ReadRecord<ThreadColor>(value, [](records::Reader& read, ThreadColor& r) {
        read("id", r.Id);
        read("threadColor", r.threadColor);
        read("threadFraction", r.ThreadFraction);
    });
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

std::optional<ColorBlock> ColorBlock::FromJson(const nlohmann::json& value) {
    return records::ReadRecord<ColorBlock>(value, [](records::Reader& read, ColorBlock& r) {
        read("index", r.Index);
        read("id", r.Id);
        read("baseBlock", r.BaseBlock);
        read("cuttingNeedleNumber", r.CuttingNeedleNumber);
        read("feltingColor", r.FeltingColor);
        read("feltingNeedleNumber", r.FeltingNeedleNumber);
        read("hoopAttachmentNumber", r.HoopAttachmentNumber);
        read("numStitches", r.NumStitches);
        read("stopAfter", r.StopAfter);
        read("threadColors", r.ThreadColors);
        read("threadManufacturer", r.ThreadManufacturer);
        read("threadName", r.ThreadName);
        read("threadNickname", r.ThreadNickname);
        read("threadNumber", r.ThreadNumber);
        nlohmann::json type;
        read("type", type);
        if (!type.is_null())
            r.Type = readType(type);
    });
}

} // namespace cloud
