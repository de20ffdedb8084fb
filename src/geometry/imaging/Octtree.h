#pragma once
// Octree colour quantiser: buckets opaque colours (0x00RRGGBB) by the top bits
// of each channel, folds the least-used buckets into their parents until the
// wanted number remains, and maps colours to the nearest bucket average.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace geometry::ImageAlgorithms {

class Octtree {
public:
    struct _0RGB {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint32_t To00RRGGBB() const { return (std::uint32_t(r) << 16) + (std::uint32_t(g) << 8) + b; }
    };

    struct Node {
        // Bits 0-23 colour at the node's level, 24-27 level, 28 done flag.
        std::uint32_t value = 0;
        // 64-bit sums: 255 times the pixels of a large picture overflows 32 bits.
        std::uint64_t r = 0;
        std::uint64_t g = 0;
        std::uint64_t b = 0;
        std::uint32_t count = 0;
        int up = -1; // index of the node it was folded into

        std::uint32_t _00RRGGBB() const { return value & 0xFFFFFFu; }
        std::uint8_t Level() const { return static_cast<std::uint8_t>((value >> 24) & 0xFu); }
        bool Done() const { return (value >> 28) == 1u; }
        void SetValue(std::uint32_t colour, std::uint8_t level);
        void MarkDone(bool flag);
        // (colour, level) one level up; (0, 0) for level 1.
        std::pair<std::uint32_t, std::uint8_t> Parent() const;
        void Add(std::uint32_t colour);
        void Add(const Node& other);
        // The rounded average colour of the pixels it holds.
        _0RGB Average() const;
    };

    using LookupFn = std::function<std::uint32_t(std::uint32_t)>;

    static constexpr std::uint8_t kDefaultLevel = 4;
    static constexpr int kMaxFoldPasses = 5000;

    // Throws std::invalid_argument "level (L) was not in [1,8]".
    explicit Octtree(std::uint8_t level);

    // (pixels mapped to the palette in input order, palette ascending).
    static std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>
    Process(std::vector<std::uint32_t> pixels, int target, std::uint8_t level, int maxPasses = kMaxFoldPasses);
    // Keeps the top `level` bits of each channel; throws as the constructor.
    static std::uint32_t MaskForLevel(std::uint8_t level);

    void Add(std::span<const std::uint32_t> colours);
    void Add(int nodeIndex, std::uint32_t colour);
    bool FoldSmallestNode(int take);
    // (nearest-palette lookup, palette as 0x00RRGGBB).
    std::pair<LookupFn, std::vector<std::uint32_t>> PrepareLookup() const;
    static LookupFn MakeLookupFn(std::vector<_0RGB> palette);
    static int Distance(_0RGB entry, std::uint32_t colour);
    int CountNotDoneNodes() const;

    const std::vector<Node>& Nodes() const { return _nodes; }
    std::uint8_t Level() const { return _level; }

    // Diagnostics.
    static std::string Dump(const Node& node);
    bool DumpNotDoneNodesToFile(const std::filesystem::path& path) const;

private:
    static std::uint64_t Key(std::uint32_t colour, std::uint8_t level) { return (std::uint64_t(level) << 24) | colour; }
    int AppendNode(std::uint32_t colour, std::uint8_t level);

    std::unordered_map<std::uint32_t, int> _lookup;
    std::vector<Node> _nodes;
    std::uint8_t _level;
    std::uint32_t _mask;
    // (colour, level) of each node not yet done; at most one exists per key.
    std::unordered_map<std::uint64_t, int> _openByKey;
    int _notDone = 0;
};

} // namespace geometry::ImageAlgorithms
