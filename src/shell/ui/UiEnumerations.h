#pragma once
// Enumerations that view models own and page converters test, declared here,
// below both. One header: a namespace takes Q_NAMESPACE once.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace shell::ui {
Q_NAMESPACE
QML_NAMED_ELEMENT(UiEnums)
// Pages name members with their enumeration (UiEnums.CraftingSelectionEnum.Path):
// several enumerations have a member None.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// What kind of selection the right-hand edit panel shows.
enum class CraftingSelectionEnum : int { None = 0, Path = 1, Image = 2, Lettering = 3, Multiple = 4 };
Q_ENUM_NS(CraftingSelectionEnum)

// The step-and-repeat mode the multiply panel shows.
enum class MultiplySelectionEnum : int { None = 0, Horizontal = 1, Vertical = 2, Tiles = 3 };
Q_ENUM_NS(MultiplySelectionEnum)

// The option chosen on the insert-image wizard's first page ("BackgroudnGuide" as the files spell it).
enum class SelectedInsertImageEnum : int {
    None = 0,
    PrintAndCut = 1,
    Print = 2,
    BackgroudnGuide = 3,
    CutToPaths = 4,
    PenToPaths = 5,
    RemoveBackground = 6,
};
Q_ENUM_NS(SelectedInsertImageEnum)

// The insert-image wizard's page.
enum class InsertImageWizardPageStep : int {
    InsertImageOptions = 0,
    InsertImagePrintAndCut = 1,
    InsertImagePenToPaths = 2,
    InsertImageRemoveBackground = 3,
    InsertImageCutToPaths = 4,
};
Q_ENUM_NS(InsertImageWizardPageStep)

// The kind of a file handed to the insert-image wizard (navigation parameter "Type").
enum class InsertImageFileType : int { None = 0, SVG = 1, PNG = 2, JPG = 3, RASTERIMAGE = 4, EMBEDDEDSVG = 5 };
Q_ENUM_NS(InsertImageFileType)

} // namespace shell::ui
