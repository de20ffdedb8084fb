// Splitting a material into passes over real documents, the real catalogue and
// language tables, and moving through the passes on the insert-tools page.
#include "EditorTestSupport.h"

#include "editor/catalogue/CraftingMaterialsService.h"
#include "pages/sendtocutter/SendToCutterPasses.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <gtest/gtest.h>

using namespace editor;
namespace passes = editor::SendToCutterPasses;

namespace {

// The shipped configuration with the pen catalogue replaced.
class PenCatalogueConfig final : public shell::IRemoteConfig {
public:
    explicit PenCatalogueConfig(QString pens) : m_pens(std::move(pens)) {}
    QCoro::Task<> InitializeAsync(bool) override { co_return; }
    QString GetString(const QString& key) const override {
        return key == QLatin1String(CraftingMaterialsService::PenTypesKey) ? m_pens : m_shipped.GetString(key);
    }

private:
    QString m_pens;
    shell::RemoteConfigStatic m_shipped;
};

const char* const kPens = R"([
  {"name": "Gel Pen", "name-key": "gel-pen", "width-mm": 0.6, "force": 600, "speed": 300,
   "min-force": 200, "max-force": 900, "min-speed": 50, "max-speed": 400},
  {"name": "Fabric Pen", "name-key": "fabric-pen", "width-mm": 1, "force": 700, "speed": 350,
   "min-force": 210, "max-force": 910, "min-speed": 60, "max-speed": 410}])";

struct Fixture {
    std::shared_ptr<PenCatalogueConfig> config = std::make_shared<PenCatalogueConfig>(QString::fromLatin1(kPens));
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    CraftingMaterialsService catalogue{config, i18n};
    SendToCutterSettings settings = [] {
        SendToCutterSettings s;
        s.BladeKey = QStringLiteral("cut40");
        s.CutForce = 110, s.CutSpeed = 120, s.MinForce = 130, s.MaxForce = 140, s.MinSpeed = 150, s.MaxSpeed = 160;
        s.DebossForce = 210, s.DebossSpeed = 220, s.DebossMinForce = 230, s.DebossMaxForce = 240;
        s.DebossMinSpeed = 250, s.DebossMaxSpeed = 260;
        s.EngraveForce = 310, s.EngraveSpeed = 320, s.EngraveMinForce = 330, s.EngraveMaxForce = 340;
        s.AllowCut = s.AllowDeboss = s.AllowEngrave = QStringLiteral("yes");
        return s;
    }();

    PassPlan Plan(const std::string& elements, QColor material = QColor(255, 255, 255)) const {
        const auto doc = OpenKyx(elements);
        return passes::Plan(doc.get(), material, settings, catalogue, *i18n);
    }
};

// One path of the white material unless another is given.
std::string P(const char* type, const char* pen = nullptr, const char* stroke = "#000000",
              const char* material = "#ffffff") {
    std::string s = std::string("<path crafting-type=\"") + type + "\" fill=\"none\" stroke=\"" + stroke +
                    "\" stroke-width=\"0.5\" material-color=\"" + material + "\" d=\"M 0 0 L 10 10\"";
    if (pen) s += std::string(" pen-type=\"") + pen + "\"";
    return s + " />";
}

const char* ToolName(ToolAttachment t) {
    static const char* const names[] = {"None", "Deboss", "Engrave", "Pen", "Blade_45", "Blade_60", "Rotary", "Heavy_Duty"};
    return names[int(t)];
}

// "pen name+tool" per pass, joined by " | ".
std::string Describe(const std::vector<CraftingPathSendStatus>& list) {
    std::string out;
    for (const auto& p : list) {
        if (!out.empty()) out += " | ";
        if (p.LeftToolData) out += p.LeftToolData->PenName.toStdString();
        out += "+";
        if (p.RightToolData) out += ToolName(p.RightToolData->Tool);
    }
    return out;
}

std::string Icons(const SwatchIcons& icons) {
    std::string out;
    for (int i = 0; i < SwatchIcons::Count; ++i) {
        const QString g = icons.GetMaterialIcon(i);
        out += g.isEmpty() ? std::string(".") : QString::number(g.at(0).unicode(), 16).toStdString() + " ";
    }
    return out;
}

TEST(SendToCutterPasses, PassesPerDocument) {
    struct Case {
        const char* what;
        std::string elements;
        const char* blade;
        const char* passes;
        const char* icons;
        bool penInputs;
        bool bladeInputs;
    };
    const Case cases[] = {
        {"catalogue pen and unknown pen", P("pen", "gel-pen") + P("pen", "mystery"), "cut40", "Gel Pen+ | mystery+",
         "ea0f .......", true, false},
        {"one pen type in two colours", P("pen", "gel-pen", "#ff0000") + P("pen", "gel-pen", "#00ff00") +
                                            P("pen", "gel-pen", "#ff0000"),
         "cut40", "Gel Pen+ | Gel Pen+", "ea0f .......", true, false},
        {"pen without a type makes no pass", P("pen") + P("pen", ""), "cut40", "", "........", false, false},
        {"deboss with score: two deboss passes", P("score") + P("deboss"), "cut40", "+Deboss | +Deboss",
         "ea39 ea10 ......", false, true},
        {"engrave", P("engrave"), "cut40", "+Engrave", "ea3a .......", false, true},
        {"cut 45", P("cut"), "cut40", "+Blade_45", "ea08 .......", false, true},
        {"perforated cut 60", P("perforated_cut"), "cut60", "+Blade_60", "ea08 .......", false, true},
        {"rotary", P("cut"), "rotary", "+Rotary", "ea08 .......", false, true},
        {"heavy duty", P("cut"), "heavyduty", "+Heavy_Duty", "ea08 .......", false, true},
        {"unknown blade", P("cut"), "Cut40", "", "........", false, false},
        {"no blade", P("cut"), "", "", "........", false, false},
        {"print and guide only", P("print") + P("guide"), "cut40", "", "........", false, false},
        {"other material ignored", P("cut", nullptr, "#000000", "#fefefe") + P("pen", "gel-pen", "#000000", "#000001"),
         "cut40", "", "........", false, false},
        {"three pens and a blade: blade with the last", P("pen", "gel-pen") + P("pen", "fabric-pen") + P("pen", "x") + P("cut"),
         "cut40", "Gel Pen+ | Fabric Pen+ | x+Blade_45", "ea0f ea08 ......", true, true},
        {"one pen and three tools: pen with the first", P("cut") + P("pen", "gel-pen") + P("score") + P("deboss"),
         "cut40", "Gel Pen+Deboss | +Deboss | +Blade_45", "ea0f ea39 ea10 ea08 ....", true, true},
    };
    Fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.settings.BladeKey = QString::fromLatin1(c.blade);
        const auto plan = f.Plan(c.elements);
        EXPECT_EQ(Describe(plan.Passes), c.passes);
        EXPECT_EQ(Icons(plan.Icons), c.icons);
        EXPECT_EQ(plan.PenInputsVisible, c.penInputs);
        EXPECT_EQ(plan.BladeInputsVisible, c.bladeInputs);
        for (const auto& p : plan.Passes) EXPECT_EQ(p.PathStatus, CuttingStatusEnum::not_sent);
    }
}

TEST(SendToCutterPasses, ToolDataAndTexts) {
    Fixture f;
    const auto plan = f.Plan(P("pen", "gel-pen", "#102030") + P("pen", "mystery", "#405060") + P("deboss") +
                             P("score") + P("engrave") + P("cut"));
    ASSERT_EQ(Describe(plan.Passes), "Gel Pen+Deboss | mystery+Deboss | +Engrave | +Blade_45");

    const auto& gel = *plan.Passes[0].LeftToolData;
    EXPECT_EQ(gel.PenType, "gel-pen");
    EXPECT_EQ(gel.PenColor, (document::CraftingDocumentRGB{0x10, 0x20, 0x30}));
    EXPECT_EQ(std::tie(gel.Force, gel.Speed, gel.MinForce, gel.MaxForce, gel.MinSpeed, gel.MaxSpeed),
              std::make_tuple(600, 300, 200, 900, 50, 400));
    EXPECT_TRUE(gel.AllowDeboss.isEmpty());
    EXPECT_EQ(plan.Passes[0].LeftToolText, "Insert the Gel Pen pen into the left side.");
    EXPECT_TRUE(plan.Passes[0].LeftToolHasColor());
    EXPECT_EQ(plan.Passes[0].LeftToolColor(), QColor(0x10, 0x20, 0x30));

    // A pen the catalogue lacks: the defaults, its key as name, no colour.
    const auto& mystery = *plan.Passes[1].LeftToolData;
    EXPECT_FALSE(mystery.PenColor);
    EXPECT_EQ(std::tie(mystery.Force, mystery.Speed, mystery.MinForce, mystery.MaxForce, mystery.MinSpeed, mystery.MaxSpeed),
              std::make_tuple(500, 500, 100, 1400, 100, 500));
    EXPECT_FALSE(plan.Passes[1].LeftToolHasColor());
    EXPECT_EQ(plan.Passes[1].LeftToolColor().alpha(), 0);

    struct Row {
        int pass;
        int force, speed, minForce, maxForce, minSpeed, maxSpeed;
        bool permissions;
        int toolType;
        double offset;
        const char* text;
    };
    const Row rows[] = {
        {0, 210, 220, 230, 240, 250, 260, true, 40, 0, "Insert the Debossing Tool into the right side."},
        {1, 210, 220, 230, 240, 250, 260, false, 40, 0, "Insert the Debossing Tool into the right side."},
        {2, 310, 320, 330, 340, 0, 0, true, 30, 0, "Insert the Engraving Tool into the right side."},
        {3, 110, 120, 130, 140, 150, 160, true, 0, 0.25, "Insert the Basic Blade into the right side."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pass);
        const auto& pass = plan.Passes[std::size_t(r.pass)];
        const auto& d = *pass.RightToolData;
        EXPECT_EQ(std::tie(d.Force, d.Speed, d.MinForce, d.MaxForce, d.MinSpeed, d.MaxSpeed),
                  std::tie(r.force, r.speed, r.minForce, r.maxForce, r.minSpeed, r.maxSpeed));
        EXPECT_EQ(d.AllowDeboss == "yes", r.permissions);
        EXPECT_EQ(pass.GetToolType(), r.toolType);
        EXPECT_DOUBLE_EQ(pass.GetToolOffsetInMm(), r.offset);
        EXPECT_EQ(pass.RightToolText, r.text);
    }
}

TEST(SendToCutterPasses, SwatchKeepsEachGlyphOnceInEightSlots) {
    SwatchIcons icons;
    int index = 0;
    for (const char16_t g : {u'a', u'b', u'a', u'c', u'd', u'e', u'f', u'g', u'h', u'b', u'i'})
        if (icons.SetMaterialColorIcon(index, QString(QChar(g)))) ++index;
    EXPECT_EQ(index, 9); // "i" counted though no slot is left for it
    QString shown;
    for (int i = -1; i <= SwatchIcons::Count; ++i) shown += icons.GetMaterialIcon(i);
    EXPECT_EQ(shown, "abcdefgh");
}

TEST(SendToCutterPasses, AccessorsPickRightElseLeft) {
    CraftingPathSendData pen;
    pen.Tool = ToolAttachment::Pen;
    pen.Force = 1, pen.Speed = 2, pen.MinSpeed = 3;
    CraftingPathSendData blade;
    blade.Tool = ToolAttachment::Blade_60;
    blade.Force = 10, blade.Speed = 20, blade.MinSpeed = 30;

    CraftingPathSendStatus none;
    none.SetCuttingForce(5), none.SetMinSpeed(5), none.SetForcePen(5);
    EXPECT_EQ(std::make_tuple(none.GetCuttingForce(), none.GetMinSpeed(), none.GetForcePen(), none.GetToolName()),
              std::make_tuple(0, 0, 0, ToolAttachment::None));

    CraftingPathSendStatus penOnly;
    penOnly.LeftToolData = pen;
    penOnly.SetCuttingSpeed(99); // right only: nothing to change
    penOnly.SetMinSpeed(7);      // right else left: the pen
    EXPECT_EQ(std::make_tuple(penOnly.GetCuttingForce(), penOnly.GetCuttingSpeed(), penOnly.GetSpeedPen(),
                              penOnly.GetMinSpeed(), penOnly.GetToolName(), penOnly.GetPen()),
              std::make_tuple(1, 0, 2, 7, ToolAttachment::Pen, ToolAttachment::Pen));

    CraftingPathSendStatus both;
    both.LeftToolData = pen;
    both.RightToolData = blade;
    both.SetMinSpeed(31);
    both.SetForcePen(4);
    EXPECT_EQ(std::make_tuple(both.GetCuttingForce(), both.GetMinSpeed(), both.LeftToolData->MinSpeed, both.GetForcePen(),
                              both.GetToolName(), both.GetToolOffsetInMm()),
              std::make_tuple(10, 31, 3, 4, ToolAttachment::Blade_60, 0.35));
}

TEST(SendToCutterPasses, LoadingEachPassKind) {
    struct Case {
        const char* what;
        std::string elements;
        const char* allowDeboss;
        const char* allowEngrave;
        // CuttingForce, CuttingSpeed, MinimumForce, MaximumForce, MinimumSpeed, MaximumSpeed
        std::array<int, 6> right;
        const char* leftImage;
        const char* rightImage;
        int headTool;
    };
    const Case cases[] = {
        {"pen only: right inputs from the pen's catalogue entry", P("pen", "gel-pen"), "yes", "yes",
         {600, 0, 200, 900, 50, 400}, "left_tool_pen", "right_tool_none", 0},
        {"engrave: speed limits fixed", P("engrave"), "yes", "yes", {310, 320, 330, 340, 100, 250}, "left_tool_none",
         "right_tool_engrave", 30},
        {"deboss forbidden: pinned", P("deboss"), "no", "yes", {100, 100, 100, 100, 100, 100}, "left_tool_none",
         "right_tool_deboss", 40},
        {"engrave forbidden: pinned", P("engrave"), "yes", "no", {100, 100, 100, 100, 100, 100}, "left_tool_none",
         "right_tool_engrave", 30},
        {"deboss forbidden only by exact \"no\"", P("deboss"), "No", "yes", {210, 220, 230, 240, 250, 260},
         "left_tool_none", "right_tool_deboss", 40},
        {"rotary with a pen", P("cut") + P("pen", "fabric-pen"), "no", "no", {110, 120, 130, 140, 150, 160},
         "left_tool_pen", "right_tool_rotary", 1},
    };
    Fixture f;
    f.settings.BladeKey = QStringLiteral("rotary");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = f.Plan(c.elements);
        InsertToolsInputs in;
        EXPECT_EQ(passes::UpdatePathStatus(plan.Passes, in, QString::fromLatin1(c.allowEngrave),
                                           QString::fromLatin1(c.allowDeboss)),
                  passes::PassAdvance::LoadedNext);
        EXPECT_EQ(plan.Passes[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_EQ((std::array{in.CuttingForce, in.CuttingSpeed, in.MinimumForce, in.MaximumForce, in.MinimumSpeed,
                              in.MaximumSpeed}),
                  c.right);
        EXPECT_TRUE(in.LeftToolImage.contains(QLatin1String(c.leftImage))) << in.LeftToolImage.toStdString();
        EXPECT_TRUE(in.RightToolImage.contains(QLatin1String(c.rightImage))) << in.RightToolImage.toStdString();
        EXPECT_EQ(in.CuttingHeadToolType, c.headTool);
        EXPECT_EQ(in.RightToolAttachmentText, plan.Passes[0].RightToolText);
        EXPECT_EQ(in.LeftToolAttachmentText, plan.Passes[0].LeftToolText);
        // Pen inputs show the fixed pen values whatever the catalogue says.
        const bool pen = plan.Passes[0].LeftToolData.has_value();
        EXPECT_EQ((std::array{in.ForcePen, in.SpeedPen, in.MinimumForcePen, in.MaximumForcePen, in.MinimumSpeedPen,
                              in.MaximumSpeedPen}),
                  (std::array{500, 500, 100, pen ? 1400 : 500, 100, 500}));
    }
}

TEST(SendToCutterPasses, NoToolValuesPinTheRightInputs) {
    InsertToolsInputs in;
    passes::CheckAndSetNoToolConditionValue(in);
    EXPECT_EQ((std::array{in.CuttingForce, in.MinimumForce, in.MaximumForce, in.CuttingSpeed, in.MinimumSpeed,
                          in.MaximumSpeed}),
              (std::array{1000, 1000, 1000, 500, 500, 500}));

    InsertToolsInputs moved;
    moved.CuttingForce = 999;
    const InsertToolsInputs before = moved;
    passes::CheckAndSetNoToolConditionValue(moved);
    EXPECT_EQ(moved, before);

    // Nothing to load: the start-up values stay pinned.
    std::vector<CraftingPathSendStatus> none;
    InsertToolsInputs empty;
    EXPECT_EQ(passes::UpdatePathStatus(none, empty, {}, {}), passes::PassAdvance::NothingLeft);
    EXPECT_EQ(empty.MaximumForce, 1000);
}

TEST(SendToCutterPasses, TwoUpdatesAfterAFinishedPass) {
    Fixture f;
    auto plan = f.Plan(P("pen", "gel-pen") + P("pen", "fabric-pen") + P("cut"));
    auto& list = plan.Passes;
    ASSERT_EQ(list.size(), 2u);
    InsertToolsInputs in;
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::LoadedNext);
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::Waiting); // already loaded
    list[0].PathStatus = CuttingStatusEnum::sending_to_cutter;
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::Waiting);
    EXPECT_FALSE(passes::ThereArePathsSent(list));

    list[0].PathStatus = CuttingStatusEnum::sent_successfully;
    EXPECT_TRUE(passes::ThereArePathsSent(list));
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::CompletedOne);
    EXPECT_EQ(list[0].PathStatus, CuttingStatusEnum::completed);
    EXPECT_EQ(list[1].PathStatus, CuttingStatusEnum::not_sent);
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::LoadedNext);
    EXPECT_EQ(list[1].PathStatus, CuttingStatusEnum::next_one_to_send);
    EXPECT_EQ(in.LeftToolAttachmentText, "Insert the Fabric Pen pen into the left side.");
    EXPECT_EQ(in.CuttingForce, 110);
    EXPECT_DOUBLE_EQ(in.CuttingOffset, 0.25);
    EXPECT_FALSE(passes::AllPathsAreCompleted(list));

    list[1].PathStatus = CuttingStatusEnum::sent_successfully;
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::CompletedOne);
    EXPECT_TRUE(passes::AllPathsAreCompleted(list));
    const InsertToolsInputs done = in;
    EXPECT_EQ(passes::UpdatePathStatus(list, in, {}, {}), passes::PassAdvance::NothingLeft);
    EXPECT_EQ(in, done);
    EXPECT_TRUE(passes::AllPathsAreCompleted({}));
}

TEST(SendToCutterPasses, NoDocumentNoPasses) {
    Fixture f;
    const auto plan = passes::Plan(nullptr, QColor(255, 255, 255), f.settings, f.catalogue, *f.i18n);
    EXPECT_TRUE(plan.Passes.empty());
    EXPECT_FALSE(plan.PenInputsVisible);
}

} // namespace
