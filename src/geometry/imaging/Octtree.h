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

    // The nearest palette entry of a colour, the first of equals. Answers are
    // remembered in a fixed direct-mapped table: a photo has millions of
    // distinct colours, and a map of all of them would outgrow the picture.
    class Nearest {
    public:
        explicit Nearest(std::vector<_0RGB> palette);
        std::uint32_t operator()(std::uint32_t c) {
            if (c == m_lastColour) return m_lastAnswer;
            m_lastColour = c;
            const std::uint32_t box = ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x3E0u) | ((c >> 3) & 0x1Fu);
            std::uint16_t& winner = m_boxes[box];
            if (winner == kUnknown) winner = boxWinner(box);
            if (winner != kMixed) return m_lastAnswer = m_colours[winner];
            Slot& slot = m_slots[(c * 2654435761u) >> (32 - kSlotBits)];
            if (slot.colour != c) slot = {c, m_colours[search(c)]};
            return m_lastAnswer = slot.answer;
        }

    private:
        struct Slot {
            std::uint32_t colour = 0xFFFFFFFFu; // no 24-bit colour matches
            std::uint32_t answer = 0;
        };
        static constexpr int kSlotBits = 16;
        static constexpr std::uint16_t kUnknown = 0xFFFF, kMixed = 0xFFFE;
        // Each entry wins in a convex region of the colour cube (ties go to
        // the first), so an 8 x 8 x 8 box whose eight corners one entry wins
        // is that entry's throughout. kMixed for a box that straddles regions.
        std::uint16_t boxWinner(std::uint32_t box) const;
        // The index of the nearest entry.
        std::size_t search(std::uint32_t c) const {
            if (m_palette.empty()) noPalette();
            const int r = int((c >> 16) & 0xFFu), g = int((c >> 8) & 0xFFu), b = int(c & 0xFFu);
            std::size_t best = 0;
            int bestDistance = 0x7FFFFFFF;
            for (std::size_t i = 0; i < m_palette.size(); ++i) {
                const int dr = int(m_palette[i].r) - r, dg = int(m_palette[i].g) - g, db = int(m_palette[i].b) - b;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) best = i, bestDistance = d;
            }
            return best;
        }
        [[noreturn]] static void noPalette();

        std::vector<_0RGB> m_palette;
        std::vector<std::uint32_t> m_colours; // the entries as 0x00RRGGBB
        std::vector<Slot> m_slots;
        std::vector<std::uint16_t> m_boxes; // 32 x 32 x 32 boxes of 8 levels a channel
        std::uint32_t m_lastColour = 0xFFFFFFFFu;
        std::uint32_t m_lastAnswer = 0;
    };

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
    // Folds the least-used buckets until target remain or the passes run out.
    void FoldTo(int target, int maxPasses = kMaxFoldPasses);
    // The mapping to the palette PrepareLookup gives, and that palette.
    std::pair<Nearest, std::vector<std::uint32_t>> PrepareNearest() const;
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

    // The node of each colour bucket at the tree's level: an array indexed by
    // the kept bits up to level 6 (262,144 entries), a map beyond.
    int& BucketNode(std::uint32_t masked);
    std::vector<int> _direct;
    std::unordered_map<std::uint32_t, int> _lookup;
    std::vector<Node> _nodes;
    std::uint8_t _level;
    std::uint32_t _mask;
    // (colour, level) of each node not yet done; at most one exists per key.
    std::unordered_map<std::uint64_t, int> _openByKey;
    int _notDone = 0;
};

} // namespace geometry::ImageAlgorithms
