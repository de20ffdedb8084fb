#include "editor/colours/DocumentColors.h"

#include "editor/viewmodel/ColorText.h"

namespace editor::DocumentColors {

QColor ToUiColor(document::CraftingDocumentRGB color) {
    return QColor::fromString(QString::fromStdString(color.Hex()));
}

document::CraftingDocumentRGB ToDocumentRgb(const QColor& color) {
    // "#AARRGGBB" read back keeps the low 24 bits.
    return document::CraftingDocumentRGB::FromHex(ColorText::ToArgbText(color).toStdString()).value_or(
        document::CraftingDocumentRGB{});
}

} // namespace editor::DocumentColors
