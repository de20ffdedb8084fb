// The selection box on large designs: a tap's hit tests (box handles, then the
// element under the point among 5,000) and one drag step on 500 selected
// elements (box step plus every element transformed), which must stay well
// inside a frame.
#include "core/InvariantNumber.h"
#include "document/CraftingExtensions.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/canvas/selection/SelectionBoxTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

using namespace editor;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {

constexpr float kZoom = 2; // one document millimetre shows as 2 screen millimetres

// count small closed shapes of a few curves on a 2.5 mm grid, in document order.
std::vector<document::ICraftingDocumentElement*> fill(document::RootElement& root, int count) {
    std::vector<document::ICraftingDocumentElement*> added;
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 100) * 2.5f, y = float(i / 100) * 2.5f;
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD("M" + core::formatFloat(x) + " " + core::formatFloat(y) +
                       " c 0.5 -0.5 1.5 -0.5 2 0 l 0 2 q -1 0.6 -2 0 z");
        added.push_back(root.Add(std::move(path)));
    }
    return added;
}

float realWorldMm(float mm) { return mm / kZoom; }

// 500 shapes, all selected, under one box measured at the bench zoom.
struct Selection500 {
    Selection500() : elements(fill(root, 500)) {
        box = SvgSelectionRectangle::CreateForMultiOrGroupSelection(elements, elements, false);
        box->SetRealWorldMmAsDocumentUnit(realWorldMm);
        box->OverlayShapes();
    }
    document::RootElement root;
    std::vector<document::ICraftingDocumentElement*> elements;
    std::unique_ptr<SvgSelectionRectangle> box;
};

void BM_TapHitTestOn5000Elements(benchmark::State& state) {
    document::RootElement root;
    const auto elements = fill(root, 5000);
    auto box = SvgSelectionRectangle::CreateForSingleSelection(elements[2550]);
    box->SetRealWorldMmAsDocumentUnit(realWorldMm);
    box->OverlayShapes();
    // A point on the back-most element: the search passes every element in front of it.
    const gfx::Point tap{1, 1.5f};
    for (auto _ : state) {
        bool handle = box->HitRotationAxisTest(tap) || box->HitCornerTest(tap) || box->HitRotationHandleTest(tap);
        benchmark::DoNotOptimize(handle);
        benchmark::DoNotOptimize(box->HitTest(tap));
        benchmark::DoNotOptimize(CraftingExtensions::HitTest(&root, tap, realWorldMm(1)));
    }
}
BENCHMARK(BM_TapHitTestOn5000Elements)->Unit(benchmark::kMicrosecond);

// The box's share of a tap: its handles and its own area.
void BM_BoxHitTests(benchmark::State& state) {
    Selection500 selection;
    auto& box = selection.box;
    const gfx::Point tap{-5, -5}; // misses everything: every test runs to its end
    for (auto _ : state) {
        bool handle = box->HitRotationAxisTest(tap) || box->HitCornerTest(tap) || box->HitRotationHandleTest(tap);
        benchmark::DoNotOptimize(handle || box->HitTest(tap));
    }
}
BENCHMARK(BM_BoxHitTests)->Unit(benchmark::kMicrosecond);

// Box step plus the change applied to every selected element.
template <typename StepFunction>
void dragSteps(benchmark::State& state, StepFunction step) {
    Selection500 selection;
    int i = 0;
    for (auto _ : state) {
        const SelectionBoxStep result = step(*selection.box, i++);
        if (result.ElementTransform)
            for (auto* element : selection.elements)
                CraftingExtensions::TransformElement(element, *result.ElementTransform);
    }
}

void BM_ScaleDragStepOf500Elements(benchmark::State& state) {
    dragSteps(state, [](SvgSelectionRectangle& box, int i) {
        // Out and back along the diagonal, so the box stays the same size on average.
        const gfx::Point corner = box.CornerPathsAndTypes()[3].second, centre = box.CenterPoint();
        const float factor = i % 2 == 0 ? 1.01f : 1 / 1.01f;
        return SelectionBoxTransform::ScaleFromCorner(box, PathHandleType::scaleRightBottom, corner,
                                                      centre + (corner - centre) * factor, true);
    });
}
BENCHMARK(BM_ScaleDragStepOf500Elements)->Unit(benchmark::kMillisecond);

void BM_RotationDragStepOf500Elements(benchmark::State& state) {
    double swept = 0;
    dragSteps(state, [&swept](SvgSelectionRectangle& box, int) {
        const gfx::Point centre = box.CenterPoint();
        const float a = static_cast<float>(swept);
        const gfx::Point start = centre + gfx::Point{std::sin(a), -std::cos(a)} * 50;
        const gfx::Point next = centre + gfx::Point{std::sin(a + 0.01f), -std::cos(a + 0.01f)} * 50;
        return SelectionBoxTransform::RotateAboutAxis(box, start, next, swept);
    });
}
BENCHMARK(BM_RotationDragStepOf500Elements)->Unit(benchmark::kMillisecond);

void BM_TranslateDragStepOf500Elements(benchmark::State& state) {
    Selection500 selection;
    float dx = 0.1f;
    for (auto _ : state) {
        selection.box->Translation.x += dx;
        for (auto* element : selection.elements) CraftingExtensions::TranslateElement(element, dx, 0);
        dx = -dx;
    }
}
BENCHMARK(BM_TranslateDragStepOf500Elements)->Unit(benchmark::kMillisecond);

// What a frame of a drag rebuilds: the box's overlay shapes over 500 outlines.
void BM_OverlayShapesOf500Outlines(benchmark::State& state) {
    Selection500 selection;
    for (auto _ : state) benchmark::DoNotOptimize(selection.box->OverlayShapes());
}
BENCHMARK(BM_OverlayShapesOf500Outlines)->Unit(benchmark::kMillisecond);

} // namespace
