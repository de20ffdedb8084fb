#pragma once
// One pass: at most a pen in the left holder and a tool in the right one.
// Most accessors act on the right tool when there is one, else on the pen;
// with neither, reads give 0 or None and writes do nothing.
#include "pages/sendtocutter/CraftingPathSendData.h"

#include <QColor>
#include <QString>

#include <optional>

namespace editor {

struct CraftingPathSendStatus {
    std::optional<CraftingPathSendData> LeftToolData;
    std::optional<CraftingPathSendData> RightToolData;
    QString LeftToolText;
    QString RightToolText;
    CuttingStatusEnum PathStatus = CuttingStatusEnum::not_sent;

    int GetToolType() const;
    double GetToolOffsetInMm() const;
    ToolAttachment GetToolName() const;
    ToolAttachment GetPen() const;

    int GetCuttingForce() const;
    void SetCuttingForce(int value);
    int GetCuttingSpeed() const;
    void SetCuttingSpeed(int value);

    int GetForcePen() const;
    void SetForcePen(int value);
    int GetSpeedPen() const;
    void SetSpeedPen(int value);

    int GetMinForce() const;
    void SetMinForce(int value);
    int GetMaxForce() const;
    void SetMaxForce(int value);
    int GetMinSpeed() const;
    void SetMinSpeed(int value);
    int GetMaxSpeed() const;
    void SetMaxSpeed(int value);

    bool LeftToolHasColor() const;
    // The pen's colour; transparent white when the pen has none.
    QColor LeftToolColor() const;

private:
    int Read(int CraftingPathSendData::*field) const;
    void Write(int CraftingPathSendData::*field, int value);
    const CraftingPathSendData* RightElseLeft() const;
    CraftingPathSendData* RightElseLeft();
};

} // namespace editor
