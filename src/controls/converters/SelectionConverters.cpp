#include "controls/converters/SelectionConverters.h"

#include "controls/converters/VariantKinds.h"
#include "document/CraftingEnumerations.h"
#include "shell/ui/CraftingPathTypeItem.h"
#include "shell/ui/UiEnumerations.h"

namespace controls {
namespace {

using namespace shell::ui;
using VariantKinds::As;

template <class E>
bool BothAndEqual(const QVariant& value, const QVariant& parameter) {
    const auto v = As<E>(value);
    const auto p = As<E>(parameter);
    return v && p && *v == *p;
}

} // namespace

bool CraftingSelectionToBoolConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    return BothAndEqual<CraftingSelectionEnum>(value, parameter);
}

bool MultiplySelectionToBoolConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    return BothAndEqual<MultiplySelectionEnum>(value, parameter);
}

bool MultiplyNoneSelectionToBoolConverter::Convert(const QVariant& value) const {
    const auto v = As<MultiplySelectionEnum>(value);
    return v && unsigned(*v) != 0;
}

bool SelectedInsertImageConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    return BothAndEqual<SelectedInsertImageEnum>(value, parameter);
}

bool SelectedInsertImageWizardPageConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    return BothAndEqual<InsertImageWizardPageStep>(value, parameter);
}

bool InsertImageFileTypeToVisibilityConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    const auto v = As<InsertImageFileType>(value);
    const auto p = As<InsertImageFileType>(parameter);
    if (!v || !p) return false;
    switch (*p) {
    case InsertImageFileType::RASTERIMAGE:
        return *v == InsertImageFileType::PNG || *v == InsertImageFileType::JPG || *v == InsertImageFileType::RASTERIMAGE;
    case InsertImageFileType::EMBEDDEDSVG: return *v == InsertImageFileType::SVG || *v == InsertImageFileType::EMBEDDEDSVG;
    default: return *v == *p;
    }
}

bool CraftingPathTypeToBoolConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    const auto item = As<CraftingPathTypeItem>(value);
    const auto key = As<document::CraftingPathType>(parameter);
    return item && key && item->Key == *key;
}

} // namespace controls
