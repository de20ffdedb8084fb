#pragma once
// What would make Qt's SVG reader take seconds or minutes over a document, or
// hold gigabytes, counted over the whole picture in one walk over the parsed
// tree before the reader sees it: the stops of its gradients (each one is
// sorted in), `<use>` elements that draw one another (the drawing grows as
// the square of the chain), its elements, style rules matched against every
// element, the segments of its paths and polylines (each crossing stroke
// costs every row it meets) and the dashes of dashed strokes. An `<image>`
// whose data is an SVG picture is read by Qt as a picture of its own: it is
// decoded and counted as part of the picture.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace geometry::svg {

struct SvgCostLimits {
    // Far above what a drawing program writes, far below what takes a second.
    static constexpr std::uint64_t kMaxGradientStops = 10'000;
    static constexpr std::uint64_t kMaxUseDepth = 1'000;
    // A million empty elements already hold about 400 MB in Qt's reader.
    static constexpr std::uint64_t kMaxElements = 1'000'000;
    static constexpr std::uint64_t kMaxStyleMatches = 10'000'000;
    static constexpr std::uint64_t kMaxPathSegments = 50'000;
    // Qt draws about 200,000 dashes and gaps a second.
    static constexpr std::uint64_t kMaxDashes = 1'000'000;
    // Pictures inside `<image>` elements inside one another.
    static constexpr std::uint64_t kMaxNestedPictures = 4;
    // Their decoded bytes together, as an SVG file's own limit.
    static constexpr std::uint64_t kMaxNestedPictureBytes = std::uint64_t(64) << 20;

    std::uint64_t gradientStops = kMaxGradientStops;
    std::uint64_t useDepth = kMaxUseDepth;
    std::uint64_t elements = kMaxElements;
    std::uint64_t styleMatches = kMaxStyleMatches;
    std::uint64_t pathSegments = kMaxPathSegments;
    std::uint64_t dashes = kMaxDashes;
    std::uint64_t nestedPictures = kMaxNestedPictures;
    std::uint64_t nestedPictureBytes = kMaxNestedPictureBytes;
};

// None when the document draws in reasonable time; otherwise what it holds
// that would not ("a gradient of 200,000 stops (at most 10,000)").
std::optional<std::string> TooSlowToDraw(const pugi::xml_node& root, const SvgCostLimits& limits = {});

// Segments of SVG path data, counted as its commands take their numbers (a
// move draws none; the pairs after it are lines).
std::size_t CountPathSegments(std::string_view d);

} // namespace geometry::svg
