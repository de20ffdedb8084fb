#include "geometry/imaging/Octtree.h"

#include "core/InvariantNumber.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace geometry::ImageAlgorithms {

namespace {

constexpr std::uint32_t kDoneBit = 1u << 28;

std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string upperHex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xFu]);
        value >>= 4;
    } while (value != 0);
    return text;
}

std::uint8_t channel(std::uint64_t sum, std::uint32_t count) {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum + count / 2) / count));
}

} // namespace

void Octtree::Node::SetValue(std::uint32_t colour, std::uint8_t level) {
    const std::uint32_t masked = level == 0 ? 0u : (colour & MaskForLevel(level));
    value = (value & kDoneBit) | (std::uint32_t(level) << 24) | masked;
}

void Octtree::Node::MarkDone(bool flag) { value = flag ? (value | kDoneBit) : (value & ~kDoneBit); }

std::pair<std::uint32_t, std::uint8_t> Octtree::Node::Parent() const {
    const std::uint8_t level = Level();
    if (level <= 1) return {0u, 0};
    const auto up = static_cast<std::uint8_t>(level - 1);
    return {_00RRGGBB() & MaskForLevel(up), up};
}

void Octtree::Node::Add(std::uint32_t colour) {
    r += (colour >> 16) & 0xFFu;
    g += (colour >> 8) & 0xFFu;
    b += colour & 0xFFu;
    ++count;
}

void Octtree::Node::Add(const Node& other) {
    r += other.r;
    g += other.g;
    b += other.b;
    count += other.count;
}

Octtree::_0RGB Octtree::Node::Average() const {
    if (count == 0) return {};
    return {channel(r, count), channel(g, count), channel(b, count)};
}

Octtree::Octtree(std::uint8_t level) : _level(level), _mask(MaskForLevel(level)) { _nodes.reserve(1024); }

std::uint32_t Octtree::MaskForLevel(std::uint8_t level) {
    if (level < 1 || level > 8)
        throw std::invalid_argument("level (" + core::formatInt(level) + ") was not in [1,8]");
    std::uint32_t mask = 0xFFFFFFu;
    for (int bit = 0; bit < 8 - level; ++bit) mask &= ~(0x010101u << bit);
    return mask;
}

int Octtree::AppendNode(std::uint32_t colour, std::uint8_t level) {
    Node node;
    node.SetValue(colour, level);
    const int index = static_cast<int>(_nodes.size());
    _nodes.push_back(node);
    _openByKey[Key(node._00RRGGBB(), level)] = index;
    ++_notDone;
    return index;
}

void Octtree::Add(int nodeIndex, std::uint32_t colour) { _nodes[static_cast<std::size_t>(nodeIndex)].Add(colour); }

void Octtree::Add(std::span<const std::uint32_t> colours) {
    int node = -1;
    std::uint32_t previous = 0;
    for (const std::uint32_t c : colours) {
        if (node < 0 || c != previous) {
            const std::uint32_t masked = c & _mask;
            auto found = _lookup.find(masked);
            if (found != _lookup.end()) {
                node = found->second;
            } else {
                node = AppendNode(masked, _level);
                _lookup.emplace(masked, node);
            }
            previous = c;
        }
        Add(node, c);
    }
}

bool Octtree::FoldSmallestNode(int take) {
    if (take < 1) return false;
    // The stable sort by count puts the smallest counts first in list order, so
    // the nodes kept are the first `take` of those with the smallest count.
    std::uint32_t smallest = std::numeric_limits<std::uint32_t>::max();
    bool any = false;
    for (const Node& node : _nodes) {
        if (node.Done() || node.Level() == 0) continue;
        smallest = std::min(smallest, node.count);
        any = true;
    }
    if (!any) return false;
    std::vector<int> kept;
    for (std::size_t i = 0; i < _nodes.size() && static_cast<int>(kept.size()) < take; ++i) {
        const Node& node = _nodes[i];
        if (!node.Done() && node.Level() != 0 && node.count == smallest) kept.push_back(static_cast<int>(i));
    }
    for (const int index : kept) {
        Node& candidate = _nodes[static_cast<std::size_t>(index)];
        candidate.MarkDone(true);
        --_notDone;
        _openByKey.erase(Key(candidate._00RRGGBB(), candidate.Level()));
        const auto [colour, level] = candidate.Parent();
        const Node folded = candidate;
        int parent;
        if (auto open = _openByKey.find(Key(colour, level)); open != _openByKey.end()) parent = open->second;
        else parent = AppendNode(colour, level); // may reallocate: candidate is not used below
        _nodes[static_cast<std::size_t>(parent)].Add(folded);
        _nodes[static_cast<std::size_t>(index)].up = parent;
    }
    return true;
}

int Octtree::CountNotDoneNodes() const { return _notDone; }

std::pair<Octtree::LookupFn, std::vector<std::uint32_t>> Octtree::PrepareLookup() const {
    std::vector<_0RGB> palette;
    for (const Node& node : _nodes)
        if (!node.Done()) palette.push_back(node.Average());
    std::stable_sort(palette.begin(), palette.end(),
                     [](const _0RGB& a, const _0RGB& b) { return a.To00RRGGBB() < b.To00RRGGBB(); });
    std::vector<std::uint32_t> colours;
    colours.reserve(palette.size());
    for (const _0RGB& entry : palette) colours.push_back(entry.To00RRGGBB());
    return {MakeLookupFn(std::move(palette)), std::move(colours)};
}

int Octtree::Distance(_0RGB entry, std::uint32_t colour) {
    const int dr = int(entry.r) - int((colour >> 16) & 0xFFu);
    const int dg = int(entry.g) - int((colour >> 8) & 0xFFu);
    const int db = int(entry.b) - int(colour & 0xFFu);
    return dr * dr + dg * dg + db * db;
}

Octtree::LookupFn Octtree::MakeLookupFn(std::vector<_0RGB> palette) {
    // Remembered answers live in a fixed direct-mapped table: a photo has
    // millions of distinct colours, and a map of all of them would outgrow the
    // picture. Answers are the same as with an unbounded map.
    struct Slot {
        std::uint32_t colour = 0xFFFFFFFFu; // no 24-bit colour matches
        std::uint32_t answer = 0;
    };
    constexpr int kSlotBits = 16;
    std::vector<Slot> slots(std::size_t(1) << kSlotBits);
    return [palette = std::move(palette), slots = std::move(slots), lastColour = 0xFFFFFFFFu,
            lastAnswer = 0u](std::uint32_t c) mutable -> std::uint32_t {
        if (c == lastColour) return lastAnswer;
        Slot& slot = slots[(c * 2654435761u) >> (32 - kSlotBits)];
        if (slot.colour != c) {
            if (palette.empty()) throw std::logic_error("no palette to map a colour to");
            std::size_t best = 0;
            int bestDistance = Distance(palette[0], c);
            for (std::size_t i = 1; i < palette.size(); ++i) {
                const int d = Distance(palette[i], c);
                if (d < bestDistance) best = i, bestDistance = d;
            }
            slot = {c, palette[best].To00RRGGBB()};
        }
        lastColour = c;
        lastAnswer = slot.answer;
        return lastAnswer;
    };
}

std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>
Octtree::Process(std::vector<std::uint32_t> pixels, int target, std::uint8_t level, int maxPasses) {
    Octtree tree(level);
    tree.Add(pixels);
    for (int pass = 0; pass < maxPasses; ++pass) {
        const int n = tree.CountNotDoneNodes();
        if (n == target || !tree.FoldSmallestNode(n - target)) break;
    }
    auto [lookup, palette] = tree.PrepareLookup();
    for (std::uint32_t& pixel : pixels) pixel = lookup(pixel);
    return {std::move(pixels), std::move(palette)};
}

std::string Octtree::Dump(const Node& node) {
    const _0RGB truncated = node.count == 0 ? _0RGB{}
                                            : _0RGB{static_cast<std::uint8_t>(node.r / node.count),
                                                    static_cast<std::uint8_t>(node.g / node.count),
                                                    static_cast<std::uint8_t>(node.b / node.count)};
    return core::formatInt(node.Done() ? 1 : 0) + " " + core::formatInt(node.Level()) + " " +
           padLeft(upperHex(node._00RRGGBB()), 6) + " " + padLeft(core::formatInt(truncated.r), 3) + ", " +
           padLeft(core::formatInt(truncated.g), 3) + ", " + padLeft(core::formatInt(truncated.b), 3) + " |" +
           padLeft(core::formatInt(node.count), 8) + "|";
}

bool Octtree::DumpNotDoneNodesToFile(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Node& node : _nodes)
        if (!node.Done()) out << "rgb = " << Dump(node) << '\n';
    return static_cast<bool>(out);
}

} // namespace geometry::ImageAlgorithms
