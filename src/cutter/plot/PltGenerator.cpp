#include "cutter/plot/PltGenerator.h"

#include "core/InvariantNumber.h"
#include "cutter/plot/MathsHelpers.h"
#include "cutter/plot/PlotRounding.h"

#include <cstdint>
#include <optional>

namespace cutter {

using document::ICraftingDocumentPathElement;
using document::PathElementSegment;
using document::PathElementSegmentType;

namespace {

constexpr float kUnitsPerMm = 40.0f;
// The mat margin the print-and-cut marker line leaves out, plot units.
constexpr float kMatMarginUnits = 360.0f;
// Curve flattening tolerance of ordinary paths.
constexpr float kCurvePrecision = 0.05f;

std::string number(long long value) {
    return core::formatInt(value);
}

} // namespace

PltGenerator::PltGenerator(const document::ICraftingDocument& craftingDocument, CraftingParameters craftingParams,
                           PltParameters pltParams, EPltMode pltMode, int documentHeightHintInPLTUnits)
    : m_document(craftingDocument), m_craftingParams(std::move(craftingParams)), m_pltParams(std::move(pltParams)),
      m_pltMode(pltMode), m_documentHeightHintInPLTUnits(documentHeightHintInPLTUnits) {}

std::string PltGenerator::CreatePlt(const document::ICraftingDocument& craftingDocument,
                                    const CraftingParameters& craftingParams, const PltParameters& pltParams) {
    return CreatePlt(craftingDocument, craftingParams, pltParams, EPltMode::kestrel, 0);
}

std::string PltGenerator::CreatePlt(const document::ICraftingDocument& craftingDocument,
                                    const CraftingParameters& craftingParams, const PltParameters& pltParams,
                                    EPltMode pltMode, int documentHeightHintInPLTUnits) {
    return PltGenerator(craftingDocument, craftingParams, pltParams, pltMode, documentHeightHintInPLTUnits).CreatePlt();
}

std::string PltGenerator::CreatePlt() {
    StringBuilder sb;
    sb.Delimiter = IsRealHPGL() ? ";" : " ";
    sb.AppendNoDelim(";IN;");

    const std::optional<gfx::Rect>& marker = m_pltParams.PrintAndCutMarkerRectF;
    std::int32_t markerA = 0;
    std::int32_t markerB = 0;
    if (marker) {
        const float margin = m_pltParams.IsMatMarginAdjustmentRequired ? kMatMarginUnits : 0.0f;
        markerA = RoundToInt32(kUnitsPerMm * marker->top - margin);
        markerB = RoundToInt32(kUnitsPerMm * marker->left);
    }
    if (!IsRealHPGL()) {
        sb.AppendNoDelim("T" + number(m_pltParams.Head) + "," + number(m_pltParams.HeadToolType) + "," +
                         number(m_pltParams.Velocity) + "," + number(m_pltParams.Force()) + ";");
        if (marker) {
            sb.AppendNoDelim("U" + number(markerA) + "," + number(markerB) + ";INPG;");
            sb.AppendNoDelim("TB26," + number(RoundToInt32(kUnitsPerMm * marker->height())) + "," +
                             number(RoundToInt32(kUnitsPerMm * marker->width())) + ";CT1;");
        }
    }
    // The blades of these two tip offsets are set by one short stroke first.
    const float bladeOffset = m_pltParams.BladeTipOffsetInMM;
    if (!marker && (bladeOffset == 0.35f || bladeOffset == 0.25f)) {
        sb.AppendWithDelim("U0,0;");
        sb.AppendWithDelim("D0,100");
    }

    AppendPltElements(sb);

    if (!IsRealHPGL()) {
        if (marker) sb.AppendNoDelim("!PG;");
        sb.AppendWithDelim("U0,0");
        // Negated as 64-bit: the clamped minimum has no 32-bit negation.
        if (marker) sb.AppendNoDelim("U" + number(-(long long)markerA) + "," + number(-(long long)markerB) + ";INPG;");
        sb.AppendNoDelim("@;");
    }
    std::string text = sb.Take();
    return IsRealHPGL() ? MergePenDownCommands(text) : text;
}

bool PltGenerator::IsInPass(const ICraftingDocumentPathElement& path) const {
    const CraftingParameters& filter = m_craftingParams;
    if (filter.MaterialColor && *filter.MaterialColor != path.MaterialColor()) return false;
    const document::CraftingPathType type = path.PathType();
    if (!filter.HasAcceptedPathType(type)) return false;
    if (filter.IsPenPathType(type)) return filter.PenPathIsColor(path.Stroke()) && filter.PenPathIsType(path.PenType());
    return true;
}

document::Sequence<std::pair<const ICraftingDocumentPathElement*, gfx::Matrix>> PltGenerator::Paths() const {
    std::pair<const ICraftingDocumentPathElement*, gfx::Matrix> next;
    for (const document::ElementAndTransform& item : m_document.ElementsAndTransforms()) {
        const auto* path = dynamic_cast<const ICraftingDocumentPathElement*>(item.first);
        if (!path || !IsInPass(*path)) continue;
        next = {path, item.second};
        co_yield next;
    }
}

void PltGenerator::ConsumeDownPointsBuffer(float offsetInMm) {
    if (downPointsBuffer.empty()) return;
    std::vector<gfx::Point> run = HandleBladeTipOffset(std::move(downPointsBuffer), offsetInMm);
    for (const gfx::Point& p : run) _cmds.push_back({PenDownCmd(), p.x, p.y});
    // Keep the larger allocation for the next run.
    downPointsBuffer = std::move(run);
    downPointsBuffer.clear();
}

void PltGenerator::CollectCommandsAndPositions() {
    _cmds.clear();
    downPointsBuffer.clear();
    const float ordinaryOffset = m_pltParams.BladeTipOffsetInMM;
    for (const auto& [path, transform] : Paths()) {
        const bool perforated = path->PathType() == document::CraftingPathType::perforated_cut;
        // Perforation dashes are cut as they are, without compensation.
        const float offset = perforated ? 0.0f : ordinaryOffset;
        if (perforated) ConsumeDownPointsBuffer(ordinaryOffset);
        auto segments = perforated ? GetPerforatedCutSegments(*path, transform) : path->GetSegments(transform);
        for (const PathElementSegment& segment : segments) {
            const auto& p = segment.points4;
            switch (segment.type) {
            case PathElementSegmentType::moveTo:
                ConsumeDownPointsBuffer(offset);
                _cmds.push_back({PenUpCmd(), p[0].x, p[0].y});
                break;
            case PathElementSegmentType::lineTo:
                if (downPointsBuffer.empty()) downPointsBuffer.push_back(p[0]);
                downPointsBuffer.push_back(p[1]);
                break;
            case PathElementSegmentType::cubicBezierTo:
                if (downPointsBuffer.empty()) downPointsBuffer.push_back(p[0]);
                for (const gfx::Point point : MathsHelpers::SubdivideCubicBezierCurve(
                         kCurvePrecision, true, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y))
                    downPointsBuffer.push_back(point);
                break;
            }
        }
        // An ordinary path's last run waits for the next move or the end.
        if (perforated) ConsumeDownPointsBuffer(offset);
    }
    ConsumeDownPointsBuffer(ordinaryOffset);
}

void PltGenerator::AppendCoordinates(StringBuilder& sb, const CommandAndPos& cmd) const {
    std::int32_t first = 0;
    std::int32_t second = 0;
    switch (m_pltMode) {
    case EPltMode::kestrel: {
        // The cutter's own dialect writes the vertical axis first.
        const gfx::Point offset = m_pltParams.PrintCutPathOffsetInMM;
        first = RoundToInt32(kUnitsPerMm * cmd.y + kUnitsPerMm * offset.y);
        second = RoundToInt32(kUnitsPerMm * cmd.x + kUnitsPerMm * offset.x);
        break;
    }
    case EPltMode::hpgl:
        first = RoundToInt32(kUnitsPerMm * cmd.x);
        second = RoundToInt32(float(m_documentHeightHintInPLTUnits) - kUnitsPerMm * cmd.y);
        break;
    case EPltMode::hpglMm:
        first = RoundToInt32(cmd.x);
        second = RoundToInt32(cmd.y);
        break;
    }
    sb.AppendNoDelim(number(first));
    sb.AppendNoDelim(",");
    sb.AppendWithDelim(number(second));
}

void PltGenerator::AppendPltElements(StringBuilder& sb) {
    CollectCommandsAndPositions();
    // Equal positions before rounding; the kestrel negation keeps equality as it is.
    if (!IsRealHPGL()) _cmds = Unique(std::move(_cmds));
    for (const CommandAndPos& cmd : _cmds) {
        sb.AppendNoDelim(cmd.command);
        AppendCoordinates(sb, cmd);
    }
}

} // namespace cutter
