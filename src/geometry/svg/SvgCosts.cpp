#include "geometry/svg/SvgCosts.h"

#include "geometry/svg/SvgNode.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace geometry::svg {

namespace {

std::string grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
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
    switch (command | 0x20) {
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

// `command` is the one the text starts under (a polyline's points are lines).
std::size_t countSegments(std::string_view text, char command) {
    std::size_t segments = 0;
    int wanted = numbersOf(command);
    int taken = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char ch = text[at];
        const bool letter = ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') && (ch | 0x20) != 'e';
        if (letter) {
            command = static_cast<char>(ch | 0x20);
            wanted = numbersOf(command);
            taken = 0;
            if (wanted == 0) ++segments;
            ++at;
            continue;
        }
        if (command == 'a' && (taken == 3 || taken == 4) && (ch == '0' || ch == '1')) {
            ++at; // an arc's flags may be written without a separator
        } else if (isDigit(ch) || ch == '.' || ch == '+' || ch == '-') {
            at = std::max(at + 1, afterNumber(text, at));
        } else {
            ++at;
            continue;
        }
        if (wanted > 0 && ++taken == wanted) {
            ++segments;
            taken = 0;
        }
    }
    return segments;
}

bool isGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

std::size_t stopsOf(const pugi::xml_node& gradient) {
    std::size_t stops = 0;
    for (const pugi::xml_node& child : gradient.children())
        if (child.type() == pugi::node_element && LocalName(child) == "stop") ++stops;
    return stops;
}

std::size_t rulesOf(const pugi::xml_node& style) {
    std::size_t rules = 0;
    for (const pugi::xml_node& child : style.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
        const std::string_view text = child.value();
        rules += static_cast<std::size_t>(std::count(text.begin(), text.end(), '{'));
    }
    return rules;
}

std::optional<std::string_view> useTarget(const pugi::xml_node& use) {
    std::optional<std::string_view> href = Attribute(use, "xlink:href");
    if (!href) href = Attribute(use, "href");
    if (!href || !href->starts_with('#')) return std::nullopt;
    return href->substr(1);
}

// The tree in document order: each element's index, where its subtree ends,
// its id, and the uses with the id they draw.
struct Walked {
    std::vector<std::size_t> subtreeEnd;
    std::unordered_map<std::string_view, std::size_t> ids;
    std::vector<std::pair<std::size_t, std::string_view>> uses;
};

struct Drawn {
    std::uint64_t elements = 0;
    std::uint64_t depth = 0;
};

// What drawing the whole tree draws, a use drawing its target's subtree
// again; a use that would draw itself is skipped, as the reader skips it.
// Sums stop growing past the limit.
Drawn drawnThroughUses(const Walked& walked) {
    constexpr std::uint64_t kCap = SvgCostLimits::kMaxDrawnElements + 1;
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
        return Frame{element, first, last, {walked.subtreeEnd[element] - element, 0}};
    };
    std::vector<Frame> stack{open(0)};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextUse < frame.endUse && frame.sum.elements < kCap) {
            const auto found = walked.ids.find(walked.uses[frame.nextUse++].second);
            if (found == walked.ids.end()) continue;
            const std::size_t target = found->second;
            if (state[target] == State::done) {
                frame.sum.elements = std::min(kCap, frame.sum.elements + memo[target].elements);
                frame.sum.depth = std::max(frame.sum.depth, memo[target].depth + 1);
            } else if (state[target] == State::fresh) {
                stack.push_back(open(target));
            }
            continue;
        }
        const Frame finished = frame;
        stack.pop_back();
        memo[finished.element] = finished.sum;
        state[finished.element] = State::done;
        if (stack.empty()) return finished.sum;
        Frame& parent = stack.back();
        parent.sum.elements = std::min(kCap, parent.sum.elements + finished.sum.elements);
        parent.sum.depth = std::max(parent.sum.depth, finished.sum.depth + 1);
    }
    return {};
}

} // namespace

std::size_t CountPathSegments(std::string_view d) {
    return countSegments(d, '\0');
}

std::optional<std::string> TooSlowToDraw(const pugi::xml_node& root) {
    using Limits = SvgCostLimits;
    if (!root) return std::nullopt;
    Walked walked;
    std::size_t mostStops = 0;
    std::size_t mostSegments = 0;
    std::size_t rules = 0;
    std::vector<std::size_t> open;
    for (pugi::xml_node node = root; node;) {
        const std::size_t index = walked.subtreeEnd.size();
        walked.subtreeEnd.push_back(index + 1);
        const std::string_view name = LocalName(node);
        if (const std::optional<std::string_view> id = Attribute(node, "id")) walked.ids.try_emplace(*id, index);
        if (isGradient(name)) {
            mostStops = std::max(mostStops, stopsOf(node));
        } else if (name == "style") {
            rules += rulesOf(node);
        } else if (name == "use") {
            if (const std::optional<std::string_view> target = useTarget(node)) walked.uses.emplace_back(index, *target);
        } else if (name == "path") {
            mostSegments = std::max(mostSegments, countSegments(Attribute(node, "d").value_or(""), '\0'));
        } else if (name == "polyline" || name == "polygon") {
            mostSegments = std::max(mostSegments, countSegments(Attribute(node, "points").value_or(""), 'l'));
        }
        pugi::xml_node next = node.first_child();
        while (next && next.type() != pugi::node_element) next = next.next_sibling();
        if (next) {
            open.push_back(index);
            node = next;
            continue;
        }
        // Up until a later sibling: every subtree left ends here.
        for (;;) {
            next = node == root ? pugi::xml_node() : node.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next || open.empty()) break;
            walked.subtreeEnd[open.back()] = walked.subtreeEnd.size();
            open.pop_back();
            node = node.parent();
        }
        node = next;
    }
    const std::size_t elements = walked.subtreeEnd.size();

    if (mostStops > Limits::kMaxGradientStops)
        return "a gradient of " + grouped(mostStops) + " stops (at most " + grouped(Limits::kMaxGradientStops) + ")";
    if (!walked.uses.empty()) {
        const Drawn drawn = drawnThroughUses(walked);
        // Counting stops at the drawn elements' cap, so a depth found then is only a floor.
        const bool counted = drawn.elements <= Limits::kMaxDrawnElements;
        if (drawn.depth > Limits::kMaxUseDepth)
            return "<use> elements that draw one another " + std::string(counted ? "" : "at least ") +
                   grouped(drawn.depth) + " deep (at most " + grouped(Limits::kMaxUseDepth) + ")";
        if (drawn.elements > Limits::kMaxDrawnElements)
            return "<use> elements that draw more than " + grouped(Limits::kMaxDrawnElements) + " elements";
    }
    if (static_cast<std::uint64_t>(rules) * elements > Limits::kMaxStyleMatches)
        return grouped(rules) + " style rules over " + grouped(elements) + " elements (at most " +
               grouped(Limits::kMaxStyleMatches) + " rules times elements)";
    if (mostSegments > Limits::kMaxPathSegments)
        return "a path of " + grouped(mostSegments) + " segments (at most " + grouped(Limits::kMaxPathSegments) + ")";
    return std::nullopt;
}

} // namespace geometry::svg
