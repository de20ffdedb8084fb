#pragma once
// The panels hold toolkit colours (four floats), the document three bytes.
// Document to panel through the "#rrggbb" text; panel to document by each
// channel times 255, truncated, with alpha dropped.
#include "document/CraftingDocumentRGB.h"

#include <QColor>

namespace editor::DocumentColors {

QColor ToUiColor(document::CraftingDocumentRGB color);
document::CraftingDocumentRGB ToDocumentRgb(const QColor& color);

} // namespace editor::DocumentColors
