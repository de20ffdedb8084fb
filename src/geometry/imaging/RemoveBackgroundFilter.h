#pragma once
// Makes a picture's background transparent: the pixels within a colour
// tolerance of a picked colour, either those connected to the border or all of
// them, and then every leftover speck no larger than a share of the picture.
#include "document/CraftingDocumentRGB.h"
#include "gfx/Image.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace geometry {

class RemoveBackgroundFilter {
public:
    using TakeResult = std::function<void(gfx::Image)>;

    float ToleranceValue() const { return _toleranceValue; }
    void SetToleranceValue(float value) { _toleranceValue = value; }
    const gfx::Image& Image() const { return _image; }
    void SetImage(gfx::Image image) { _image = std::move(image); }
    document::CraftingDocumentRGB PickedColor() const { return _pickedColor; }
    void SetPickedColor(document::CraftingDocumentRGB color) { _pickedColor = color; }
    // Smallest surviving region, in 1/10,000 of the picture's area.
    float PixelGroupValue() const { return _pixelGroupValue; }
    void SetPixelGroupValue(float value) { _pixelGroupValue = value; }
    // True: every matching pixel goes; false: only those reached from the border.
    bool RemoveInnerAreaToggle() const { return _removeInnerAreaToggle; }
    void SetRemoveInnerAreaToggle(bool value) { _removeInnerAreaToggle = value; }

    // Runs FilterImage at once on the calling thread.
    static bool Process(gfx::Image image, document::CraftingDocumentRGB pickedColor, float pixelGroupValue,
                        bool removeInnerAreaToggle, float toleranceValue, const TakeResult& takeResult);
    // Hands the new picture to takeResult and answers true. False, without a
    // call, for a null picture or one with more pixels than the image
    // operations accept. The input picture is never changed.
    bool FilterImage(const TakeResult& takeResult) const;

    bool ShouldSetTransparent(gfx::Color pixelColor, gfx::Color color) const;

    // Working arrays of one run, W x H, row by row.
    struct Work {
        int width = 0;
        int height = 0;
        std::vector<gfx::Color> outputPixels;
        std::vector<std::uint8_t> transparent;
        std::vector<std::uint8_t> visited;
        std::vector<std::int32_t> group;
        std::vector<std::uint32_t> stack; // pixel indices
    };
    // Clears the matching pixels 4-connected to the border (transparent ones
    // count as matching).
    void FloodFill(Work& work, gfx::Color targetColor) const;
    // Numbers the 4-connected region of non-transparent pixels around (x, y);
    // answers its size.
    static std::int64_t DFS(Work& work, int x, int y, std::int32_t groupId);

private:
    float _toleranceValue = 0;
    gfx::Image _image;
    document::CraftingDocumentRGB _pickedColor;
    float _pixelGroupValue = 0;
    bool _removeInnerAreaToggle = false;
};

} // namespace geometry
