#pragma once
// One tool of one pass: the path types it handles, the pen or tool, and the
// force and speed sent with its plot together with the limits of the inputs.
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "editor/sendtocutter/SendToCutterEnums.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

struct CraftingPathSendData {
    std::vector<document::CraftingPathType> PathTypes;
    QString PenType;
    QString PenName;
    std::optional<document::CraftingDocumentRGB> PenColor;
    ToolAttachment Tool = ToolAttachment::None;
    int Force = 0;
    int Speed = 0;
    int MinForce = 0;
    int MinSpeed = 0;
    int MaxForce = 0;
    int MaxSpeed = 0;
    QString ToolIcon;
    QString AllowCut;
    QString AllowEngrave;
    QString AllowDeboss;

    void SetPathType(document::CraftingPathType type) { PathTypes = {type}; }
    // The head tool code the plot carries.
    int GetToolType() const;
    // How far the blade tip trails the holder's axis.
    double GetToolOffsetInMm() const;

    static int GetToolType(ToolAttachment tool);
    static double GetToolOffsetInMm(ToolAttachment tool);
};

} // namespace editor
