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

Octtree::Octtree(std::uint8_t level) : _level(level), _mask(MaskForLevel(level)) {
    _nodes.reserve(1024);
    if (level <= 6) _direct.assign(std::size_t(1) << (3 * level), -1);
}

int& Octtree::BucketNode(std::uint32_t masked) {
    if (_direct.empty()) return _lookup.try_emplace(masked, -1).first->second;
    const int drop = 8 - _level;
    const std::uint32_t r = (masked >> (16 + drop)) & 0xFFu, g = (masked >> (8 + drop)) & 0xFFu, b = (masked >> drop) & 0xFFu;
    return _direct[(r << (2 * _level)) | (g << _level) | b];
}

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
    // Neighbouring pixels mostly share a bucket: sums gather in registers
    // until the bucket changes.
    int node = -1;
    std::uint32_t bucketOf = 0;
    std::uint64_t r = 0, g = 0, b = 0;
    std::uint32_t count = 0;
    auto flush = [&] {
        if (node < 0) return;
        Node& n = _nodes[static_cast<std::size_t>(node)];
        n.r += r, n.g += g, n.b += b, n.count += count;
        r = g = b = 0, count = 0;
    };
    for (const std::uint32_t c : colours) {
        const std::uint32_t masked = c & _mask;
        if (node < 0 || masked != bucketOf) {
            flush();
            int& bucket = BucketNode(masked);
            if (bucket < 0) bucket = AppendNode(masked, _level);
            node = bucket;
            bucketOf = masked;
        }
        r += (c >> 16) & 0xFFu;
        g += (c >> 8) & 0xFFu;
        b += c & 0xFFu;
        ++count;
    }
    flush();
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
    auto [nearest, palette] = PrepareNearest();
    return {[nearest = std::move(nearest)](std::uint32_t c) mutable { return nearest(c); }, std::move(palette)};
}

int Octtree::Distance(_0RGB entry, std::uint32_t colour) {
    const int dr = int(entry.r) - int((colour >> 16) & 0xFFu);
    const int dg = int(entry.g) - int((colour >> 8) & 0xFFu);
    const int db = int(entry.b) - int(colour & 0xFFu);
    return dr * dr + dg * dg + db * db;
}

Octtree::Nearest::Nearest(std::vector<_0RGB> palette) : m_palette(std::move(palette)) {
    for (const _0RGB& entry : m_palette) m_colours.push_back(entry.To00RRGGBB());
    m_slots.resize(std::size_t(1) << kSlotBits);
    // Box winners stand for palette indexes below kMixed.
    m_boxes.assign(std::size_t(1) << 15, m_palette.size() < kMixed ? kUnknown : kMixed);
}

std::uint16_t Octtree::Nearest::boxWinner(std::uint32_t box) const {
    const std::uint32_t r = (box >> 10) << 3, g = ((box >> 5) & 0x1Fu) << 3, b = (box & 0x1Fu) << 3;
    std::size_t first = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const std::uint32_t c = ((r + (corner & 1 ? 7 : 0)) << 16) | ((g + (corner & 2 ? 7 : 0)) << 8) |
                                (b + (corner & 4 ? 7 : 0));
        const std::size_t winner = search(c);
        if (corner == 0) first = winner;
        else if (winner != first) return kMixed;
    }
    return static_cast<std::uint16_t>(first);
}

void Octtree::Nearest::noPalette() { throw std::logic_error("no palette to map a colour to"); }

Octtree::LookupFn Octtree::MakeLookupFn(std::vector<_0RGB> palette) {
    return [nearest = Nearest(std::move(palette))](std::uint32_t c) mutable { return nearest(c); };
}

void Octtree::FoldTo(int target, int maxPasses) {
    for (int pass = 0; pass < maxPasses; ++pass) {
        const int n = CountNotDoneNodes();
        if (n == target || !FoldSmallestNode(n - target)) break;
    }
}

std::pair<Octtree::Nearest, std::vector<std::uint32_t>> Octtree::PrepareNearest() const {
    std::vector<_0RGB> palette;
    for (const Node& node : _nodes)
        if (!node.Done()) palette.push_back(node.Average());
    std::stable_sort(palette.begin(), palette.end(),
                     [](const _0RGB& a, const _0RGB& b) { return a.To00RRGGBB() < b.To00RRGGBB(); });
    std::vector<std::uint32_t> colours;
    colours.reserve(palette.size());
    for (const _0RGB& entry : palette) colours.push_back(entry.To00RRGGBB());
    return {Nearest(std::move(palette)), std::move(colours)};
}

std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>
Octtree::Process(std::vector<std::uint32_t> pixels, int target, std::uint8_t level, int maxPasses) {
    Octtree tree(level);
    tree.Add(pixels);
    tree.FoldTo(target, maxPasses);
    auto [nearest, palette] = tree.PrepareNearest();
    for (std::uint32_t& pixel : pixels) pixel = nearest(pixel);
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
