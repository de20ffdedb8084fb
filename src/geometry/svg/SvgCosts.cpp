#include "geometry/svg/SvgCosts.h"

#include "core/InvariantNumber.h"
#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgNode.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace geometry::svg {

namespace {

std::string grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string countedNoun(std::uint64_t number, const char* one, const char* many) {
    return grouped(number) + " " + (number == 1 ? one : many);
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::size_t afterNumber(std::string_view text, std::size_t at) {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && isDigit(text[at]);) ++at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            at = exponent;
            while (at < text.size() && isDigit(text[at])) ++at;
        }
    }
    return at;
}

// How many numbers a command takes for one segment; -1 for no command.
int numbersOf(char command) {
    switch (command) {
    case 'm':
    case 'l':
    case 't': return 2;
    case 'h':
    case 'v': return 1;
    case 'c': return 6;
    case 's':
    case 'q': return 4;
    case 'a': return 7;
    case 'z': return 0;
    default: return -1;
    }
}

struct PathMeasure {
    std::uint64_t segments = 0;
    // Along the points the commands name (control points included, an arc by
    // a bound of its own): at least the drawn length.
    double length = 0;
};

// Path data, or with `points` a polyline's points (a move, then lines),
// closed at the end for a polygon.
PathMeasure measurePath(std::string_view text, bool points, bool closed) {
    PathMeasure measure;
    char command = points ? 'm' : '\0';
    bool relative = false;
    bool moving = points;
    int wanted = numbersOf(command);
    int taken = 0;
    double numbers[7] = {};
    double x = 0, y = 0, startX = 0, startY = 0;
    const auto to = [&](double toX, double toY) {
        measure.length += std::hypot(toX - x, toY - y);
        x = toX;
        y = toY;
    };
    const auto segment = [&] {
        const double baseX = relative ? x : 0, baseY = relative ? y : 0;
        const double* n = numbers;
        if (command == 'm' && moving) {
            x = startX = baseX + n[0];
            y = startY = baseY + n[1];
            moving = false;
            return;
        }
        ++measure.segments;
        switch (command) {
        case 'h': to(baseX + n[0], y); break;
        case 'v': to(x, baseY + n[0]); break;
        case 'c':
            to(baseX + n[0], baseY + n[1]);
            to(baseX + n[2], baseY + n[3]);
            to(baseX + n[4], baseY + n[5]);
            break;
        case 's':
        case 'q':
            to(baseX + n[0], baseY + n[1]);
            to(baseX + n[2], baseY + n[3]);
            break;
        case 'a': {
            const double endX = baseX + n[5], endY = baseY + n[6];
            const double chord = std::hypot(endX - x, endY - y);
            // At most a half turn on the short way; the long way may go nearly all round.
            measure.length += n[3] != 0 ? 2 * std::numbers::pi * std::max({std::abs(n[0]), std::abs(n[1]), chord / 2})
                                        : std::numbers::pi / 2 * chord;
            x = endX;
            y = endY;
            break;
        }
        default: to(baseX + n[0], baseY + n[1]); break; // m after its first pair, l, t
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const char ch = text[at];
        const char lower = static_cast<char>(ch | 0x20);
        if (lower >= 'a' && lower <= 'z' && lower != 'e') {
            ++at;
            if (points) continue;
            command = lower;
            relative = ch == lower;
            wanted = numbersOf(command);
            taken = 0;
            if (command == 'm') moving = true;
            if (wanted == 0) {
                ++measure.segments;
                to(startX, startY);
            }
            continue;
        }
        double value = 0;
        if (command == 'a' && (taken == 3 || taken == 4) && (ch == '0' || ch == '1')) {
            value = ch - '0'; // an arc's flags may be written without a separator
            ++at;
        } else if (isDigit(ch) || ch == '.' || ch == '+' || ch == '-') {
            const std::size_t end = std::max(at + 1, afterNumber(text, at));
            value = core::parseDouble(text.substr(at, end - at)).value_or(0);
            if (!std::isfinite(value)) value = 0;
            at = end;
        } else {
            ++at;
            continue;
        }
        if (wanted <= 0) continue;
        numbers[taken] = value;
        if (++taken == wanted) {
            segment();
            taken = 0;
        }
    }
    if (closed && measure.segments > 0) {
        ++measure.segments;
        to(startX, startY);
    }
    return measure;
}

double shapeNumber(const pugi::xml_node& node, const char* name) {
    const SvgLength length = SvgLength::Parse(Attribute(node, name));
    return std::isfinite(length.Value) ? std::abs(double(length.Value)) : 0;
}

// The outline of a shape element; none for other elements.
std::optional<PathMeasure> shapeOutline(const pugi::xml_node& node, std::string_view name) {
    if (name == "path") return measurePath(Attribute(node, "d").value_or(""), false, false);
    if (name == "polyline" || name == "polygon")
        return measurePath(Attribute(node, "points").value_or(""), true, name == "polygon");
    if (name == "line")
        return PathMeasure{1, std::hypot(shapeNumber(node, "x2") - shapeNumber(node, "x1"),
                                         shapeNumber(node, "y2") - shapeNumber(node, "y1"))};
    if (name == "rect") return PathMeasure{0, 2 * (shapeNumber(node, "width") + shapeNumber(node, "height"))};
    if (name == "circle") return PathMeasure{0, 2 * std::numbers::pi * shapeNumber(node, "r")};
    if (name == "ellipse") return PathMeasure{0, 2 * std::numbers::pi * std::max(shapeNumber(node, "rx"), shapeNumber(node, "ry"))};
    return std::nullopt;
}

// A dash array's entries (twice over when their number is odd) and the
// length they take; none when the stroke is drawn solid.
struct DashPattern {
    std::uint64_t count = 0;
    double period = 0;
};

std::optional<DashPattern> dashPattern(std::string_view dashArray) {
    const std::vector<float> entries = SvgLength::ParseNumberList(dashArray);
    double period = 0;
    for (const float entry : entries) {
        if (!(entry >= 0) || !std::isfinite(entry)) return std::nullopt;
        period += entry;
    }
    if (entries.empty() || !(period > 0)) return std::nullopt;
    if (entries.size() % 2 == 1) return DashPattern{2 * entries.size(), 2 * period};
    return DashPattern{entries.size(), period};
}

std::uint64_t boundedCount(double value) {
    return value >= 1e15 ? std::uint64_t(1e15) : value > 0 ? std::uint64_t(value) : 0;
}

// Dashes and gaps a dashed stroke of this length draws: the entries times the
// times they are laid along.
std::uint64_t dashesAlong(std::string_view dashArray, double length) {
    const std::optional<DashPattern> pattern = dashPattern(dashArray);
    if (!pattern) return 0;
    return saturatingProduct(pattern->count, std::max<std::uint64_t>(1, boundedCount(std::ceil(length / pattern->period))));
}

// Selector items and declarations of a style sheet, and what its strokes
// may draw: whether a rule gives a stroke, and of the dash arrays its rules
// give, the most entries and the most entries per unit of length.
struct StyleCounts {
    std::uint64_t selectors = 0;
    std::uint64_t declarations = 0;
    bool strokes = false;
    std::uint64_t mostDashEntries = 0;
    double mostDashesPerLength = 0;

    // At least what any of its dash arrays draws along this length.
    std::uint64_t DashesAlong(double length) const {
        if (mostDashEntries == 0) return 0;
        return std::max(mostDashEntries, boundedCount(std::ceil(length * mostDashesPerLength)));
    }
};

std::string_view trimmedCss(std::string_view text) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void noteDeclaration(std::string_view declaration, StyleCounts& counts) {
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view property = trimmedCss(declaration.substr(0, colon));
    std::string_view value = trimmedCss(declaration.substr(colon + 1));
    if (const std::size_t important = value.find('!'); important != std::string_view::npos)
        value = trimmedCss(value.substr(0, important));
    if (property == "stroke" && value != "none") counts.strokes = true;
    if (property != "stroke-dasharray") return;
    if (const std::optional<DashPattern> pattern = dashPattern(value)) {
        counts.mostDashEntries = std::max(counts.mostDashEntries, pattern->count);
        counts.mostDashesPerLength = std::max(counts.mostDashesPerLength, double(pattern->count) / pattern->period);
    }
}

void countStyleSheet(std::string_view css, StyleCounts& counts) {
    int depth = 0;
    bool selectorText = false;
    std::uint64_t commas = 0;
    bool declarationText = false;
    std::size_t declarationStart = 0;
    for (std::size_t at = 0; at < css.size(); ++at) {
        const char ch = css[at];
        if (ch == '/' && at + 1 < css.size() && css[at + 1] == '*') {
            const std::size_t end = css.find("*/", at + 2);
            if (end == std::string_view::npos) break;
            at = end + 1;
            continue;
        }
        const bool blank = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
        if (ch == '{') {
            // What stood before it was a selector list (or an at-rule's head).
            if (selectorText || declarationText) counts.selectors = saturatingSum(counts.selectors, commas + 1);
            selectorText = declarationText = false;
            commas = 0;
            ++depth;
            declarationStart = at + 1;
        } else if (ch == '}' || ch == ';') {
            if (declarationText && depth > 0) {
                counts.declarations = saturatingSum(counts.declarations, 1);
                noteDeclaration(css.substr(declarationStart, at - declarationStart), counts);
            }
            declarationText = selectorText = false;
            commas = 0;
            if (ch == '}' && depth > 0) --depth;
            declarationStart = at + 1;
        } else if (depth == 0) {
            if (ch == ',') ++commas;
            else if (!blank) selectorText = true;
        } else {
            // Inside a block a text may be a declaration or a nested rule's selector.
            if (ch == ',') ++commas;
            else if (!blank) declarationText = true;
        }
    }
}

// The style sheets of the tree, read before its elements: their rules apply
// to elements before them too.
StyleCounts styleSheetsOf(const pugi::xml_node& root) {
    StyleCounts counts;
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element && LocalName(node) == "style") {
            for (const pugi::xml_node& child : node.children())
                if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                    countStyleSheet(child.value(), counts);
        } else if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return counts;
}

bool isGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

std::uint64_t stopsOf(const pugi::xml_node& gradient) {
    std::uint64_t stops = 0;
    for (const pugi::xml_node& child : gradient.children())
        if (child.type() == pugi::node_element && LocalName(child) == "stop") ++stops;
    return stops;
}

std::optional<std::string_view> costHref(const pugi::xml_node& node) {
    std::optional<std::string_view> href = Attribute(node, "xlink:href");
    if (!href) href = Attribute(node, "href");
    return href;
}

std::optional<std::string_view> localTarget(const pugi::xml_node& node) {
    const std::optional<std::string_view> href = costHref(node);
    if (!href || !href->starts_with('#')) return std::nullopt;
    return href->substr(1);
}

// The tree in document order: each element's index, where its subtree ends,
// its id, the uses with the id they draw, and the path segments and dashes
// of the elements before each index.
struct Walked {
    std::vector<std::size_t> subtreeEnd;
    std::unordered_map<std::string_view, std::size_t> ids;
    std::vector<std::pair<std::size_t, std::string_view>> uses;
    std::vector<std::uint64_t> segmentsBefore{0};
    std::vector<std::uint64_t> dashesBefore{0};
};

struct Drawn {
    std::uint64_t elements = 0;
    std::uint64_t segments = 0;
    std::uint64_t dashes = 0;
    std::uint64_t depth = 0;

    bool Reaches(const Drawn& cap) const {
        return elements >= cap.elements || segments >= cap.segments || dashes >= cap.dashes;
    }
    void Add(const Drawn& more, const Drawn& cap) {
        elements = std::min(cap.elements, saturatingSum(elements, more.elements));
        segments = std::min(cap.segments, saturatingSum(segments, more.segments));
        dashes = std::min(cap.dashes, saturatingSum(dashes, more.dashes));
        depth = std::max(depth, more.depth + 1);
    }
};

// What drawing the whole tree draws, a use drawing its target's subtree
// again; a use that would draw itself is skipped, as the reader skips it.
// Counting stops once a sum reaches its cap.
Drawn drawnThroughUses(const Walked& walked, const Drawn& cap) {
    enum class State : std::uint8_t { fresh, visiting, done };
    const std::size_t count = walked.subtreeEnd.size();
    std::vector<State> state(count, State::fresh);
    std::vector<Drawn> memo(count);
    struct Frame {
        std::size_t element;
        std::size_t nextUse;
        std::size_t endUse;
        Drawn sum;
    };
    const auto usesWithin = [&](std::size_t element) {
        const auto first = std::lower_bound(walked.uses.begin(), walked.uses.end(),
                                            std::pair<std::size_t, std::string_view>{element, {}},
                                            [](const auto& x, const auto& y) { return x.first < y.first; });
        const auto last = std::lower_bound(first, walked.uses.end(),
                                           std::pair<std::size_t, std::string_view>{walked.subtreeEnd[element], {}},
                                           [](const auto& x, const auto& y) { return x.first < y.first; });
        return std::pair<std::size_t, std::size_t>(first - walked.uses.begin(), last - walked.uses.begin());
    };
    const auto open = [&](std::size_t element) {
        state[element] = State::visiting;
        const auto [first, last] = usesWithin(element);
        const std::size_t end = walked.subtreeEnd[element];
        const Drawn own{end - element, walked.segmentsBefore[end] - walked.segmentsBefore[element],
                        walked.dashesBefore[end] - walked.dashesBefore[element], 0};
        return Frame{element, first, last, own};
    };
    std::vector<Frame> stack{open(0)};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextUse < frame.endUse && !frame.sum.Reaches(cap)) {
            const auto found = walked.ids.find(walked.uses[frame.nextUse++].second);
            if (found == walked.ids.end()) continue;
            const std::size_t target = found->second;
            if (state[target] == State::done) frame.sum.Add(memo[target], cap);
            else if (state[target] == State::fresh) stack.push_back(open(target));
            continue;
        }
        const Frame finished = frame;
        stack.pop_back();
        memo[finished.element] = finished.sum;
        state[finished.element] = State::done;
        if (stack.empty()) return finished.sum;
        stack.back().sum.Add(finished.sum, cap);
    }
    return {};
}

// The bytes of a data URL (Base64 read as Qt reads it, skipping what is not
// of its alphabet; otherwise percent-encoded), at most `limit` + 1 of them.
std::vector<std::uint8_t> dataUrlBytes(std::string_view url, std::uint64_t limit) {
    std::vector<std::uint8_t> bytes;
    const std::size_t comma = url.find(',');
    if (comma == std::string_view::npos) return bytes;
    const std::string_view header = url.substr(0, comma);
    const std::string_view data = url.substr(comma + 1);
    const auto full = [&] { return bytes.size() > limit; };
    if (header.ends_with(";base64")) {
        std::uint32_t bits = 0;
        int held = 0;
        for (const char ch : data) {
            int value;
            if (ch >= 'A' && ch <= 'Z') value = ch - 'A';
            else if (ch >= 'a' && ch <= 'z') value = ch - 'a' + 26;
            else if (isDigit(ch)) value = ch - '0' + 52;
            else if (ch == '+' || ch == '-') value = 62;
            else if (ch == '/' || ch == '_') value = 63;
            else continue;
            bits = (bits << 6) | std::uint32_t(value);
            if ((held += 6) >= 8) {
                held -= 8;
                bytes.push_back(std::uint8_t(bits >> held));
                if (full()) break;
            }
        }
        return bytes;
    }
    const auto hex = [](char ch) {
        if (isDigit(ch)) return ch - '0';
        const char lower = static_cast<char>(ch | 0x20);
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    };
    for (std::size_t at = 0; at < data.size() && !full(); ++at) {
        if (data[at] == '%' && at + 2 < data.size() && hex(data[at + 1]) >= 0 && hex(data[at + 2]) >= 0) {
            bytes.push_back(std::uint8_t(hex(data[at + 1]) * 16 + hex(data[at + 2])));
            at += 2;
        } else {
            bytes.push_back(std::uint8_t(data[at]));
        }
    }
    return bytes;
}

// A gzip stream inflated, at most `limit` + 1 bytes; none when it does not inflate.
std::optional<std::vector<std::uint8_t>> gunzipped(const std::vector<std::uint8_t>& packed, std::uint64_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), UINT32_MAX));
    int status = Z_OK;
    while (status == Z_OK && bytes.size() <= limit) {
        const std::size_t had = bytes.size();
        bytes.resize(had + 65536);
        stream.next_out = bytes.data() + had;
        stream.avail_out = 65536;
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.resize(had + (65536 - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END && bytes.size() <= limit) return std::nullopt;
    return bytes;
}

// Whether Qt's image reader would take the bytes for an SVG picture.
bool looksLikeSvg(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r')) ++at;
    return at < bytes.size() && bytes[at] == '<';
}

class PictureCosts {
public:
    explicit PictureCosts(const SvgCostLimits& limits) : m_limits(limits) {}

    // Counts the tree, and the pictures inside its images one level deeper.
    void Count(const pugi::xml_node& root, std::uint64_t level);
    std::optional<std::string> Verdict() const;

private:
    void countNested(std::string_view href, std::uint64_t level);

    const SvgCostLimits& m_limits;
    std::optional<std::string> m_refused;
    std::uint64_t m_stops = 0;
    std::uint64_t m_gradients = 0;
    std::uint64_t m_segments = 0;
    std::uint64_t m_dashes = 0;
    std::uint64_t m_elements = 0;
    std::uint64_t m_nestedBytes = 0;
    // The deepest use chain of any tree, and whether counting stopped at the cap.
    Drawn m_deepest;
    bool m_depthIsFloor = false;
    bool m_drawnThroughUses = false;
    bool m_segmentsCapped = false;
    bool m_dashesCapped = false;
    // The tree whose rules meet the most elements.
    StyleCounts m_style;
    std::uint64_t m_styledElements = 0;
    std::uint64_t m_styleMatches = 0;
};

void PictureCosts::Count(const pugi::xml_node& root, std::uint64_t level) {
    if (!root || m_refused) return;
    struct Gradient {
        std::uint64_t stops;
        std::optional<std::string_view> inheritsFrom;
    };
    std::unordered_map<std::size_t, Gradient> gradients;
    std::vector<std::string_view> images;
    Walked walked;
    const StyleCounts style = styleSheetsOf(root);
    std::uint64_t styleElements = 0;
    // What the open elements pass down: their stroke and dash array.
    struct Open {
        std::size_t index;
        std::optional<std::string_view> stroke;
        std::optional<std::string_view> dashArray;
    };
    std::vector<Open> open;
    const auto inheritedOr = [](std::optional<std::string_view> own, std::optional<std::string_view> parents) {
        return own && *own != "inherit" ? own : parents;
    };
    for (pugi::xml_node node = root; node;) {
        const std::size_t index = walked.subtreeEnd.size();
        walked.subtreeEnd.push_back(index + 1);
        const std::string_view name = LocalName(node);
        for (const char* idName : {"id", "xml:id"})
            if (const std::optional<std::string_view> id = Attribute(node, idName)) walked.ids.try_emplace(*id, index);
        const std::optional<std::string_view> stroke =
            inheritedOr(OwnProperty(node, "stroke"), open.empty() ? std::nullopt : open.back().stroke);
        const std::optional<std::string_view> dashArray =
            inheritedOr(OwnProperty(node, "stroke-dasharray"), open.empty() ? std::nullopt : open.back().dashArray);
        if (name == "style") {
            ++styleElements;
        } else if (isGradient(name)) {
            gradients.emplace(index, Gradient{stopsOf(node), localTarget(node)});
        } else if (name == "use") {
            if (const std::optional<std::string_view> target = localTarget(node)) walked.uses.emplace_back(index, *target);
        } else if (name == "image") {
            if (const std::optional<std::string_view> href = costHref(node); href && href->starts_with("data:"))
                images.push_back(*href);
        }
        std::uint64_t segments = 0;
        std::uint64_t dashes = 0;
        if (const std::optional<PathMeasure> outline = shapeOutline(node, name)) {
            segments = outline->segments;
            // A rule of a style sheet may give the stroke or the dashes: counted as if it did.
            if ((stroke && *stroke != "none") || style.strokes) {
                if (dashArray && *dashArray != "none") dashes = dashesAlong(*dashArray, outline->length);
                dashes = std::max(dashes, style.DashesAlong(outline->length));
            }
        }
        walked.segmentsBefore.push_back(saturatingSum(walked.segmentsBefore.back(), segments));
        walked.dashesBefore.push_back(saturatingSum(walked.dashesBefore.back(), dashes));
        pugi::xml_node next = node.first_child();
        while (next && next.type() != pugi::node_element) next = next.next_sibling();
        if (next) {
            open.push_back({index, stroke, dashArray});
            node = next;
            continue;
        }
        // Up until a later sibling: every subtree left ends here.
        for (;;) {
            next = node == root ? pugi::xml_node() : node.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next || open.empty()) break;
            walked.subtreeEnd[open.back().index] = walked.subtreeEnd.size();
            open.pop_back();
            node = node.parent();
        }
        node = next;
    }

    for (const auto& [index, gradient] : gradients) {
        std::uint64_t stops = gradient.stops;
        // A gradient without stops of its own takes those of the one it names (each its own copy).
        std::optional<std::string_view> from = gradient.inheritsFrom;
        for (int hop = 0; stops == 0 && from && hop < 64; ++hop) {
            const auto id = walked.ids.find(*from);
            const auto named = id == walked.ids.end() ? gradients.end() : gradients.find(id->second);
            if (named == gradients.end()) break;
            stops = named->second.stops;
            from = named->second.inheritsFrom;
        }
        m_stops = saturatingSum(m_stops, stops);
        if (stops > 0) ++m_gradients;
    }

    // The root is the picture itself; style sheets are not drawn.
    const std::uint64_t own = walked.subtreeEnd.size() - (level == 0 ? 1 : 0) - styleElements;
    std::uint64_t drawn = own;
    std::uint64_t segments = walked.segmentsBefore.back();
    std::uint64_t dashes = walked.dashesBefore.back();
    if (!walked.uses.empty()) {
        const Drawn cap{saturatingSum(m_limits.elements, 1), saturatingSum(m_limits.pathSegments, 1),
                        saturatingSum(m_limits.dashes, 1), 0};
        const Drawn through = drawnThroughUses(walked, cap);
        const bool capped = through.Reaches(cap);
        if (through.depth > m_deepest.depth || (capped && through.depth == m_deepest.depth)) {
            m_deepest = through;
            m_depthIsFloor = capped;
        }
        const bool elementsCapped = through.elements >= cap.elements;
        const std::uint64_t throughUses =
            elementsCapped ? cap.elements
                           : through.elements - std::min<std::uint64_t>(through.elements, walked.subtreeEnd.size() - own);
        if (throughUses > own) {
            drawn = throughUses;
            m_drawnThroughUses = true;
        }
        // A use draws its target's paths again.
        segments = std::max(segments, through.segments);
        m_segmentsCapped = m_segmentsCapped || through.segments >= cap.segments;
        dashes = std::max(dashes, through.dashes);
        m_dashesCapped = m_dashesCapped || through.dashes >= cap.dashes;
    }
    m_segments = saturatingSum(m_segments, segments);
    m_dashes = saturatingSum(m_dashes, dashes);
    m_elements = saturatingSum(m_elements, drawn);
    const std::uint64_t matches = saturatingProduct(saturatingSum(style.selectors, style.declarations), own);
    if (matches >= m_styleMatches) {
        m_style = style;
        m_styledElements = own;
    }
    m_styleMatches = std::max(m_styleMatches, matches);

    for (const std::string_view href : images) {
        countNested(href, level + 1);
        if (m_refused) return;
    }
}

void PictureCosts::countNested(std::string_view href, std::uint64_t level) {
    const std::uint64_t budget = m_limits.nestedPictureBytes - std::min(m_limits.nestedPictureBytes, m_nestedBytes);
    // A look at its start first: most images are PNG or JPEG.
    const std::vector<std::uint8_t> start = dataUrlBytes(href.substr(0, std::min<std::size_t>(href.size(), 512)), 256);
    const bool packed = start.size() >= 2 && start[0] == 0x1f && start[1] == 0x8b;
    if (!packed && !looksLikeSvg(start)) return;
    std::vector<std::uint8_t> bytes = dataUrlBytes(href, budget);
    if (packed) {
        std::optional<std::vector<std::uint8_t>> unpacked = gunzipped(bytes, budget);
        if (!unpacked) return;
        bytes = std::move(*unpacked);
        if (!looksLikeSvg(bytes)) return;
    }
    const std::string tooLarge = "SVG pictures inside <image> elements of more than " +
                                 grouped(m_limits.nestedPictureBytes >> 20) + " MB in all";
    if (bytes.size() > budget) {
        m_refused = tooLarge;
        return;
    }
    pugi::xml_document inner;
    if (!inner.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto)) return;
    const pugi::xml_node root = inner.document_element();
    if (LocalName(root) != "svg") return;
    if (level > m_limits.nestedPictures) {
        m_refused = "SVG pictures inside <image> elements more than " + grouped(m_limits.nestedPictures) + " deep";
        return;
    }
    m_nestedBytes = saturatingSum(m_nestedBytes, bytes.size());
    Count(root, level);
}

std::optional<std::string> PictureCosts::Verdict() const {
    const SvgCostLimits& limits = m_limits;
    if (m_refused) return m_refused;
    if (m_stops > limits.gradientStops) {
        if (m_gradients == 1)
            return "a gradient of " + grouped(m_stops) + " stops (at most " + grouped(limits.gradientStops) + ")";
        return grouped(m_stops) + " stops in " + grouped(m_gradients) + " gradients (at most " +
               grouped(limits.gradientStops) + " in all)";
    }
    // Counting stops at the drawn elements' cap, so a depth found then is only a floor.
    if (m_deepest.depth > limits.useDepth)
        return "<use> elements that draw one another " + std::string(m_depthIsFloor ? "at least " : "") +
               grouped(m_deepest.depth) + " deep (at most " + grouped(limits.useDepth) + ")";
    if (m_elements > limits.elements) {
        if (m_drawnThroughUses) return "<use> elements that draw more than " + grouped(limits.elements) + " elements";
        return countedNoun(m_elements, "element", "elements") + " (at most " + grouped(limits.elements) + ")";
    }
    if (m_styleMatches > limits.styleMatches)
        return "style rules of " + countedNoun(m_style.selectors, "selector", "selectors") + " and " +
               countedNoun(m_style.declarations, "declaration", "declarations") + " over " +
               countedNoun(m_styledElements, "element", "elements") + " (at most " + grouped(limits.styleMatches) +
               " selectors and declarations times elements)";
    if (m_segments > limits.pathSegments && m_segmentsCapped)
        return "<use> elements that draw paths of more than " + grouped(limits.pathSegments) + " segments";
    if (m_segments > limits.pathSegments)
        return "paths of " + countedNoun(m_segments, "segment", "segments") + " in all (at most " +
               grouped(limits.pathSegments) + ")";
    if (m_dashes > limits.dashes && m_dashesCapped)
        return "<use> elements that draw dashed strokes of more than " + grouped(limits.dashes) + " dashes and gaps";
    if (m_dashes > limits.dashes)
        return "dashed strokes of " + countedNoun(m_dashes, "dash and gap", "dashes and gaps") + " (at most " +
               grouped(limits.dashes) + ")";
    return std::nullopt;
}

} // namespace

std::size_t CountPathSegments(std::string_view d) {
    return static_cast<std::size_t>(measurePath(d, false, false).segments);
}

std::optional<std::string> TooSlowToDraw(const pugi::xml_node& root, const SvgCostLimits& limits) {
    if (!root) return std::nullopt;
    PictureCosts costs(limits);
    costs.Count(root, 0);
    return costs.Verdict();
}

} // namespace geometry::svg
