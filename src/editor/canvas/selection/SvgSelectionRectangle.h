#pragma once
// The selection box around document elements, and its own model. A snapshot
// taken when the selection changes: its original rectangle is the selection's
// bounds at that moment and its scale, rotation and translation start at
// identity. Dragging transforms the box and the elements alike; the next
// selection change builds a new box.
#include "editor/canvas/selection/ISvgSelectionBoxAdjust.h"
#include "editor/canvas/selection/IWithReplaceableSelectedSvgElements.h"
#include "editor/canvas/selection/SelectionRectangleBase.h"

#include <memory>
#include <span>
#include <vector>

namespace editor {

class SvgSelectionRectangle final : public SelectionRectangleBase,
                                    public ISelectionRectangleBaseDelegate,
                                    public IWithReplaceableSelectedSvgElements,
                                    public ISvgSelectionBoxAdjust {
public:
    enum class Type { single = 0, multi = 1, group = 2 };
    struct XY {
        float x = 0;
        float y = 0;
        friend bool operator==(XY, XY) = default;
    };

    // A box on one element: its tight bounds, or (0, 0, 0, 0) without any.
    static std::unique_ptr<SvgSelectionRectangle> CreateForSingleSelection(
        const document::ICraftingDocumentElement* element);
    // A box on several elements or one whole group: their total bounds rounded
    // to 0.1 mm (ties to even), or (0, 0, 1000, 1000) without any.
    static std::unique_ptr<SvgSelectionRectangle> CreateForMultiOrGroupSelection(
        std::span<document::ICraftingDocumentElement* const> selectedElements,
        std::span<document::ICraftingDocumentElement* const> selectedElementsToBound, bool selectionIsWholeGroup);

    explicit SvgSelectionRectangle(const document::ICraftingDocumentElement* element);
    SvgSelectionRectangle(std::span<document::ICraftingDocumentElement* const> selectedElements,
                          std::span<document::ICraftingDocumentElement* const> selectedElementsToBound,
                          bool selectionIsWholeGroup);
    SvgSelectionRectangle(const SvgSelectionRectangle&) = delete;
    SvgSelectionRectangle& operator=(const SvgSelectionRectangle&) = delete;

    Type BoxType() const { return _type; }

    // The box matrix: scale, then rotate, both about the document origin, then translate.
    gfx::Matrix Matrix() const override;
    gfx::Rect OriginalRect() const override { return _originalRect; }
    bool IsVerticalFlipped() const override { return false; }
    bool IsHorizontalFlipped() const override { return false; }
    float ScaleX() const override { return Scale.x; }
    float ScaleY() const override { return Scale.y; }
    // Always locked; setting it changes nothing.
    bool ProportionalLocked() const override { return true; }
    void SetProportionalLocked(bool) override {}
    float RotationInRadians() const override { return _rotationsInRadians; }
    void SetRotationInRadians(float value) { _rotationsInRadians = value; }
    // Inside the box, or within 2 mm on the screen of its outline when the
    // conversion function is set.
    bool HitTest(gfx::Point point) const override;
    SelectionRectangleBaseProperties Properties() const override;
    std::vector<int> MultiSubDesignsToDraw() const override { return {}; }
    std::vector<MultiDesignBounds> OtherMultiDesignBoundsRectangles() const override;
    void DrawOtherMultiDesignBoundsRectangles(gfx::Canvas& canvas, const gfx::Paint& rectanglePainter,
                                              const gfx::Paint& outsidePainter) const override;
    bool IsInHoop() const override { return true; }
    bool IsOutside() const override { return _isOutside; }
    void SetIsOutside(bool value) override { _isOutside = value; }

    void AdjustRotation(float rotationDeltaInRadians) override;
    void SetScale(float scaleX, float scaleY) override;
    void AdjustTranslate(float translateDeltaX, float translateDeltaY) override;

    // Ignored by a single-element box.
    void ReplaceSelection(std::span<document::ICraftingDocumentElement* const> elements) override;

    // The four corners mapped through the box matrix, whatever the box's size.
    std::vector<std::pair<PathHandleType, gfx::Point>> CornerPathsAndTypes() const;

    XY Scale{1, 1};
    XY Translation{0, 0};

private:
    gfx::Rect _originalRect;
    float _rotationsInRadians = 0;
    Type _type = Type::single;
    std::vector<document::ICraftingDocumentElement*> _selectedElementsToBound;
    bool _isOutside = false;
};

} // namespace editor
