#include "pages/editor/ColorSwatchItem.h"

namespace editor {

std::vector<std::shared_ptr<ColorSwatchItem>> ColorSwatchItem::GetAllSwatchItems() {
    static constexpr const char* palette[] = {
        "#FFFFFF", "#CCCCCC", "#999999", "#666666", "#333333", "#000000", //
        "#7B0013", "#B62A31", "#ED1C24", "#E5377C", "#FFAEC9", "#DD5717", //
        "#FF7F27", "#FFC90E", "#FFF200", "#FBF69F", "#B5E61D", "#3EE338", //
        "#255D23", "#269346", "#43B574", "#00B5A7", "#5BE1D6", "#85C3FF", //
        "#4594F1", "#3673BB", "#3F48CC", "#24217D", "#7092BE", "#C8BFE7", //
        "#C67BFD", "#A349A4", "#6E2184", "#C0B59C", "#716658", "#584A42", //
        "#FFE7BE", "#FACE83", "#C09B6E", "#B97A57", "#724D2B", "#3A2516",
    };
    std::vector<std::shared_ptr<ColorSwatchItem>> items;
    items.reserve(std::size(palette));
    for (const char* hex : palette)
        items.push_back(std::make_shared<ColorSwatchItem>(QColor::fromString(QLatin1String(hex))));
    return items;
}

} // namespace editor
