#include "pages/sendtocutter/SendToCutterPasses.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "shell/localisation/II18nExtensions.h"

#include <algorithm>
#include <set>

namespace editor {

bool SwatchIcons::SetMaterialColorIcon(int index, const QString& glyph) {
    const int earlier = std::clamp(index, 0, Count);
    if (std::find(m_slots.begin(), m_slots.begin() + earlier, glyph) != m_slots.begin() + earlier) return false;
    if (index >= 0 && index < Count) m_slots[std::size_t(index)] = glyph;
    return true;
}

QString SwatchIcons::GetMaterialIcon(int index) const {
    return index >= 0 && index < Count ? m_slots[std::size_t(index)] : QString();
}

namespace SendToCutterPasses {

using document::CraftingPathType;
using shell::LanguageKeys;

document::CraftingDocumentRGB MaterialBytes(const QColor& colour) {
    // QColor's byte channels are exact where float × 255 could truncate to one less.
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

QString GetLeftToolText(const shell::II18n& i18n, ToolAttachment tool, const QString& penName) {
    if (tool != ToolAttachment::Pen) return {};
    return shell::II18nExtensions::GetStringFormat(i18n, LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_pen_left_side,
                                                   QStringLiteral("Insert the {0} pen into the left side."), {penName});
}

QString GetRightToolText(const shell::II18n& i18n, ToolAttachment tool) {
    auto text = [&](LanguageKeys key) { return shell::II18nExtensions::GetString2(i18n, key); };
    switch (tool) {
    case ToolAttachment::Deboss: return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_deboss_right_side);
    case ToolAttachment::Engrave: return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_engrave_right_side);
    case ToolAttachment::Blade_45: return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_cut_45_right_side);
    case ToolAttachment::Blade_60: return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_cut_60_right_side);
    case ToolAttachment::Rotary:
        return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_rotary_blade_right_side);
    case ToolAttachment::Heavy_Duty:
        return text(LanguageKeys::crafting_machine_send_to_cutter_popup_insert_tool_heavy_duty_blade_right_side);
    default: return {};
    }
}

QString GetLeftToolImage(const CraftingPathSendStatus& pass) {
    return pass.LeftToolData && pass.LeftToolData->Tool == ToolAttachment::Pen
               ? QStringLiteral("Stitchwork.Assets.Images.left_tool_pen.png")
               : QStringLiteral("Stitchwork.Assets.Images.left_tool_none.png");
}

QString GetRightToolImage(const std::optional<CraftingPathSendData>& tool) {
    switch (tool ? tool->Tool : ToolAttachment::None) {
    case ToolAttachment::Deboss: return QStringLiteral("Stitchwork.Assets.Images.right_tool_deboss.png");
    case ToolAttachment::Engrave: return QStringLiteral("Stitchwork.Assets.Images.right_tool_engrave.png");
    case ToolAttachment::Blade_45: return QStringLiteral("Stitchwork.Assets.Images.right_tool_45_blade.png");
    case ToolAttachment::Blade_60: return QStringLiteral("Stitchwork.Assets.Images.right_tool_60_blade.png");
    case ToolAttachment::Rotary: return QStringLiteral("Stitchwork.Assets.Images.right_tool_rotary.png");
    case ToolAttachment::Heavy_Duty: return QStringLiteral("Stitchwork.Assets.Images.right_tool_heavy_duty_blade.png");
    default: return QStringLiteral("Stitchwork.Assets.Images.right_tool_none.png");
    }
}

namespace {

struct PenPair {
    std::optional<std::string> penType;
    std::optional<document::CraftingDocumentRGB> stroke;
    friend bool operator==(const PenPair&, const PenPair&) = default;
};

std::optional<ToolAttachment> BladeFromKey(const QString& key) {
    if (key == QLatin1String("cut40")) return ToolAttachment::Blade_45;
    if (key == QLatin1String("cut60")) return ToolAttachment::Blade_60;
    if (key == QLatin1String("rotary")) return ToolAttachment::Rotary;
    if (key == QLatin1String("heavyduty")) return ToolAttachment::Heavy_Duty;
    return std::nullopt;
}

CraftingPathSendData PenData(const PenPair& pair, const std::vector<CraftingPenTypeSetting>& pens) {
    CraftingPathSendData d;
    d.SetPathType(CraftingPathType::pen);
    d.PenType = QString::fromStdString(*pair.penType);
    d.PenName = d.PenType;
    d.Tool = ToolAttachment::Pen;
    d.Force = PenForce;
    d.Speed = PenSpeed;
    d.MinForce = PenMinForce;
    d.MaxForce = PenMaxForce;
    d.MinSpeed = PenMinSpeed;
    d.MaxSpeed = PenMaxSpeed;
    d.ToolIcon = PenGlyph;
    const auto pen = std::find_if(pens.begin(), pens.end(), [&](const auto& p) { return p.NameKey == d.PenType; });
    if (pen != pens.end()) {
        d.PenName = pen->Name();
        d.PenColor = pair.stroke;
        d.Force = pen->Force;
        d.Speed = pen->Speed;
        d.MinForce = pen->MinForce;
        d.MaxForce = pen->MaxForce;
        d.MinSpeed = pen->MinSpeed;
        d.MaxSpeed = pen->MaxSpeed;
    }
    return d;
}

CraftingPathSendData ToolData(std::vector<CraftingPathType> types, ToolAttachment tool, int force, int speed,
                              int minForce, int maxForce, int minSpeed, int maxSpeed, QString glyph) {
    CraftingPathSendData d;
    d.PathTypes = std::move(types);
    d.Tool = tool;
    d.Force = force;
    d.Speed = speed;
    d.MinForce = minForce;
    d.MaxForce = maxForce;
    d.MinSpeed = minSpeed;
    d.MaxSpeed = maxSpeed;
    d.ToolIcon = std::move(glyph);
    return d;
}

void CopyPermissions(CraftingPathSendData& d, const SendToCutterSettings& s) {
    d.AllowCut = s.AllowCut;
    d.AllowEngrave = s.AllowEngrave;
    d.AllowDeboss = s.AllowDeboss;
}

} // namespace

PassPlan Plan(const document::ICraftingDocument* doc, const QColor& materialColor, const SendToCutterSettings& s,
              const ICraftingMaterialsService& catalogue, const shell::II18n& i18n) {
    PassPlan plan;
    if (!doc) return plan;
    const auto colour = MaterialBytes(materialColor);
    std::set<CraftingPathType> types;
    std::vector<PenPair> penPairs;
    for (auto* element : doc->Elements()) {
        const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(element);
        if (!path || !(path->MaterialColor() == colour)) continue;
        types.insert(path->PathType());
        if (path->PathType() != CraftingPathType::pen) continue;
        PenPair pair{path->PenType(), path->Stroke()};
        if (std::find(penPairs.begin(), penPairs.end(), pair) == penPairs.end()) penPairs.push_back(std::move(pair));
    }
    const auto has = [&](CraftingPathType t) { return types.count(t) > 0; };

    std::vector<CraftingPathSendData> left;
    std::vector<CraftingPathSendData> right;
    if (!penPairs.empty()) {
        const auto pens = catalogue.GetCraftingPenTypeSettings();
        for (const auto& pair : penPairs)
            if (pair.penType && !pair.penType->empty()) left.push_back(PenData(pair, pens));
    }
    if (has(CraftingPathType::deboss)) {
        right.push_back(ToolData({CraftingPathType::deboss}, ToolAttachment::Deboss, s.DebossForce, s.DebossSpeed,
                                 s.DebossMinForce, s.DebossMaxForce, s.DebossMinSpeed,
                                 s.DebossMaxSpeed, DebossGlyph));
        CopyPermissions(right.back(), s);
    }
    if (has(CraftingPathType::score))
        right.push_back(ToolData({CraftingPathType::score}, ToolAttachment::Deboss, s.DebossForce, s.DebossSpeed,
                                 s.DebossMinForce, s.DebossMaxForce, s.DebossMinSpeed,
                                 s.DebossMaxSpeed, ScoreGlyph));
    if (has(CraftingPathType::engrave)) {
        right.push_back(ToolData({CraftingPathType::engrave}, ToolAttachment::Engrave, s.EngraveForce, s.EngraveSpeed,
                                 s.EngraveMinForce, s.EngraveMaxForce, 0, 0, EngraveGlyph));
        CopyPermissions(right.back(), s);
    }
    const auto blade = BladeFromKey(s.BladeKey);
    if ((has(CraftingPathType::cut) || has(CraftingPathType::perforated_cut)) && blade) {
        right.push_back(ToolData({CraftingPathType::cut, CraftingPathType::perforated_cut}, *blade, s.CutForce,
                                 s.CutSpeed, s.MinForce, s.MaxForce, s.MinSpeed, s.MaxSpeed, CutGlyph));
        CopyPermissions(right.back(), s);
    }

    int index = 0;
    for (const auto* list : {&left, &right})
        for (const auto& tool : *list)
            if (plan.Icons.SetMaterialColorIcon(index, tool.ToolIcon)) ++index;
    plan.PenInputsVisible = !left.empty();
    plan.BladeInputsVisible = !right.empty();

    const std::size_t n = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        CraftingPathSendStatus pass;
        if (i < left.size()) pass.LeftToolData = left[i];
        if (i + right.size() >= n) pass.RightToolData = right[i + right.size() - n];
        if (!pass.LeftToolData && !pass.RightToolData) continue;
        if (pass.LeftToolData) pass.LeftToolText = GetLeftToolText(i18n, pass.LeftToolData->Tool, pass.LeftToolData->PenName);
        if (pass.RightToolData) pass.RightToolText = GetRightToolText(i18n, pass.RightToolData->Tool);
        plan.Passes.push_back(std::move(pass));
    }
    return plan;
}

CraftingPathSendStatus* FirstWithStatus(std::vector<CraftingPathSendStatus>& passes, CuttingStatusEnum status) {
    const auto it = std::find_if(passes.begin(), passes.end(), [&](const auto& p) { return p.PathStatus == status; });
    return it == passes.end() ? nullptr : &*it;
}

bool AnyWithStatus(const std::vector<CraftingPathSendStatus>& passes, CuttingStatusEnum status) {
    return std::any_of(passes.begin(), passes.end(), [&](const auto& p) { return p.PathStatus == status; });
}

bool ThereArePathsSent(const std::vector<CraftingPathSendStatus>& passes) {
    return std::any_of(passes.begin(), passes.end(), [](const auto& p) {
        return p.PathStatus != CuttingStatusEnum::not_sent && p.PathStatus != CuttingStatusEnum::next_one_to_send &&
               p.PathStatus != CuttingStatusEnum::sending_to_cutter;
    });
}

bool AllPathsAreCompleted(const std::vector<CraftingPathSendStatus>& passes) {
    return std::all_of(passes.begin(), passes.end(),
                       [](const auto& p) { return p.PathStatus == CuttingStatusEnum::completed; });
}

void CheckAndSetNoToolConditionValue(InsertToolsInputs& in) {
    if (in.CuttingSpeed != NoToolSpeedValue || in.CuttingForce != NoToolForceValue) return;
    in.MaximumForce = in.MinimumForce = in.CuttingForce = NoToolForceValue;
    in.MaximumSpeed = in.MinimumSpeed = in.CuttingSpeed = NoToolSpeedValue;
}

bool SetInvalidSelectionValues(const CraftingPathSendStatus& pass, InsertToolsInputs& in, const QString& allowEngrave,
                               const QString& allowDeboss) {
    const auto tool = pass.GetToolName();
    const bool forbidden = (tool == ToolAttachment::Engrave && allowEngrave == QLatin1String("no")) ||
                           (tool == ToolAttachment::Deboss && allowDeboss == QLatin1String("no"));
    if (!forbidden) return false;
    in.MaximumSpeed = in.MinimumSpeed = in.MaximumForce = in.MinimumForce = in.CuttingSpeed = in.CuttingForce =
        InvalidValue;
    return true;
}

PassAdvance UpdatePathStatus(std::vector<CraftingPathSendStatus>& passes, InsertToolsInputs& in,
                             const QString& allowEngrave, const QString& allowDeboss) {
    CheckAndSetNoToolConditionValue(in);
    if (auto* sent = FirstWithStatus(passes, CuttingStatusEnum::sent_successfully)) {
        sent->PathStatus = CuttingStatusEnum::completed;
        return PassAdvance::CompletedOne;
    }
    if (AnyWithStatus(passes, CuttingStatusEnum::sending_to_cutter) ||
        AnyWithStatus(passes, CuttingStatusEnum::next_one_to_send))
        return PassAdvance::Waiting;
    auto* p = FirstWithStatus(passes, CuttingStatusEnum::not_sent);
    if (!p) return PassAdvance::NothingLeft;

    in.LeftToolHasColor = p->LeftToolHasColor();
    in.LeftToolColor = p->LeftToolColor();
    in.LeftToolAttachmentText = p->LeftToolText;
    in.LeftToolImage = GetLeftToolImage(*p);
    in.RightToolAttachmentText = p->RightToolText;
    in.RightToolImage = GetRightToolImage(p->RightToolData);
    in.CuttingHeadToolType = p->GetToolType();
    in.CuttingOffset = p->GetToolOffsetInMm();
    p->PathStatus = CuttingStatusEnum::next_one_to_send;
    if (SetInvalidSelectionValues(*p, in, allowEngrave, allowDeboss)) return PassAdvance::LoadedNext;

    in.CuttingForce = p->GetCuttingForce();
    in.CuttingSpeed = p->RightToolData ? p->RightToolData->Speed : 0;
    in.MinimumForce = p->GetMinForce();
    in.MaximumForce = p->GetMaxForce();
    if (p->GetPen() == ToolAttachment::Pen) {
        in.MinimumForcePen = PenMinForce;
        in.MaximumForcePen = PenMaxForce;
        in.MaximumSpeedPen = PenMaxSpeed;
        in.MinimumSpeedPen = PenMinSpeed;
        in.ForcePen = PenForce;
        in.SpeedPen = PenSpeed;
    }
    if (p->GetToolName() == ToolAttachment::Engrave) {
        in.MinimumSpeed = ConstEngraveMinSpeed;
        in.MaximumSpeed = ConstEngraveMaxSpeed;
    } else {
        in.MinimumSpeed = p->GetMinSpeed();
        in.MaximumSpeed = p->GetMaxSpeed();
    }
    return PassAdvance::LoadedNext;
}

} // namespace SendToCutterPasses

} // namespace editor
