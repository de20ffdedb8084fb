#include "pages/sendtocutter/CraftingPathSendStatus.h"

namespace editor {

const CraftingPathSendData* CraftingPathSendStatus::RightElseLeft() const {
    if (RightToolData) return &*RightToolData;
    return LeftToolData ? &*LeftToolData : nullptr;
}

CraftingPathSendData* CraftingPathSendStatus::RightElseLeft() {
    return const_cast<CraftingPathSendData*>(std::as_const(*this).RightElseLeft());
}

int CraftingPathSendStatus::GetToolType() const {
    const auto* d = RightElseLeft();
    return d ? d->GetToolType() : 0;
}

double CraftingPathSendStatus::GetToolOffsetInMm() const {
    const auto* d = RightElseLeft();
    return d ? d->GetToolOffsetInMm() : 0;
}

ToolAttachment CraftingPathSendStatus::GetToolName() const {
    const auto* d = RightElseLeft();
    return d ? d->Tool : ToolAttachment::None;
}

ToolAttachment CraftingPathSendStatus::GetPen() const { return LeftToolData ? LeftToolData->Tool : ToolAttachment::None; }

int CraftingPathSendStatus::GetCuttingForce() const { return Read(&CraftingPathSendData::Force); }

void CraftingPathSendStatus::SetCuttingForce(int value) {
    if (RightToolData) RightToolData->Force = value;
}

int CraftingPathSendStatus::GetCuttingSpeed() const { return RightToolData ? RightToolData->Speed : 0; }

void CraftingPathSendStatus::SetCuttingSpeed(int value) {
    if (RightToolData) RightToolData->Speed = value;
}

int CraftingPathSendStatus::GetForcePen() const { return LeftToolData ? LeftToolData->Force : 0; }

void CraftingPathSendStatus::SetForcePen(int value) {
    if (LeftToolData) LeftToolData->Force = value;
}

int CraftingPathSendStatus::GetSpeedPen() const { return LeftToolData ? LeftToolData->Speed : 0; }

void CraftingPathSendStatus::SetSpeedPen(int value) {
    if (LeftToolData) LeftToolData->Speed = value;
}

int CraftingPathSendStatus::Read(int CraftingPathSendData::*field) const {
    const auto* d = RightElseLeft();
    return d ? d->*field : 0;
}

void CraftingPathSendStatus::Write(int CraftingPathSendData::*field, int value) {
    if (auto* d = RightElseLeft()) d->*field = value;
}

int CraftingPathSendStatus::GetMinForce() const { return Read(&CraftingPathSendData::MinForce); }
void CraftingPathSendStatus::SetMinForce(int value) { Write(&CraftingPathSendData::MinForce, value); }
int CraftingPathSendStatus::GetMaxForce() const { return Read(&CraftingPathSendData::MaxForce); }
void CraftingPathSendStatus::SetMaxForce(int value) { Write(&CraftingPathSendData::MaxForce, value); }
int CraftingPathSendStatus::GetMinSpeed() const { return Read(&CraftingPathSendData::MinSpeed); }
void CraftingPathSendStatus::SetMinSpeed(int value) { Write(&CraftingPathSendData::MinSpeed, value); }
int CraftingPathSendStatus::GetMaxSpeed() const { return Read(&CraftingPathSendData::MaxSpeed); }
void CraftingPathSendStatus::SetMaxSpeed(int value) { Write(&CraftingPathSendData::MaxSpeed, value); }

bool CraftingPathSendStatus::LeftToolHasColor() const { return LeftToolData && LeftToolData->PenColor.has_value(); }

QColor CraftingPathSendStatus::LeftToolColor() const {
    if (!LeftToolHasColor()) return QColor(255, 255, 255, 0);
    const auto& c = *LeftToolData->PenColor;
    return QColor(c.r, c.g, c.b);
}

} // namespace editor
