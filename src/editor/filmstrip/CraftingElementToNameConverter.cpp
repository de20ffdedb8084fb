#include "editor/filmstrip/CraftingElementToNameConverter.h"

#include "document/CraftingEnumerations.h"

namespace editor {

QString CraftingElementToNameConverter::convert(const QVariant& value) {
    using document::CraftingElementType;
    const int type = value.typeId();
    const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                       (type == QMetaType::Double && value.toDouble() == static_cast<double>(value.toInt()));
    if (!whole)
        return QStringLiteral("Unknown");
    switch (static_cast<CraftingElementType>(value.toInt())) {
    case CraftingElementType::group:
        return QStringLiteral("Group");
    case CraftingElementType::embeddedSvg:
        return QStringLiteral("SVG");
    case CraftingElementType::image:
        return QStringLiteral("Image");
    case CraftingElementType::path:
        return QStringLiteral("Path");
    case CraftingElementType::lettering:
        return QStringLiteral("Lettering");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace editor
