#include "EditingTree.h"
#include "LetteringTestHelper.h"
#include "TreeBuilders.h"

#include "document/PathProperties.h"

#include <gtest/gtest.h>

#include <functional>

using namespace document;
using namespace document::test;

namespace {

constexpr CraftingDocumentRGB kWhite{255, 255, 255};
constexpr CraftingDocumentRGB kBlack{0, 0, 0};
constexpr CraftingDocumentRGB kRed{255, 0, 0};
constexpr CraftingDocumentRGB kGreen{0, 255, 0};
constexpr CraftingDocumentRGB kBlue{0, 0, 255};
constexpr CraftingDocumentRGB kGrey{128, 128, 128};

using PathType = CraftingPathType;
using State = PathPropertyState;

// Every path of the tree typed by the first letter of its name:
// c cut, p print, n pen, f perforated cut, s score, g guide.
void typeByName(EditingTree& tree) {
    for (ICraftingDocumentElement* leaf : CraftingExtensions::GetLeafNodes(tree.root())) {
        auto* path = dynamic_cast<PathElement*>(leaf);
        if (!path) continue;
        switch (path->Name()->front()) {
        case 'c': path->SetPathType(PathType::cut); break;
        case 'p': path->SetPathType(PathType::print); break;
        case 'n': path->SetPathType(PathType::pen); break;
        case 'f': path->SetPathType(PathType::perforated_cut); break;
        case 's': path->SetPathType(PathType::score); break;
        case 'g': path->SetPathType(PathType::guide); break;
        }
    }
}

} // namespace

TEST(PathProperties, ReadersWithoutSelectionKnowNothing) {
    EditingTree tree("c1 p1");
    const CraftingDocument& doc = tree.doc();
    EXPECT_EQ(doc.GetSelectedPathName(), "");
    EXPECT_EQ(doc.GetSelectedPathStrokeColor(), (ICraftingDocument::SelectedValue<CraftingDocumentRGB>{}));
    EXPECT_EQ(doc.GetSelectedPathFillColor().first, State::unknown);
    EXPECT_EQ(doc.GetSelectedPathStrokeWidth(), (ICraftingDocument::SelectedValue<float>{}));
    EXPECT_EQ(doc.GetSelectedPathStrokeCutLength().first, State::unknown);
    EXPECT_EQ(doc.GetSelectedPathStrokeGapLength().first, State::unknown);
    EXPECT_EQ(doc.GetSelectedPathStrokeOpacity().first, State::unknown);
    EXPECT_EQ(doc.GetSelectedPathGuideColor(), (ICraftingDocument::SelectedValue<CraftingGuideColor>{}));
    EXPECT_EQ(doc.GetSelectedPathMaterialColor(), (ICraftingDocument::SelectedValue<CraftingDocumentRGB>{}));
    EXPECT_EQ(doc.GetSelectedPathPrintMaterialColor().first, State::unknown);
}

TEST(PathProperties, ThreeStateReadersKeepTheFirstValue) {
    EditingTree tree("c1 c2 f1 f2 p1 g1");
    typeByName(tree);
    tree.path("c2")->SetStroke(kBlack);
    tree.path("c1")->SetStrokeWidth(0.5f);
    tree.path("c2")->SetStrokeWidth(0.5f);
    tree.path("f1")->SetStrokeWidth(0.5f);
    tree.path("f1")->SetStrokeCutLength(2.0f);
    tree.path("f2")->SetStrokeCutLength(2.0f);
    tree.path("f2")->SetStrokeGapLength(1.0f);
    tree.path("p1")->SetMaterialColor(kGreen);
    tree.path("c1")->SetMaterialColor(kRed);
    CraftingDocument& doc = tree.doc();

    tree.select("c1 c2");
    EXPECT_EQ(doc.GetSelectedPathStrokeColor(), std::make_pair(State::mixed, std::optional<CraftingDocumentRGB>()));
    EXPECT_EQ(doc.GetSelectedPathStrokeWidth(), std::make_pair(State::on, std::optional(0.5f)));
    tree.select("c1 f1 f2");
    EXPECT_EQ(doc.GetSelectedPathStrokeCutLength(), std::make_pair(State::on, std::optional(2.0f)));
    EXPECT_EQ(doc.GetSelectedPathStrokeGapLength(), std::make_pair(State::mixed, std::optional<float>()));
    EXPECT_EQ(doc.GetSelectedPathStrokeWidth(), std::make_pair(State::mixed, std::optional(0.5f)));
    tree.select("p1 g1");
    EXPECT_EQ(doc.GetSelectedPathMaterialColor(), std::make_pair(State::unknown, std::optional<CraftingDocumentRGB>()));
    EXPECT_EQ(doc.GetSelectedPathPrintMaterialColor(), std::make_pair(State::on, std::optional(kGreen)));
    tree.select("c1 c2 p1");
    EXPECT_EQ(doc.GetSelectedPathMaterialColor(), std::make_pair(State::mixed, std::optional(kRed)));
    tree.select("g1");
    EXPECT_EQ(doc.GetSelectedPathStrokeOpacity().first, State::on);
    EXPECT_EQ(doc.GetSelectedPathName(), "g1");
    tree.select("g1 c1");
    EXPECT_EQ(doc.GetSelectedPathName(), "");
}

TEST(PathProperties, SelectedPathPropertiesFlagsASingleLettering) {
    installDejaVuLetteringHelper();
    EditingTree tree("n1 n2 c1");
    typeByName(tree);
    tree.path("n1")->SetPenType("fine");
    tree.path("n2")->SetPenType("bold");
    auto& root = static_cast<RootElement&>(*tree.root());
    auto* lettering = add(root, makeLettering("Ab", letteringProperties()));

    tree.doc().SetSelectedNone();
    lettering->SetIsSelected(true);
    auto [single, properties] = tree.doc().GetSelectedPathProperties();
    EXPECT_TRUE(single);
    EXPECT_EQ(properties.PathTypeState, State::on);
    EXPECT_EQ(properties.PathType, PathType::cut);

    tree.select("n1 n2");
    std::tie(single, properties) = tree.doc().GetSelectedPathProperties();
    EXPECT_FALSE(single);
    EXPECT_EQ(properties.PathTypeState, State::on);
    EXPECT_EQ(properties.PenTypeState, State::mixed);
    EXPECT_EQ(properties.PenType, "fine");

    tree.select("n1 c1");
    std::tie(single, properties) = tree.doc().GetSelectedPathProperties();
    EXPECT_EQ(properties.PathTypeState, State::mixed);
    EXPECT_EQ(properties.PenTypeState, State::on);
}

TEST(PathProperties, SettersSupplyTheSecondValueOnlyWhereNoneWasSet) {
    using Colour = std::optional<CraftingDocumentRGB>;
    struct Looks {
        Colour stroke, fill;
        std::optional<float> width;
    };
    struct Case {
        const char* name;
        std::function<void(CraftingDocument&)> set;
        Looks first, second;
    };
    // "c1" starts with stroke width 2 and no colours, "c2" with grey stroke and fill and no width.
    const Case cases[] = {
        {"stroke colour", [](auto& d) { d.SetSelectedPathsStrokeColor(kRed, 0.3f); },
         {kRed, Colour(), 2.0f}, {kRed, kGrey, 0.3f}},
        {"stroke off", [](auto& d) { d.SetSelectedPathsStrokeColorOff(kGreen); },
         {Colour(), kGreen, 2.0f}, {Colour(), kGrey, std::nullopt}},
        {"stroke width", [](auto& d) { d.SetSelectedPathsStrokeWidth(0.7f, kBlue); },
         {kBlue, Colour(), 0.7f}, {kGrey, kGrey, 0.7f}},
        {"fill colour", [](auto& d) { d.SetSelectedPathsFillColor(kGreen); },
         {Colour(), kGreen, 2.0f}, {kGrey, kGreen, std::nullopt}},
        {"fill off", [](auto& d) { d.SetSelectedPathsFillColorOff(kBlue, 0.4f); },
         {kBlue, Colour(), 2.0f}, {kGrey, Colour(), 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree("c1 c2");
        tree.path("c1")->SetStrokeWidth(2.0f);
        tree.path("c2")->SetStroke(kGrey);
        tree.path("c2")->SetFill(kGrey);
        tree.select("c1 c2");
        c.set(tree.doc());
        for (const auto& [name, looks] : {std::pair{"c1", c.first}, std::pair{"c2", c.second}}) {
            const PathElement* path = tree.path(name);
            EXPECT_EQ(path->Stroke(), looks.stroke) << name;
            EXPECT_EQ(path->Fill(), looks.fill) << name;
            EXPECT_EQ(path->StrokeWidth(), looks.width) << name;
        }
    }
}

TEST(PathProperties, TypedSettersTouchOnlyTheirPathType) {
    EditingTree tree("f1 f2 c1 g1 n1");
    typeByName(tree);
    tree.path("f1")->SetStrokeCutLength(3.0f);
    tree.path("f2")->SetStrokeCutLength(3.0f);
    tree.path("g1")->SetStrokeOpacity(0.5f);
    CraftingDocument& doc = tree.doc();

    tree.select("c1");
    EXPECT_FALSE(doc.SetSelectedPathsStrokeCutLength(5.0f));
    EXPECT_EQ(tree.path("c1")->StrokeCutLength(), std::nullopt);
    tree.select("f1 f2 c1");
    EXPECT_FALSE(doc.SetSelectedPathsStrokeCutLength(3.0f));
    EXPECT_TRUE(doc.SetSelectedPathsStrokeGapLength(1.5f));
    EXPECT_EQ(tree.path("f2")->StrokeGapLength(), 1.5f);
    EXPECT_FALSE(doc.SetSelectedPathsStrokeGapLength(1.5f));
    tree.select("g1 c1");
    EXPECT_FALSE(doc.SetSelectedPathsStrokeOpacity(0.5f));
    EXPECT_TRUE(doc.SetSelectedPathsStrokeOpacity(0.8f));
    doc.SetSelectedPathsGuideColor(CraftingGuideColor::Cyan);
    EXPECT_EQ(tree.path("g1")->GuideColor(), CraftingGuideColor::Cyan);
    EXPECT_EQ(tree.path("c1")->GuideColor(), std::nullopt);
    EXPECT_EQ(tree.path("c1")->StrokeOpacity(), std::nullopt);
    tree.select("n1 c1");
    doc.SetSelectedPathsPenType("fine", 0.3f);
    EXPECT_EQ(tree.path("n1")->PenType(), "fine");
    EXPECT_EQ(tree.path("n1")->StrokeWidth(), 0.3f);
    EXPECT_EQ(tree.path("c1")->PenType(), std::nullopt);

    tree.select("c1");
    EXPECT_TRUE(doc.SetSelectedPathsName("outline"));
    EXPECT_FALSE(doc.SetSelectedPathsName("outline"));
    EXPECT_EQ(tree.doc().GetSelectedPathName(), "outline");
}

TEST(PathProperties, MaterialColourReachesTheWholeAttachedGroupButGuides) {
    EditingTree tree("A{c1 p1 g1 B[c2]} p2 c3");
    typeByName(tree);
    tree.select("c1 p2 c3");
    tree.doc().SetSelectedPathsMaterialColor(kRed);
    for (const char* name : {"c1", "p1", "c2", "c3"}) EXPECT_EQ(tree.path(name)->MaterialColor(), kRed) << name;
    EXPECT_EQ(tree.path("g1")->MaterialColor(), kWhite);
    EXPECT_EQ(tree.path("p2")->MaterialColor(), kWhite);
}

TEST(PathProperties, ConvertersSetTypeRecordAndMaterial) {
    struct Case {
        const char* name;
        PathType from;
        bool inAttachedGroup;
        std::function<void(CraftingDocument&)> convert;
        PathType to;
        CraftingDocumentRGB material;
        std::optional<CraftingDocumentRGB> stroke, fill;
        std::optional<float> width;
    };
    const auto toPrint = [](CraftingDocument& d) { d.ConvertSelectedPathsToPrint(); };
    const auto toCut = [](CraftingDocument& d) { d.ConvertSelectedPathsToCut(); };
    const auto toPen = [](CraftingDocument& d) { d.ConvertSelectedPathsToPen("fine", 0.4f); };
    const auto toScore = [](CraftingDocument& d) { d.ConvertSelectedPathsToScore(); };
    const auto toEngrave = [](CraftingDocument& d) { d.ConvertSelectedPathsToEngrave(); };
    const auto toDeboss = [](CraftingDocument& d) { d.ConvertSelectedPathsToDeboss(); };
    const auto toGuide = [](CraftingDocument& d) { d.ConvertSelectedPathsToGuide(); };
    const auto none = std::optional<CraftingDocumentRGB>();
    // The source path has material red, a green fill and a grey stroke of width 2.
    const Case cases[] = {
        {"score to print", PathType::score, false, toPrint, PathType::print, kWhite, kBlack, none, 1.0f},
        {"cut to print", PathType::cut, false, toPrint, PathType::print, kWhite, none, kRed, std::nullopt},
        {"perforated to print", PathType::perforated_cut, false, toPrint, PathType::print, kWhite, none, kWhite, std::nullopt},
        {"pen to print", PathType::pen, false, toPrint, PathType::print, kWhite, kGrey, none, 2.0f},
        {"print to cut", PathType::print, false, toCut, PathType::cut, kGreen, none, none, std::nullopt},
        {"print to cut, attached", PathType::print, true, toCut, PathType::cut, kRed, none, none, std::nullopt},
        {"guide to cut", PathType::guide, false, toCut, PathType::cut, kWhite, none, none, std::nullopt},
        {"pen to cut", PathType::pen, false, toCut, PathType::cut, kRed, none, none, std::nullopt},
        {"cut to pen", PathType::cut, false, toPen, PathType::pen, kWhite, kBlue, none, 0.4f},
        {"print to pen", PathType::print, false, toPen, PathType::pen, kWhite, kGrey, none, 0.4f},
        {"cut to score", PathType::cut, false, toScore, PathType::score, kRed, none, none, std::nullopt},
        {"print to engrave", PathType::print, false, toEngrave, PathType::engrave, kWhite, none, none, std::nullopt},
        {"score to deboss", PathType::score, false, toDeboss, PathType::deboss, kRed, none, none, std::nullopt},
        {"cut to guide", PathType::cut, false, toGuide, PathType::guide, kWhite, none, none, std::nullopt},
        {"cut to guide, attached", PathType::cut, true, toGuide, PathType::guide, kRed, none, none, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingTree tree(c.inAttachedGroup ? "A{x}" : "x");
        PathElement* path = tree.path("x");
        path->SetPathType(c.from);
        path->SetMaterialColor(kRed);
        path->SetFill(kGreen);
        path->SetStroke(kGrey);
        path->SetStrokeWidth(2.0f);
        path->SetPenType("old");
        tree.select("x");
        c.convert(tree.doc());
        EXPECT_EQ(path->PathType(), c.to);
        EXPECT_EQ(path->MaterialColor(), c.material);
        EXPECT_EQ(path->Stroke(), c.stroke);
        EXPECT_EQ(path->Fill(), c.fill);
        EXPECT_EQ(path->StrokeWidth(), c.width);
        EXPECT_EQ(path->PenType(), c.to == PathType::pen ? std::optional<std::string>("fine") : std::nullopt);
        const bool guide = c.to == PathType::guide;
        EXPECT_EQ(path->GuideColor(), guide ? std::optional(CraftingGuideColor::Red) : std::nullopt);
        EXPECT_EQ(path->StrokeOpacity(), guide ? std::optional(0.5f) : std::nullopt);
    }
}

TEST(PathProperties, PerforatedCutGetsThreeMillimetreDashesAndSameTypeIsSkipped) {
    EditingTree tree("f1 c1");
    typeByName(tree);
    tree.path("f1")->SetStrokeCutLength(1.0f);
    tree.path("c1")->SetMaterialColor(kRed);
    tree.select("f1 c1");
    tree.doc().ConvertSelectedPathsToPerforatedCut();
    EXPECT_EQ(tree.path("f1")->StrokeCutLength(), 1.0f); // already perforated: left alone
    EXPECT_EQ(tree.path("c1")->StrokeCutLength(), 3.0f);
    EXPECT_EQ(tree.path("c1")->StrokeGapLength(), 3.0f);
    EXPECT_EQ(tree.path("c1")->MaterialColor(), kRed);
}

TEST(PathProperties, ConvertedLetteringKeepsItsHoles) {
    installDejaVuLetteringHelper();
    CraftingDocument doc;
    auto& root = static_cast<RootElement&>(*doc.RootElement());
    LetteringElement* lettering = add(root, makeLettering("O", letteringProperties("20")));
    lettering->SetIsSelected(true);
    doc.ConvertSelectedPathsToPrint();
    EXPECT_EQ(lettering->PathType(), PathType::print);
    EXPECT_EQ(lettering->FillRule(), FillRule::nonzero);
    const std::optional<gfx::Path> outline = lettering->ParsePathData();
    ASSERT_TRUE(outline);
    const gfx::Rect box = *outline->computeTightBounds();
    const float middleY = (box.top + box.bottom) / 2;
    EXPECT_FALSE(outline->contains((box.left + box.right) / 2, middleY)); // the counter
    EXPECT_TRUE(outline->contains(box.left + 0.5f, middleY));             // the ring
}
