#pragma once
// Edges of a set of elements, from the tight bounds of their leaves without
// strokes, and the mirror matrix of the flip commands. Elements without
// geometry take no part; with none left the edges are 0.
#include "document/ICraftingDocumentElement.h"
#include "gfx/Matrix.h"
#include "gfx/Rect.h"

#include <optional>
#include <span>

namespace geometry::CraftingExtensions {

// Tight bounds of all the element's leaves in document space.
std::optional<gfx::Rect> ElementBounds(document::ICraftingDocumentElement* element);

float GetMostLeftEdge(std::span<document::ICraftingDocumentElement* const> elements);
float GetMostRightEdge(std::span<document::ICraftingDocumentElement* const> elements);
float GetMostTopEdge(std::span<document::ICraftingDocumentElement* const> elements);
float GetMostBottomEdge(std::span<document::ICraftingDocumentElement* const> elements);
float GetWidestElement(std::span<document::ICraftingDocumentElement* const> elements);
float GetTallestElement(std::span<document::ICraftingDocumentElement* const> elements);

// Reflection about the vertical line x = flipBaselineX.
gfx::Matrix CreateFlipMatrix(float flipBaselineX);

} // namespace geometry::CraftingExtensions
