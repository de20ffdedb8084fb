#pragma once
// Converters from element and path kinds to glyphs of the icon font
// ("FontIcons"), as one-character texts; "Unknown" for anything else.
#include <QString>
#include <QVariant>

namespace controls {

class CraftingElementToIconConverter {
public:
    // A document::CraftingElementType: groups, images, paths and lettering have icons.
    QString Convert(const QVariant& value) const;
};

class CraftingElementToActionIconConverter {
public:
    // A film-strip item's path sub-type (a document::CraftingPathType).
    QString Convert(const QVariant& value) const;
};

} // namespace controls
