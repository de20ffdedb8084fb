#pragma once
// What the project page hands the send dialog about one material: the
// machine, mat and material chosen and the forces and speeds of its tools.
#include "cutter/machines/CraftingMachineSize.h"
#include "editor/sendtocutter/SendToCutterEnums.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace editor {

struct SendToCutterSettings {
    QColor MaterialColor;
    QString MachineName;
    std::optional<cutter::CraftingMachineSize> MachineSize;
    QString MatName;
    QString MaterialName;
    QString MaterialSize;
    float MaterialSizeWidthInMm = 0;
    bool ArrangeCutPieces = false;
    SendToCutterType CutType = SendToCutterType::normal;
    QString BladeKey;
    int CutForce = 0;
    int CutSpeed = 0;
    int DebossForce = 0;
    int DebossSpeed = 0;
    int EngraveForce = 0;
    int EngraveSpeed = 0;
    int DefaultSpeed = 0;
    int MaxSpeed = 0;
    int MinSpeed = 0;
    int MaxForce = 0;
    int MinForce = 0;
    int DebossMaximumForce = 0;
    int DebossMinimumForce = 0;
    int DebossMinimumSpeed = 0;
    int DebossMaximumSpeed = 0;
    int EngraveMaximumForce = 0;
    int EngraveMinimumForce = 0;
    QString AllowCut;
    QString AllowDeboss;
    QString AllowEngrave;
    int CutForceMatless = 0;
    QColor MaterialIconColor;
    // The mat's catalogue key ("24-inch-by-12-inch-portrait", ...). The
    // print-and-cut margin depends on the mat, and its name is localised.
    QString MatKey;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::SendToCutterSettings)
