#pragma once
// Real elements for selection box tests: rectangles as path elements under
// one root, and the zoom conversion a canvas gives its box.
#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "editor/canvas/selection/SelectionRectangleBase.h"
#include "gfx/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace selection_test {

// One dip on the screen, in millimetres.
constexpr float kDipMm = 0.15875f;

inline std::string rectangleData(const gfx::Rect& r) {
    using core::formatFloat;
    return "M" + formatFloat(r.left) + " " + formatFloat(r.top) + " H" + formatFloat(r.right) + " V" +
           formatFloat(r.bottom) + " H" + formatFloat(r.left) + " Z";
}

inline std::unique_ptr<document::PathElement> rectanglePath(const gfx::Rect& r) {
    auto path = std::make_unique<document::PathElement>();
    path->SetPathD(rectangleData(r));
    return path;
}

struct Elements {
    document::RootElement root;

    document::PathElement* rectangle(const gfx::Rect& r) {
        return static_cast<document::PathElement*>(root.Add(rectanglePath(r)));
    }
    document::GroupElement* group(const std::vector<gfx::Rect>& members) {
        auto group = std::make_unique<document::GroupElement>();
        for (const gfx::Rect& r : members) group->Add(rectanglePath(r));
        return static_cast<document::GroupElement*>(root.Add(std::move(group)));
    }
};

// Screen millimetres to document units when one document millimetre shows
// as `zoom` millimetres on the screen.
inline std::function<float(float)> zoomConversion(float zoom) {
    return [zoom](float mm) { return mm / zoom; };
}

inline std::optional<gfx::Rect> boundsOf(std::vector<document::ICraftingDocumentElement*> elements) {
    std::vector<document::ICraftingDocumentElement*> all;
    for (auto* element : elements)
        for (auto* e : document::CraftingExtensions::Enumerate(element)) all.push_back(e);
    return document::CraftingExtensions::CalculateTotalTransformedBounds(all);
}

} // namespace selection_test
