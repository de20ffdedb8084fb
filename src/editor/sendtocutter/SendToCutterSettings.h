#pragma once
// What the project page hands the send dialog about one material: the
// machine, mat and material chosen and how the material is worked.
#include "cutter/machines/CraftingMachineSize.h"
#include "editor/catalogue/MaterialToolSettings.h"
#include "editor/sendtocutter/SendToCutterEnums.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace editor {

struct SendToCutterSettings : MaterialToolSettings {
    QColor MaterialColor;
    QString MachineName;
    std::optional<cutter::CraftingMachineSize> MachineSize;
    QString MatName;
    QString MaterialName;
    QString MaterialSize;
    float MaterialSizeWidthInMm = 0;
    bool ArrangeCutPieces = false;
    SendToCutterType CutType = SendToCutterType::normal;
    QColor MaterialIconColor;
    // The mat's catalogue key ("24-inch-by-12-inch-portrait", ...). The
    // print-and-cut margin depends on the mat, and its name is localised.
    QString MatKey;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::SendToCutterSettings)
