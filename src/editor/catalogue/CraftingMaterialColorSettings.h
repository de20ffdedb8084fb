#pragma once
// The mat, material and material size chosen for one material colour of a
// project, carried from the editor through the prepare-project popups to the
// project page.
#include "cutter/machines/CraftingMachineSize.h"

#include <QMetaType>
#include <QString>

namespace editor {

class CraftingMatItem;

struct CraftingMaterialColorSettings {
    // The material size key; the default argument only lets QVariant make an
    // empty value.
    explicit CraftingMaterialColorSettings(QString materialSize = QString());

    QString CraftingMat;
    QString MaterialKey;
    QString MaterialSize;
    float MaterialSizeWidthInMm = 0;
    float MaterialSizeHeightInMm = 0;
    int ArrangeCutPieces = -1;  // -1 not chosen, 0 rearrange to reduce waste, 1 keep the positions
    bool ArrangeManually = false;
    bool QuickWeld = true;
    bool FlipForReverseCutting = false;
    QString CraftingMatIcon;
    QString CraftingMatImg;

    // Whether the material size fits the mat (none or the no-mat entry: the
    // machine's width limit) on a machine of that size. Equal sizes fit.
    bool MaterialFitsInCraftingMat(const CraftingMatItem* mat, cutter::CraftingMachineSize machineSize) const;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMaterialColorSettings)
