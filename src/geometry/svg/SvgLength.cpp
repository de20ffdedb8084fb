#include "geometry/svg/SvgLength.h"

#include "geometry/svg/SvgText.h"

#include <array>
#include <utility>

namespace geometry::svg {

namespace {

constexpr std::array<std::pair<std::string_view, SvgUnitType>, 9> kUnits{{
    {"px", SvgUnitType::pixel},
    {"em", SvgUnitType::em},
    {"ex", SvgUnitType::ex},
    {"%", SvgUnitType::percentage},
    {"in", SvgUnitType::inch},
    {"cm", SvgUnitType::centimetre},
    {"mm", SvgUnitType::millimetre},
    {"pc", SvgUnitType::pica},
    {"pt", SvgUnitType::point},
}};

} // namespace

SvgLength SvgLength::Parse(std::optional<std::string_view> text) {
    if (!text) return {};
    std::string_view rest = Trim(*text);
    const std::optional<float> number = ReadNumber(rest);
    if (!number) return {};
    rest = Trim(rest);
    if (rest.empty()) return Make(*number, SvgUnitType::user);
    for (const auto& [suffix, unit] : kUnits)
        if (rest == suffix) return Make(*number, unit);
    return {};
}

std::vector<float> SvgLength::ParseNumberList(std::string_view text) {
    std::vector<float> numbers;
    for (;;) {
        SkipSeparators(text);
        if (text.empty()) break;
        const std::optional<float> number = ReadNumber(text);
        if (!number) break;
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace geometry::svg
