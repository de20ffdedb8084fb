#include "pages/sendtocutter/CraftingPathSendData.h"

namespace editor {

int CraftingPathSendData::GetToolType(ToolAttachment tool) {
    switch (tool) {
    case ToolAttachment::Deboss: return 40;
    case ToolAttachment::Engrave: return 30;
    case ToolAttachment::Rotary: return 1;
    case ToolAttachment::Heavy_Duty: return 49;
    default: return 0;
    }
}

double CraftingPathSendData::GetToolOffsetInMm(ToolAttachment tool) {
    switch (tool) {
    case ToolAttachment::Blade_60: return 0.35;
    case ToolAttachment::Blade_45: return 0.25;
    default: return 0;
    }
}

int CraftingPathSendData::GetToolType() const { return GetToolType(Tool); }

double CraftingPathSendData::GetToolOffsetInMm() const { return GetToolOffsetInMm(Tool); }

} // namespace editor
