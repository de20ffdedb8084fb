#pragma once
// Converters that test the editor's selection states and the insert-image
// wizard's choices: each is true only when value and parameter are of the
// enumeration it names (or the row and the type it names) and match.
#include <QVariant>

namespace controls {

class CraftingSelectionToBoolConverter {
public:
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class MultiplySelectionToBoolConverter {
public:
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class MultiplyNoneSelectionToBoolConverter {
public:
    // True for any MultiplySelectionEnum value but None.
    bool Convert(const QVariant& value) const;
};

class SelectedInsertImageConverter {
public:
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class SelectedInsertImageWizardPageConverter {
public:
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class InsertImageFileTypeToVisibilityConverter {
public:
    // Parameter RASTERIMAGE takes PNG, JPG and RASTERIMAGE; EMBEDDEDSVG takes
    // SVG and EMBEDDEDSVG; any other parameter takes itself.
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

class CraftingPathTypeToBoolConverter {
public:
    // A CraftingPathTypeItem whose Key is the CraftingPathType parameter.
    bool Convert(const QVariant& value, const QVariant& parameter) const;
};

} // namespace controls
