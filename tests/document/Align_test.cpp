#include "TreeBuilders.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/arrange/CraftingExtensionsEdges.h"
#include "geometry/arrange/DistributeAlgorithm.h"

#include <gtest/gtest.h>

#include <functional>

using namespace document;
using namespace document::test;

namespace {

struct Span {
    float min, max;
};

// Boxes along one axis: each span is the box's extent on that axis, the other
// axis runs 0..10. Every box is selected.
struct Boxes {
    CraftingDocument doc;
    std::vector<PathElement*> paths;
    bool vertical;

    Boxes(std::initializer_list<Span> spans, bool vertical = false) : vertical(vertical) {
        auto& root = static_cast<RootElement&>(*doc.RootElement());
        for (const Span& s : spans) {
            const std::string a = std::to_string(s.min), b = std::to_string(s.max);
            const std::string d = vertical ? "M0 " + a + " H10 V" + b + " H0 Z" : "M" + a + " 0 H" + b + " V10 H" + a + " Z";
            paths.push_back(add(root, makePath(d)));
            paths.back()->SetIsSelected(true);
        }
    }
    std::vector<Span> spans() const {
        std::vector<Span> result;
        for (const PathElement* path : paths) {
            const gfx::Rect r = *path->TightTransformedBoundingRect();
            result.push_back(vertical ? Span{r.top, r.bottom} : Span{r.left, r.right});
        }
        return result;
    }
};

void expectSpans(const std::vector<Span>& actual, std::initializer_list<Span> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    auto it = expected.begin();
    for (const Span& s : actual) {
        EXPECT_NEAR(s.min, it->min, 1e-3);
        EXPECT_NEAR(s.max, it->max, 1e-3);
        ++it;
    }
}

using Command = std::function<void(CraftingDocument&)>;

} // namespace

TEST(Align, EdgesAndCentreLines) {
    const struct {
        const char* name;
        Command command;
        std::initializer_list<Span> before, after;
    } cases[] = {
        {"left", [](auto& d) { d.AlignLeft(); }, {{10, 20}, {40, 50}, {25, 35}}, {{10, 20}, {10, 20}, {10, 20}}},
        {"right", [](auto& d) { d.AlignRight(); }, {{20, 30}, {80, 90}, {40, 50}}, {{80, 90}, {80, 90}, {80, 90}}},
        {"centre", [](auto& d) { d.AlignCenter(); }, {{0, 100}, {200, 220}}, {{0, 100}, {40, 60}}},
        {"top", [](auto& d) { d.AlignTop(); }, {{10, 20}, {40, 50}, {25, 35}}, {{10, 20}, {10, 20}, {10, 20}}},
        {"bottom", [](auto& d) { d.AlignBottom(); }, {{20, 30}, {80, 90}}, {{80, 90}, {80, 90}}},
        {"middle", [](auto& d) { d.AlignMiddle(); }, {{0, 100}, {200, 220}}, {{0, 100}, {40, 60}}},
        {"one element", [](auto& d) { d.AlignLeft(); }, {{40, 50}}, {{40, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        Boxes boxes(c.before, name == "top" || name == "bottom" || name == "middle");
        EXPECT_EQ(boxes.doc.CanAlign(), c.before.size() >= 2);
        c.command(boxes.doc);
        expectSpans(boxes.spans(), c.after);
    }
}

TEST(Align, DistributeSpreadsTheMiddleItemsWithEqualGaps) {
    const struct {
        const char* name;
        std::initializer_list<Span> before, after;
    } cases[] = {
        {"gaps", {{0, 10}, {15, 25}, {50, 60}, {100, 110}},
         {{0, 10}, {33.3333f, 43.3333f}, {66.6667f, 76.6667f}, {100, 110}}},
        {"overlap", {{0, 10}, {5, 45}, {10, 50}, {15, 55}, {60, 70}},
         {{0, 10}, {-7.5f, 32.5f}, {15, 55}, {37.5f, 77.5f}, {60, 70}}},
        {"spanning", {{0, 100}, {50, 70}, {5, 25}}, {{0, 100}, {60, 80}, {20, 40}}},
    };
    for (const auto& c : cases) {
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? " vertical" : " horizontal"));
            Boxes boxes(c.before, vertical);
            vertical ? boxes.doc.DistributeVertically() : boxes.doc.DistributeHorizontally();
            expectSpans(boxes.spans(), c.after);
        }
    }
}

TEST(Align, DistributeBreaksTiesByListOrder) {
    using Item = std::pair<double, double>;
    const auto min = [](const Item& i) { return i.first; };
    const auto max = [](const Item& i) { return i.second; };
    // Two share the smallest start and two the largest end: the first listed
    // is first and the last listed is last; the others move.
    const std::vector<Item> items{{0, 10}, {0, 20}, {40, 60}, {50, 60}};
    std::vector<geometry::DistributeAlgorithm::Move> moves = geometry::DistributeAlgorithm::Distribute<Item>(items, min, max).toVector();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].first, 1);
    EXPECT_EQ(moves[1].first, 2);
    // Room 40 minus widths 40: no gap at all.
    EXPECT_DOUBLE_EQ(moves[0].second, 10);
    EXPECT_DOUBLE_EQ(moves[1].second, -10);
}

TEST(Align, ElementsInsideTransformedGroupsMoveInDocumentSpace) {
    CraftingDocument doc;
    auto& root = static_cast<RootElement&>(*doc.RootElement());
    PathElement* loose = add(root, makePath("M0 0 H10 V10 H0 Z"));
    GroupElement* group = add(root, makeGroup(CraftingMatrix{0, 2, -2, 0, 100, 50}));
    PathElement* inner = add(*group, makePath("M0 0 H5 V5 H0 Z"));
    loose->SetIsSelected(true);
    inner->SetIsSelected(true);
    doc.AlignRight();
    EXPECT_NEAR(loose->TightTransformedBoundingRect()->right, 100, 1e-3);
    EXPECT_NEAR(inner->TightTransformedBoundingRect()->right, 100, 1e-3);
    EXPECT_NEAR(inner->TightTransformedBoundingRect()->left, 90, 1e-3); // still 10 wide in the document
}

// A design with one path whose geometry overflows the float range in the
// document: arranging must not spread non-finite numbers to the other paths.
TEST(Align, GeometryBeyondTheFloatRangeLeavesTheOtherPathsIntact) {
    namespace ext = ICraftingDocumentExtensions;
    const auto kyx = [](const std::string& hostile) {
        const std::string square = "<path d=\"M0 0 H10 V10 H0 Z\" transform=\"matrix(1 0 0 1 20 30)\"/>";
        return "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\">" + square + square + hostile + "</kyx>";
    };
    // Relative steps that add up beyond the range are refused when read.
    const auto opened = CraftingDocument::Create();
    EXPECT_THROW(ext::OpenKYX(*opened, kyx("<path d=\"M0 0 l3e38 0 l3e38 0\"/>")), CraftingDocumentOpenSaveException);
    EXPECT_TRUE(opened->RootElement()->Children().empty());

    const struct {
        const char* path;
        bool hasBounds;
    } hostile[] = {
        {"<path d=\"M0 0 L3e38 3e38\" transform=\"matrix(10 0 0 10 0 0)\"/>", false},
        {"<g transform=\"matrix(10 0 0 10 0 0)\"><path d=\"M0 0 L3e38 3e38\"/></g>", false},
        {"<path d=\"M-3e38 -3e38 L3e38 3e38\"/>", true}, // its width and height overflow
    };
    const Command commands[] = {
        [](auto& d) { d.AlignLeft(); },   [](auto& d) { d.AlignRight(); },  [](auto& d) { d.AlignCenter(); },
        [](auto& d) { d.AlignTop(); },    [](auto& d) { d.AlignBottom(); }, [](auto& d) { d.AlignMiddle(); },
        [](auto& d) { d.DistributeHorizontally(); }, [](auto& d) { d.DistributeVertically(); },
    };
    for (const auto& h : hostile) {
        for (size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE(std::string(h.path) + " command " + std::to_string(i));
            CraftingDocument doc;
            ext::OpenKYX(doc, kyx(h.path));
            for (ICraftingDocumentElement* element : doc.Elements()) element->SetIsSelected(true);
            commands[i](doc);
            for (ICraftingDocumentElement* element : doc.Elements())
                EXPECT_TRUE(!element->Transform() || element->Transform()->IsFinite());
            // Without bounds the path takes no part; the squares already line up.
            const auto& children = doc.RootElement()->Children();
            if (!h.hasBounds) {
                EXPECT_EQ(children[0]->Transform(), (CraftingMatrix{1, 0, 0, 1, 20, 30}));
                EXPECT_EQ(children[1]->Transform(), (CraftingMatrix{1, 0, 0, 1, 20, 30}));
            }
            // The file reads back as it was written.
            const std::string saved = ext::SaveKYX(doc, false);
            CraftingDocument reopened;
            ext::OpenKYX(reopened, saved);
            EXPECT_EQ(ext::SaveKYX(reopened, false), saved);
        }
    }
}

TEST(Align, FlipMatricesMirror) {
    const gfx::Matrix flip = geometry::CraftingExtensions::CreateFlipMatrix(30);
    EXPECT_EQ(flip.mapXY(10, 7), (gfx::Point{50, 7}));
    const gfx::Matrix m = gfx::Matrix::makeAll(2, 3, 4, 5, 6, 7);
    EXPECT_EQ(CraftingDocument::FlipHorizontal(m), gfx::Matrix::makeAll(-2, -3, 4, 5, 6, 7));
    EXPECT_EQ(CraftingDocument::FlipVertical(m), gfx::Matrix::makeAll(2, 3, 4, -5, -6, 7));
}
