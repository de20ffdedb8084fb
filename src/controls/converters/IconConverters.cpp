#include "controls/converters/IconConverters.h"

#include "controls/converters/VariantKinds.h"
#include "document/CraftingEnumerations.h"
#include "shell/theme/FontIcons.h"

namespace controls {
namespace {

namespace Icons = shell::FontIcons;
using document::CraftingElementType;
using document::CraftingPathType;

const QString& Unknown() {
    static const QString unknown = QStringLiteral("Unknown");
    return unknown;
}

} // namespace

QString CraftingElementToIconConverter::Convert(const QVariant& value) const {
    const auto type = VariantKinds::As<CraftingElementType>(value);
    if (!type) return Unknown();
    switch (*type) {
    case CraftingElementType::group: return Icons::Type_group;
    case CraftingElementType::embeddedSvg:
    case CraftingElementType::image: return Icons::Type_image;
    case CraftingElementType::path: return Icons::Type_path;
    case CraftingElementType::lettering: return Icons::Type_lettering;
    case CraftingElementType::root:
    case CraftingElementType::unknown: break;
    }
    return Unknown();
}

QString CraftingElementToActionIconConverter::Convert(const QVariant& value) const {
    const auto type = VariantKinds::As<CraftingPathType>(value);
    if (!type) return Unknown();
    switch (*type) {
    case CraftingPathType::print: return Icons::Action_print;
    case CraftingPathType::pen: return Icons::Action_pen;
    case CraftingPathType::cut: return Icons::Action_cut;
    case CraftingPathType::perforated_cut: return Icons::Action_perforated_cut;
    case CraftingPathType::score: return Icons::Action_score;
    case CraftingPathType::engrave: return Icons::Action_engrave;
    case CraftingPathType::deboss: return Icons::Action_deboss;
    case CraftingPathType::guide: return Icons::Action_guide;
    }
    return Unknown();
}

} // namespace controls
