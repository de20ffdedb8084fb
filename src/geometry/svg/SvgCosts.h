#pragma once
// What would make Qt's SVG reader take seconds or minutes over a document,
// counted in one walk over the parsed tree before the reader sees it: the
// stops of a gradient (each one is sorted in), `<use>` elements that draw one
// another (the drawing grows as the square of the chain), style rules
// matched against every element, and the segments of one path or polyline
// (each crossing stroke costs every row it meets).
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace geometry::svg {

struct SvgCostLimits {
    // Far above what a drawing program writes, far below what takes a second.
    static constexpr std::size_t kMaxGradientStops = 10'000;
    static constexpr std::size_t kMaxUseDepth = 1'000;
    static constexpr std::uint64_t kMaxDrawnElements = 5'000'000;
    static constexpr std::uint64_t kMaxStyleMatches = 10'000'000;
    static constexpr std::size_t kMaxPathSegments = 50'000;
};

// None when the document draws in reasonable time; otherwise what it holds
// that would not ("a gradient of 200,000 stops (at most 10,000)").
std::optional<std::string> TooSlowToDraw(const pugi::xml_node& root);

// Segments of SVG path data, counted as its commands take their numbers.
std::size_t CountPathSegments(std::string_view d);

} // namespace geometry::svg
