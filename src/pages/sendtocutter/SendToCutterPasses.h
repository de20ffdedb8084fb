#pragma once
// Splitting one material's paths into passes of one tool set-up each, and
// moving through them: the pass just cut is completed, the next one loaded
// into the insert-tools inputs. Plain data; the dialog's view model announces
// what changed.
#include "pages/sendtocutter/CraftingPathSendStatus.h"
#include "editor/sendtocutter/SendToCutterSettings.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace document {
class ICraftingDocument;
} // namespace document

namespace shell {
class II18n;
} // namespace shell

namespace editor {

class ICraftingMaterialsService;

// The eight icon slots of the material swatch: 0-3 top row, 4-7 bottom row.
class SwatchIcons {
public:
    static constexpr int Count = 8;
    // False, changing nothing, when a slot before index already holds glyph;
    // an index past the last slot stores nothing but still counts.
    bool SetMaterialColorIcon(int index, const QString& glyph);
    QString GetMaterialIcon(int index) const;

private:
    std::array<QString, Count> m_slots;
};

struct PassPlan {
    std::vector<CraftingPathSendStatus> Passes;
    SwatchIcons Icons;
    bool PenInputsVisible = false;
    bool BladeInputsVisible = false;
};

// The insert-tools page's values for the pass about to be sent, with the
// values the dialog starts with.
struct InsertToolsInputs {
    bool LeftToolHasColor = false;
    QColor LeftToolColor;
    QString LeftToolAttachmentText;
    QString LeftToolImage;
    QString RightToolAttachmentText;
    QString RightToolImage;
    int CuttingHeadToolType = 0;
    double CuttingOffset = 0;
    int CuttingForce = 1000;
    int CuttingSpeed = 500;
    int MinimumForce = 0;
    int MaximumForce = 0;
    int MinimumSpeed = 0;
    int MaximumSpeed = 0;
    int ForcePen = 500;
    int SpeedPen = 500;
    int MinimumForcePen = 100;
    int MaximumForcePen = 500;
    int MinimumSpeedPen = 100;
    int MaximumSpeedPen = 500;

    friend bool operator==(const InsertToolsInputs&, const InsertToolsInputs&) = default;
};

namespace SendToCutterPasses {

inline constexpr int ConstEngraveMinSpeed = 100;
inline constexpr int ConstEngraveMaxSpeed = 250;
inline constexpr int InvalidValue = 100;
inline constexpr int NoToolSpeedValue = 500;
inline constexpr int NoToolForceValue = 1000;
inline constexpr int PenMinForce = 100;
inline constexpr int PenMaxForce = 1400;
inline constexpr int PenMaxSpeed = 500;
inline constexpr int PenMinSpeed = 100;
inline constexpr int PenSpeed = 500;
inline constexpr int PenForce = 500;

inline const QString PenGlyph = QStringLiteral("\uEA0F");
inline const QString DebossGlyph = QStringLiteral("\uEA39");
inline const QString ScoreGlyph = QStringLiteral("\uEA10");
inline const QString EngraveGlyph = QStringLiteral("\uEA3A");
inline const QString CutGlyph = QStringLiteral("\uEA08");

// The material colour as the document stores it.
document::CraftingDocumentRGB MaterialBytes(const QColor& colour);

QString GetLeftToolText(const shell::II18n& i18n, ToolAttachment tool, const QString& penName);
QString GetRightToolText(const shell::II18n& i18n, ToolAttachment tool);
// Pictures of the holders on the insert-tools page.
QString GetLeftToolImage(const CraftingPathSendStatus& pass);
QString GetRightToolImage(const std::optional<CraftingPathSendData>& tool);

// The passes of the paths whose material colour is materialColor, in the
// order they are sent: pens from the first pass on, the right-hand tools
// aligned with the last passes. No document gives no passes.
PassPlan Plan(const document::ICraftingDocument* doc, const QColor& materialColor,
              const SendToCutterSettings& settings, const ICraftingMaterialsService& catalogue,
              const shell::II18n& i18n);

CraftingPathSendStatus* FirstWithStatus(std::vector<CraftingPathSendStatus>& passes, CuttingStatusEnum status);
bool AnyWithStatus(const std::vector<CraftingPathSendStatus>& passes, CuttingStatusEnum status);
// Whether any pass left the queue (any state past sending_to_cutter).
bool ThereArePathsSent(const std::vector<CraftingPathSendStatus>& passes);
bool AllPathsAreCompleted(const std::vector<CraftingPathSendStatus>& passes);

// Pins the right-tool inputs while they still hold the start-up values.
void CheckAndSetNoToolConditionValue(InsertToolsInputs& inputs);
// Pins the right-tool inputs to InvalidValue when the material forbids the
// pass's engraving or debossing tool; true when it did.
bool SetInvalidSelectionValues(const CraftingPathSendStatus& pass, InsertToolsInputs& inputs,
                               const QString& allowEngrave, const QString& allowDeboss);

enum class PassAdvance { CompletedOne, Waiting, LoadedNext, NothingLeft };
// One step: completes the first pass sent successfully, else (when nothing is
// sending or loaded) loads the first pass not sent into inputs.
PassAdvance UpdatePathStatus(std::vector<CraftingPathSendStatus>& passes, InsertToolsInputs& inputs,
                             const QString& allowEngrave, const QString& allowDeboss);

} // namespace SendToCutterPasses

} // namespace editor
