#include "TreeBuilders.h"

#include "document/CraftingDocumentRGB.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingMatrix.h"
#include "document/ElementWithStrokeAndFill.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingElementLeaf.h"
#include "document/XY.h"
#include "document/image/RasterImageElement.h"
#include "document/lettering/LetteringElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace document;
using namespace document::test;
namespace ext = document::CraftingElementTypeExtension;

TEST(CraftingMatrix, NewMatrixIsAllZeroAndIdentityMapsPointsToThemselves) {
    const CraftingMatrix zero;
    EXPECT_EQ(zero.MapPoint(7, -3), (gfx::Point{0, 0}));
    const CraftingMatrix identity = CraftingMatrix::CreateIdentity();
    EXPECT_EQ(identity.MapPoint(7, -3), (gfx::Point{7, -3}));
    EXPECT_EQ(identity.ToSVG(), "matrix(1 0 0 1 0 0)");
}

TEST(CraftingMatrix, TextForms) {
    struct Case {
        CraftingMatrix matrix;
        const char* svg;
    };
    const Case cases[] = {
        {{1, 0, 0, 1, 12.5f, -3}, "matrix(1 0 0 1 12.5 -3)"},
        {{0.1f, -0.25f, 1e-3f, 2, 1000000, 0.3f}, "matrix(0.1 -0.25 0.001 2 1000000 0.3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.matrix.ToSVG(), c.svg);
}

TEST(CraftingMatrix, GraphicsMatrixConversionsKeepSvgOrder) {
    const CraftingMatrix m{1, 2, 3, 4, 5, 6};
    const gfx::Matrix g = m.ToGraphicsMatrix();
    EXPECT_EQ(g, gfx::Matrix::makeAll(1, 3, 5, 2, 4, 6));
    EXPECT_EQ(m.MapPoint(10, 20), g.mapXY(10, 20));
    EXPECT_EQ(CraftingMatrix::FromGraphicsMatrix(g), m);

    // The perspective row is dropped when writing back.
    CraftingMatrix target;
    target.SetFromGraphicsMatrix(gfx::Matrix::makeAll(1, 3, 5, 2, 4, 6, 0.5f, 0.5f, 2));
    EXPECT_EQ(target, m);
}

TEST(CraftingDocumentRGB, HexTextForms) {
    struct Case {
        const char* text;
        std::optional<CraftingDocumentRGB> colour;
    };
    const Case cases[] = {
        {"#0A0b0C", CraftingDocumentRGB{10, 11, 12}},
        {"##ff8000", CraftingDocumentRGB{255, 128, 0}},
        {"  #00ff00 ", std::nullopt}, // leading space hides the "#"
        {"#  00ff00\t", CraftingDocumentRGB{0, 255, 0}},
        {"fff", CraftingDocumentRGB{0, 0x0f, 0xff}}, // a plain number, not the short form
        {"#ff00ff00", CraftingDocumentRGB{0x00, 0xff, 0x00}},
        {"#1ff00ff00", std::nullopt}, // beyond 32 bits
        {"#-10", std::nullopt},
        {"#xyz", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CraftingDocumentRGB::FromHex(c.text), c.colour) << c.text;
    EXPECT_EQ((CraftingDocumentRGB{10, 11, 12}).Hex(), "#0a0b0c");
    EXPECT_EQ((CraftingDocumentRGB{255, 128, 0}).Hex(), "#ff8000");
}

TEST(XY, NotANumberIsNeverEqual) {
    EXPECT_EQ((XY{1, 2}), (XY{1, 2}));
    EXPECT_NE((XY{NAN, 2}), (XY{NAN, 2}));
    EXPECT_EQ(std::hash<XY>{}(XY{1, 2}), std::hash<XY>{}(XY{1, 2}));
}

TEST(Containers, GroupFlagsFollowChildrenAndRootIgnoresSetters) {
    GroupElement empty;
    EXPECT_TRUE(empty.IsHidden());
    EXPECT_TRUE(empty.IsLocked());

    GroupElement group;
    PathElement* hidden = add(group, makePath("M0 0L1 1"));
    add(group, makePath("M0 0L1 1"));
    hidden->SetIsHidden(true);
    EXPECT_FALSE(group.IsHidden());

    group.SetIsSelected(true);
    group.SetIsHidden(true);
    group.SetIsLocked(true);
    group.SetForMultiply(true);
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(group.IsHidden());
    EXPECT_FALSE(group.IsLocked());
    EXPECT_FALSE(group.ForMultiply());

    RootElement root;
    root.SetIsSelected(true);
    root.SetIsHidden(true);
    root.SetTransform(CraftingMatrix::CreateIdentity());
    root.SetForMultiply(true);
    EXPECT_FALSE(root.IsSelected());
    EXPECT_FALSE(root.IsHidden());
    EXPECT_FALSE(root.Transform());
    EXPECT_TRUE(root.ForMultiply());
    EXPECT_TRUE(root.IsRootElement());
}

TEST(Containers, GroupCloneIsDeepWithParentsRelinked) {
    RootElement root;
    GroupElement* outer = add(root, makeGroup(translation(5, 0), true));
    outer->SetName("outer");
    outer->SetIsExpanded(true);
    GroupElement* inner = add(*outer, makeGroup(std::nullopt, true));
    add(*inner, makePath("M0 0L1 1"));

    const std::unique_ptr<ICraftingDocumentElement> copy = outer->Clone();
    auto& group = dynamic_cast<GroupElement&>(*copy);
    EXPECT_EQ(group.Parent(), nullptr);
    EXPECT_EQ(group.Name(), "outer");
    EXPECT_TRUE(group.IsAttached());
    EXPECT_TRUE(group.IsExpanded());
    EXPECT_EQ(group.Transform(), translation(5, 0));
    ASSERT_EQ(group.Children().size(), 1u);
    ICraftingDocumentElement* innerCopy = group.Children()[0].get();
    EXPECT_NE(innerCopy, inner);
    EXPECT_EQ(innerCopy->Parent(), &group);
    ASSERT_EQ(innerCopy->Children().size(), 1u);
    EXPECT_EQ(innerCopy->Children()[0]->Parent(), innerCopy);

    root.SetForMultiply(true);
    const std::unique_ptr<RootElement> rootCopy = root.CloneRoot();
    EXPECT_FALSE(rootCopy->ForMultiply());
    EXPECT_EQ(rootCopy->Children()[0]->Parent(), rootCopy.get());
}

namespace {
// An element class the model does not know.
class ForeignElement final : public ICraftingDocumentElement {
public:
    ICraftingDocumentElement* Parent() const override { return nullptr; }
    void SetParent(ICraftingDocumentElement*) override {}
    std::span<const std::unique_ptr<ICraftingDocumentElement>> Children() const override { return {}; }
    const std::optional<CraftingMatrix>& Transform() const override { return NoTransform(); }
    void SetTransform(std::optional<CraftingMatrix>) override {}
    const std::optional<std::string>& Name() const override { return NoName(); }
    bool IsSelected() const override { return false; }
    void SetIsSelected(bool) override {}
    bool ForMultiply() const override { return false; }
    void SetForMultiply(bool) override {}
    bool IsHidden() const override { return false; }
    void SetIsHidden(bool) override {}
    bool IsLocked() const override { return false; }
    void SetIsLocked(bool) override {}
    bool IsOutsideCanvas() const override { return false; }
    void SetIsOutsideCanvas(bool) override {}
    std::unique_ptr<ICraftingDocumentElement> Clone() const override { return std::make_unique<ForeignElement>(); }
};
} // namespace

TEST(CraftingElementTypeExtension, ElementTypeByClassAndForeignKindsRefused) {
    RootElement root;
    GroupElement group;
    PathElement path;
    EXPECT_EQ(ext::ElementType(&root), CraftingElementType::root);
    EXPECT_EQ(ext::ElementType(&group), CraftingElementType::group);
    EXPECT_EQ(ext::ElementType(&path), CraftingElementType::path);
    EXPECT_EQ(ext::ElementTypeUsage(&group), CraftingUsage::none);
    path.SetPathType(CraftingPathType::print);
    EXPECT_EQ(ext::ElementTypeUsage(&path), CraftingUsage::printing);

    ForeignElement foreign;
    for (const ICraftingDocumentElement* element : {static_cast<const ICraftingDocumentElement*>(&foreign),
                                                    static_cast<const ICraftingDocumentElement*>(nullptr)}) {
        try {
            ext::ElementType(element);
            ADD_FAILURE() << "a foreign element kind was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Unexpected element value.");
        }
    }
}

// The casts by kind give what a cross-cast gives, for every class and for one
// the model does not know.
TEST(CraftingElementTypeExtension, CastsByKindAgreeWithCrossCasts) {
    RootElement root;
    GroupElement group;
    PathElement path;
    LetteringElement lettering;
    RasterImageElement image;
    ForeignElement foreign;
    const std::pair<const char*, ICraftingDocumentElement*> elements[] = {
        {"root", &root}, {"group", &group}, {"path", &path}, {"lettering", &lettering},
        {"image", &image}, {"foreign", &foreign}, {"none", nullptr}};
    for (const auto& [name, element] : elements) {
        SCOPED_TRACE(name);
        const ICraftingDocumentElement* seen = element;
        EXPECT_EQ(ext::AsLeaf(element), dynamic_cast<ICraftingElementLeaf*>(element));
        EXPECT_EQ(ext::AsLeaf(seen), dynamic_cast<const ICraftingElementLeaf*>(seen));
        EXPECT_EQ(ext::AsContainer(element), dynamic_cast<ICraftingDocumentElementWithChildren*>(element));
        EXPECT_EQ(ext::AsContainer(seen), dynamic_cast<const ICraftingDocumentElementWithChildren*>(seen));
        EXPECT_EQ(ext::AsImageElement(element), dynamic_cast<ICraftingDocumentImageElement*>(element));
        EXPECT_EQ(ext::AsImageElement(seen), dynamic_cast<const ICraftingDocumentImageElement*>(seen));
        EXPECT_EQ(ext::AsLetteringElement(element), dynamic_cast<ICraftingDocumentLetteringElement*>(element));
        EXPECT_EQ(ext::AsLetteringElement(seen), dynamic_cast<const ICraftingDocumentLetteringElement*>(seen));
        EXPECT_EQ(ext::AsStrokedAndFilled(seen), dynamic_cast<const ElementWithStrokeAndFill*>(seen));
    }
}

TEST(CraftingElementTypeExtension, TopMostAttachedGroupAndMaterialColor) {
    RootElement root;
    GroupElement* attached = add(root, makeGroup(std::nullopt, true));
    GroupElement* plain = add(*attached, makeGroup());
    PathElement* first = add(*plain, makePath("M0 0L1 1"));
    PathElement* second = add(*attached, makePath("M0 0L1 1"));
    first->SetMaterialColor({255, 0, 0});
    second->SetMaterialColor({0, 0, 255});
    PathElement* loose = add(root, makePath("M0 0L1 1"));
    loose->SetMaterialColor({0, 255, 0});

    EXPECT_EQ(ext::TopMostAttachedGroupElement(first), attached);
    EXPECT_TRUE(ext::IsInAttachedGroup(first));
    EXPECT_EQ(ext::TopMostAttachedGroupElement(loose), loose);
    EXPECT_FALSE(ext::IsInAttachedGroup(loose));
    EXPECT_TRUE(ext::IsParentGroupType(first));
    EXPECT_FALSE(ext::IsParentGroupType(loose));

    // Every member of an attached group shares its first path's material.
    EXPECT_EQ(ext::MaterialColor(second), (CraftingDocumentRGB{255, 0, 0}));
    EXPECT_EQ(ext::MaterialColor(loose), (CraftingDocumentRGB{0, 255, 0}));
    GroupElement* empty = add(root, makeGroup(std::nullopt, true));
    EXPECT_EQ(ext::MaterialColor(empty), (CraftingDocumentRGB{255, 255, 255}));

    // An attached group inside a plain group is still found.
    GroupElement* outerPlain = add(root, makeGroup());
    GroupElement* innerAttached = add(*outerPlain, makeGroup(std::nullopt, true));
    PathElement* deep = add(*innerAttached, makePath("M0 0L1 1"));
    EXPECT_EQ(ext::TopMostAttachedGroupElement(deep), innerAttached);
}

TEST(CraftingElementTypeExtension, SetGroupExpandedTogglesContainersOnly) {
    GroupElement group;
    PathElement path;
    EXPECT_TRUE(ext::SetGroupExpanded(&group));
    EXPECT_TRUE(ext::IsGroupExpanded(&group));
    EXPECT_TRUE(ext::SetGroupExpanded(&group));
    EXPECT_FALSE(ext::IsGroupExpanded(&group));
    EXPECT_FALSE(ext::SetGroupExpanded(&path));
    EXPECT_FALSE(ext::IsGroupExpanded(&path));
}
