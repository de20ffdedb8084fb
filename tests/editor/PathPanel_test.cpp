// The path panel over real documents, the shipped pen catalogue, temporary
// preferences and Qt's timers (shortened where the delay is not the subject):
// reading a selection, every edit as one undo entry or none, the debounced
// inputs, the name, and score lines.
#include "EditorTestSupport.h"

#include "../document/LetteringTestHelper.h"

#include "document/PathProperties.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using document::CraftingGuideColor;
using document::CraftingPathType;
using document::ICraftingDocumentElement;
using document::ICraftingDocumentPathElement;
using editor::CraftingPathPanel;

namespace {

constexpr int shortDelay = 60;

struct PathPanelTest : ::testing::Test {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    QTemporaryDir dir;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;

    void Make(bool withPens = true, int delay = shortDelay) {
        editor::EditorServices services;
        services.preferences =
            std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        services.i18n = i18n;
        if (withPens)
            services.materials = std::make_shared<editor::CraftingMaterialsService>(config, i18n);
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        Panel().SetDelay(delay);
    }
    CraftingPathPanel& Panel() { return *vm->PathPanel(); }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    // Opens the elements (names A, B, ...) and selects the named ones.
    void Open(const std::string& elements, std::initializer_list<const char*> selected, bool withPens = true) {
        Make(withPens);
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(elements)));
        vm->Initialize(parameters);
        Select(selected);
    }
    void Select(std::initializer_list<const char*> names) {
        for (ICraftingDocumentElement* element : Doc().Elements().toVector())
            for (const char* name : names)
                if (element->Name() == std::string(name))
                    Doc().SetSelectedElement(element, true);
        vm->PathPanel()->InitCraftingPathSettings();
    }
    ICraftingDocumentPathElement* Named(const char* name) {
        for (ICraftingDocumentElement* element : Doc().Elements())
            if (element->Name() == std::string(name))
                return dynamic_cast<ICraftingDocumentPathElement*>(element);
        return nullptr;
    }
    int Undos() { return UndoCount(Doc()); }
    QString Tr(const char* key) const { return i18n->GetString(QString::fromLatin1(key)); }
    std::vector<bool> TypeFlags() const {
        return {vm->PathPanel()->IsSelectedCraftingPathTypePrint(),   vm->PathPanel()->IsSelectedCraftingPathTypePen(),
                vm->PathPanel()->IsSelectedCraftingPathTypeCut(),     vm->PathPanel()->IsSelectedCraftingPathTypePerforatedCut(),
                vm->PathPanel()->IsSelectedCraftingPathTypeScore(),   vm->PathPanel()->IsSelectedCraftingPathTypeEngrave(),
                vm->PathPanel()->IsSelectedCraftingPathTypeDeboss(),  vm->PathPanel()->IsSelectedCraftingPathTypeGuide()};
    }
    // Waits past the delay and a little more, so a pending run has happened.
    static void PastDelay(int delay = shortDelay) { QTest::qWait(delay * 3); }
};

std::string P(const char* type, const char* name, const char* extra = "") {
    return Path(type, "M10 10 L30 10 L30 30 L10 30 Z",
                (std::string("name=\"") + name + "\" " + extra).c_str());
}

const char* const typeKeywords[] = {"print", "pen", "cut", "perforated cut", "score", "engrave", "deboss", "guide"};

} // namespace

TEST_F(PathPanelTest, ListsAreBuiltOnceWithTheirTexts) {
    Make();
    ASSERT_EQ(Panel().PathTypeRows().size(), 8u);
    EXPECT_EQ(Panel().PathTypeRows()[3].Key, CraftingPathType::perforated_cut);
    EXPECT_EQ(Panel().PathTypeRows()[3].Text, Tr("crafting_project_path_Perforated_Cut"));
    ASSERT_EQ(Panel().GuideColorRows().size(), 6u);
    EXPECT_EQ(Panel().GuideColorRows()[5].Text, Tr("common_label_color_magenta"));
    const auto pens = editor::CraftingMaterialsService(config, i18n).GetCraftingPenTypeSettings();
    ASSERT_FALSE(pens.empty());
    ASSERT_EQ(Panel().PenRows().size(), pens.size());
    EXPECT_EQ(Panel().PenRows()[0].Key, pens[0].NameKey);
    EXPECT_EQ(Panel().PenRows()[0].PenWidth, pens[0].Width);
    // Before any selection: cut and red chosen, no pen.
    EXPECT_EQ(vm->PathPanel()->SelectedCraftingPathItem().value<shell::ui::CraftingPathTypeItem>().Key, CraftingPathType::cut);
    EXPECT_EQ(vm->PathPanel()->SelectedCraftingPathColourItem().value<editor::CraftingPathColorItem>().Key, CraftingGuideColor::Red);
    EXPECT_FALSE(vm->PathPanel()->SelectedCraftingPathPenItem().isValid());
}

TEST_F(PathPanelTest, ReadsOnePathOfEachType) {
    struct Look {
        const char16_t icon;
        const char* header;
        const char* help;
    };
    const Look looks[] = {{u'\uEA15', "crafting_project_path_header_path_print", "print"},
                          {u'\uEA02', "crafting_project_path_header_path_pen", "pen"},
                          {u'\uEA03', "crafting_project_path_header_path_cut", "cut"},
                          {u'\uEA05', "crafting_project_path_header_path_perforated", "perforated_cut"},
                          {u'\uEA04', "crafting_project_path_header_path_score", "score"},
                          {u'\uEA35', "crafting_project_path_header_path_engrave", "engrave"},
                          {u'\uEA36', "crafting_project_path_header_path_deboss", "deboss"},
                          {u'\uEA06', "crafting_project_path_header_path_guide", "guide"}};
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(typeKeywords[t]);
        Open(P(typeKeywords[t], "A"), {"A"});
        EXPECT_FALSE(vm->PathPanel()->HasMixedPathTypes());
        EXPECT_EQ(vm->PathPanel()->PathType(), t);
        EXPECT_EQ(vm->PathPanel()->PathTabIcon(), QString(QChar(looks[t].icon)));
        EXPECT_EQ(vm->PathPanel()->EditPanelHeader(), Tr(looks[t].header));
        EXPECT_EQ(vm->PathPanel()->PathTitleHelpID(),
                  QStringLiteral("helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_") +
                      QLatin1String(looks[t].help));
        std::vector<bool> expected(8, false);
        expected[t] = true;
        EXPECT_EQ(TypeFlags(), expected);
        // One plain path: the name field and the border, nothing to weld or make holes with.
        EXPECT_TRUE(vm->PathPanel()->IsNamePathElementVisible());
        EXPECT_TRUE(vm->PathPanel()->IsAddBorderPathElementVisible());
        EXPECT_FALSE(vm->PathPanel()->IsWeldPathElementVisible());
        EXPECT_FALSE(vm->IsMakeHolesAvailable());
        EXPECT_EQ(vm->PathPanel()->CraftingPathName(), QStringLiteral("A"));
    }
}

TEST_F(PathPanelTest, MixedSelectionsAndAbsentValues) {
    const std::string pens = "<path crafting-type=\"pen\" pen-type=\"one\" fill=\"none\" stroke=\"#000000\" "
                             "material-color=\"#ffffff\" name=\"P1\" d=\"M0 0 L5 5\" />"
                             "<path crafting-type=\"pen\" pen-type=\"two\" fill=\"none\" stroke=\"#102030\" "
                             "stroke-width=\"0.3\" material-color=\"#aabbcc\" name=\"P2\" d=\"M0 0 L9 9\" />";
    Open(P("cut", "A") + P("pen", "B") + pens + FilledPath("print", "M0 0 L5 0 L5 5 Z", "#00ff00") +
             "<path crafting-type=\"guide\" fill=\"none\" stroke=\"#000000\" material-color=\"#ffffff\" name=\"G\" "
             "d=\"M0 0 L9 9\" />" +
             "<path crafting-type=\"perforated cut\" fill=\"none\" stroke=\"#000000\" material-color=\"#ffffff\" "
             "name=\"F\" d=\"M0 0 L9 9\" />",
         {"A", "B"});
    // Cut and pen: the title of a path, every type flag off, the weld and holes buttons, no name.
    EXPECT_TRUE(vm->PathPanel()->HasMixedPathTypes());
    EXPECT_EQ(vm->PathPanel()->EditPanelHeader(), Tr("common_label_path"));
    EXPECT_EQ(vm->PathPanel()->PathTitleHelpID(),
              QStringLiteral("helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_mixed_types"));
    EXPECT_EQ(TypeFlags(), std::vector<bool>(8, false));
    EXPECT_FALSE(vm->PathPanel()->IsNamePathElementVisible());
    EXPECT_TRUE(vm->PathPanel()->IsWeldPathElementVisible());
    EXPECT_TRUE(vm->IsMakeHolesAvailable());
    EXPECT_FALSE(vm->PathPanel()->IsAddBorderPathElementVisible());
    EXPECT_EQ(vm->PathPanel()->CraftingPathName(), QString());

    // Two pens of different pen types and colours; none of them names a known pen: the first row.
    Doc().SetSelectedElement(nullptr, false);
    Select({"P1", "P2"});
    EXPECT_TRUE(vm->PathPanel()->HasMixedPenTypes());
    EXPECT_TRUE(vm->PathPanel()->HasMixedStrokeColors());
    EXPECT_TRUE(vm->PathPanel()->HasMixedStrokeWidths());
    EXPECT_TRUE(vm->PathPanel()->HasMixedMaterialColors());
    EXPECT_EQ(vm->PathPanel()->SelectedCraftingPathPenItem().value<editor::CraftingPathPenTypeItem>().Key,
              Panel().PenRows().front().Key);

    // A path without stroke: black, no width input; absent width, lengths and opacity: the defaults.
    struct Case {
        const char* name;
        bool hasStroke;
        QColor stroke, fill;
        bool hasFill;
    };
    for (const Case& c : {Case{"FilledPath", false, QColor(0, 0, 0), QColor(0, 255, 0), true},
                          Case{"G", true, QColor(0, 0, 0), QColor(255, 255, 255), false},
                          Case{"F", true, QColor(0, 0, 0), QColor(255, 255, 255), false}}) {
        SCOPED_TRACE(c.name);
        Doc().SetSelectedElement(nullptr, false);
        if (std::string(c.name) == "FilledPath") {
            for (ICraftingDocumentElement* e : Doc().Elements().toVector())
                if (!e->Name())
                    Doc().SetSelectedElement(e, false);
            vm->PathPanel()->InitCraftingPathSettings();
        } else {
            Select({c.name});
        }
        EXPECT_EQ(vm->PathPanel()->HasStrokeColor(), c.hasStroke);
        EXPECT_EQ(vm->PathPanel()->HasStrokeSize(), c.hasStroke);
        EXPECT_EQ(vm->PathPanel()->StrokeColor(), c.stroke);
        EXPECT_EQ(vm->PathPanel()->HasFillColor(), c.hasFill);
        EXPECT_EQ(vm->PathPanel()->FillColor(), c.fill);
        EXPECT_EQ(vm->PathPanel()->StrokeWidthInMm(), 1.0f);
        EXPECT_EQ(vm->PathPanel()->StrokeCutLengthInMm(), 3.0f);
        EXPECT_EQ(vm->PathPanel()->StrokeGapLengthInMm(), 3.0f);
        EXPECT_EQ(vm->PathPanel()->PathGuideOpacity(), 0.5f);
        EXPECT_EQ(vm->PathPanel()->GuideColor(), int(CraftingGuideColor::Red));
    }
}

TEST_F(PathPanelTest, LetteringAndSingleObjectAvailability) {
    Open(P("cut", "A") + P("cut", "B"), {"A"});
    Doc().SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
    document::PathProperties cut;
    Doc().AddLettering("Ab", document::test::letteringProperties("24"), cut, {255, 255, 255});
    vm->PathPanel()->InitCraftingPathSettings(); // the new lettering arrives selected alone
    EXPECT_FALSE(vm->PathPanel()->IsNamePathElementVisible());
    EXPECT_TRUE(vm->PathPanel()->IsWeldPathElementVisible());
    EXPECT_FALSE(vm->IsMakeHolesAvailable());
    EXPECT_TRUE(vm->PathPanel()->IsAddBorderPathElementVisible());
    Select({"A"});
    EXPECT_FALSE(vm->PathPanel()->IsNamePathElementVisible());
    EXPECT_TRUE(vm->IsMakeHolesAvailable());
    EXPECT_FALSE(vm->PathPanel()->IsAddBorderPathElementVisible());
}

TEST_F(PathPanelTest, EachEditIsOneUndoEntryOrNone) {
    struct Case {
        const char* name;
        std::string elements;
        std::function<void(editor::CraftingMachineCanvasPageViewModel&)> edit;
        int undos;
        std::function<bool(ICraftingDocumentPathElement&)> check;
    };
    const auto type = [](CraftingPathType t) {
        return [t](editor::CraftingMachineCanvasPageViewModel& vm) {
            vm.PathPanel()->SetSelectedCraftingPathItem(QVariant::fromValue(shell::ui::CraftingPathTypeItem{t, {}}));
            vm.PathPanel()->MakeCraftingPathTypeChanged()->execute();
        };
    };
    const std::string perforated =
        "<path crafting-type=\"perforated cut\" fill=\"none\" stroke=\"#000000\" stroke-cut-length=\"2\" "
        "material-color=\"#ffffff\" name=\"A\" d=\"M0 0 L9 9\" />";
    const std::string guide = "<path crafting-type=\"guide\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.4\" "
                              "guide-color=\"blue\" material-color=\"#ffffff\" name=\"A\" d=\"M0 0 L9 9\" />";
    const Case cases[] = {
        {"same type", P("cut", "A"), type(CraftingPathType::cut), 0, nullptr},
        {"to score", P("cut", "A"), type(CraftingPathType::score), 1,
         [](auto& p) { return p.PathType() == CraftingPathType::score; }},
        {"material colour", P("cut", "A"),
         [](auto& vm) {
             vm.PathPanel()->SetMaterialColor(QColor::fromRgbF(0.5f, 0.25f, 1.0f));
             vm.PathPanel()->OnCraftingPathMaterialColorChanged();
         },
         1, [](auto& p) { return p.MaterialColor() == document::CraftingDocumentRGB{127, 63, 255}; }},
        {"stroke colour", P("print", "A"),
         [](auto& vm) {
             vm.PathPanel()->SetStrokeColor(QColor(1, 2, 3));
             vm.PathPanel()->OnCraftingPathStrokeColorChanged();
         },
         1, [](auto& p) { return p.Stroke() == document::CraftingDocumentRGB{1, 2, 3}; }},
        {"no stroke", P("print", "A"), [](auto& vm) { vm.PathPanel()->MakeCraftingPathNoStrokeCommand()->execute(); }, 1,
         [](auto& p) { return !p.Stroke() && p.Fill() == document::CraftingDocumentRGB{255, 255, 255}; }},
        {"no stroke without stroke", FilledPath("print", "M0 0 L5 0 L5 5 Z", "#00ff00"),
         [](auto& vm) { vm.PathPanel()->MakeCraftingPathNoStrokeCommand()->execute(); }, 0, nullptr},
        {"fill colour", P("print", "A"),
         [](auto& vm) {
             vm.PathPanel()->SetFillColor(QColor(9, 8, 7));
             vm.PathPanel()->OnCraftingPathFillColorChanged();
         },
         1, [](auto& p) { return p.Fill() == document::CraftingDocumentRGB{9, 8, 7}; }},
        {"no fill without fill", P("print", "A"), [](auto& vm) { vm.PathPanel()->MakeCraftingPathNoFillCommand()->execute(); }, 0,
         nullptr},
        {"width now", P("print", "A"),
         [](auto& vm) {
             vm.PathPanel()->SetStrokeWidthInMm(2.5f);
             vm.PathPanel()->PathThicknessChanged(false);
         },
         1, [](auto& p) { return p.StrokeWidth() == 2.5f; }},
        {"cut length", perforated,
         [](auto& vm) {
             vm.PathPanel()->SetStrokeCutLengthInMm(4.0f);
             vm.PathPanel()->OnCraftingPathCutLengthChanged();
         },
         1, [](auto& p) { return p.StrokeCutLength() == 4.0f; }},
        {"cut length already there", perforated,
         [](auto& vm) {
             vm.PathPanel()->SetStrokeCutLengthInMm(2.0f);
             vm.PathPanel()->OnCraftingPathCutLengthChanged();
         },
         0, nullptr},
        {"gap length on a cut", P("cut", "A"),
         [](auto& vm) {
             vm.PathPanel()->SetStrokeGapLengthInMm(4.0f);
             vm.PathPanel()->OnCraftingPathGapLengthChanged();
         },
         0, nullptr},
        {"guide opacity", guide,
         [](auto& vm) {
             vm.PathPanel()->SetPathGuideOpacity(0.9f);
             vm.PathPanel()->OnCraftingPathGuideOpacityChanged();
         },
         1, [](auto& p) { return p.StrokeOpacity() == 0.9f; }},
        {"same guide colour", guide,
         [](auto& vm) {
             vm.PathPanel()->SetSelectedCraftingPathColourItem(
                 QVariant::fromValue(editor::CraftingPathColorItem{CraftingGuideColor::Blue, {}}));
             vm.PathPanel()->MakeCraftingPathGuideColorChanged()->execute();
         },
         0, nullptr},
        {"guide colour", guide,
         [](auto& vm) {
             vm.PathPanel()->SetSelectedCraftingPathColourItem(
                 QVariant::fromValue(editor::CraftingPathColorItem{CraftingGuideColor::Cyan, {}}));
             vm.PathPanel()->MakeCraftingPathGuideColorChanged()->execute();
         },
         1, [](auto& p) { return p.GuideColor() == CraftingGuideColor::Cyan; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.elements, {"A"});
        if (!Named("A")) // the unnamed filled path
            for (ICraftingDocumentElement* e : Doc().Elements().toVector())
                Doc().SetSelectedElement(e, false), vm->PathPanel()->InitCraftingPathSettings();
        const std::string before = SaveKyx(Doc());
        QSignalSpy repaints(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SvgElementCounterChanged);
        c.edit(*vm);
        EXPECT_EQ(Undos(), c.undos);
        EXPECT_EQ(repaints.count(), c.undos);
        if (c.undos == 0) {
            EXPECT_EQ(SaveKyx(Doc()), before);
            continue;
        }
        ICraftingDocumentPathElement* path = dynamic_cast<ICraftingDocumentPathElement*>(
            Doc().SelectedObjects().toVector().front());
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(c.check(*path));
        // The panel reads the document back; undo brings the old tree.
        vm->OnUndo();
        EXPECT_EQ(SaveKyx(Doc()), before);
    }
}

TEST_F(PathPanelTest, ConversionsToEveryTypeAndPensWithAndWithoutACatalogue) {
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(typeKeywords[t]);
        Open(P("cut", "A") + P("score", "B"), {"A", "B"});
        vm->PathPanel()->SetSelectedCraftingPathItem(vm->PathPanel()->CraftingPathItemSource().at(t));
        vm->PathPanel()->MakeCraftingPathTypeChanged()->execute();
        EXPECT_EQ(Undos(), 1);
        for (const char* name : {"A", "B"})
            EXPECT_EQ(Named(name)->PathType(), CraftingPathType(t));
        EXPECT_FALSE(vm->PathPanel()->HasMixedPathTypes());
        EXPECT_EQ(vm->PathPanel()->PathType(), t);
    }
    // Pen without a catalogue: an empty pen list, no pen key, width 1.
    Open(P("cut", "A"), {"A"}, false);
    vm->PathPanel()->SetSelectedCraftingPathItem(vm->PathPanel()->CraftingPathItemSource().at(1));
    vm->PathPanel()->MakeCraftingPathTypeChanged()->execute();
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(Named("A")->PenType().value_or(""), "");
    EXPECT_EQ(Named("A")->StrokeWidth(), 1.0f);
    EXPECT_TRUE(Panel().PenRows().empty());
    EXPECT_FALSE(vm->PathPanel()->SelectedCraftingPathPenItem().isValid());

    // With the catalogue: the first pen, then another pen as one more entry, the same pen as none.
    Open(P("cut", "A"), {"A"});
    vm->PathPanel()->SetSelectedCraftingPathItem(vm->PathPanel()->CraftingPathItemSource().at(1));
    vm->PathPanel()->MakeCraftingPathTypeChanged()->execute();
    const auto& pens = Panel().PenRows();
    ASSERT_GE(pens.size(), 2u);
    EXPECT_EQ(QString::fromStdString(Named("A")->PenType().value_or("")), pens[0].Key);
    EXPECT_EQ(Named("A")->StrokeWidth(), pens[0].PenWidth);
    vm->PathPanel()->SetSelectedCraftingPathPenItem(vm->PathPanel()->CraftingPathPenItemSource().at(0));
    vm->PathPanel()->MakeCraftingPathPenChanged()->execute();
    EXPECT_EQ(Undos(), 1);
    vm->PathPanel()->SetSelectedCraftingPathPenItem(vm->PathPanel()->CraftingPathPenItemSource().at(1));
    vm->PathPanel()->MakeCraftingPathPenChanged()->execute();
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(QString::fromStdString(Named("A")->PenType().value_or("")), pens[1].Key);
    EXPECT_EQ(vm->PathPanel()->PenType(), pens[1].Key);
}

TEST_F(PathPanelTest, BurstsBecomeOneChangeAfterTheLast) {
    const std::string elements =
        "<path crafting-type=\"perforated cut\" fill=\"none\" stroke=\"#000000\" material-color=\"#ffffff\" "
        "name=\"A\" d=\"M0 0 L9 9\" /><path crafting-type=\"guide\" fill=\"none\" stroke=\"#000000\" "
        "material-color=\"#ffffff\" name=\"G\" d=\"M0 0 L9 9\" />";
    struct Case {
        const char* name;
        const char* selected;
        std::function<void(editor::CraftingMachineCanvasPageViewModel&, int)> step;
        std::function<float(ICraftingDocumentPathElement&)> value;
        float expected;
    };
    const Case cases[] = {
        {"width steps", "A",
         [](auto& vm, int i) {
             vm.PathPanel()->SetStrokeWidthInMm(1.0f + 0.1f * float(i + 1));
             vm.PathPanel()->PathThicknessChanged(true);
         },
         [](auto& p) { return p.StrokeWidth().value_or(0); }, 1.5f},
        {"cut length keys", "A",
         [](auto& vm, int i) {
             vm.PathPanel()->SetStrokeCutLengthInMm(float(i + 1));
             vm.PathPanel()->OnCraftingPathCutLengthDebounced();
         },
         [](auto& p) { return p.StrokeCutLength().value_or(0); }, 5.0f},
        {"gap length keys", "A",
         [](auto& vm, int i) {
             vm.PathPanel()->SetStrokeGapLengthInMm(float(i + 1));
             vm.PathPanel()->OnCraftingPathGapLengthDebounced();
         },
         [](auto& p) { return p.StrokeGapLength().value_or(0); }, 5.0f},
        {"opacity moves", "G",
         [](auto& vm, int i) {
             vm.PathPanel()->SetPathGuideOpacity(0.1f * float(i + 1));
             vm.PathPanel()->OnCraftingPathGuideOpacityDebounced();
         },
         [](auto& p) { return p.StrokeOpacity().value_or(0); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(elements, {c.selected});
        for (int i = 0; i < 5; ++i) {
            c.step(*vm, i);
            QTest::qWait(shortDelay / 4);
        }
        EXPECT_EQ(Undos(), 0); // nothing before the burst has rested
        PastDelay();
        EXPECT_EQ(Undos(), 1);
        EXPECT_FLOAT_EQ(c.value(*Named(c.selected)), c.expected);
        PastDelay();
        EXPECT_EQ(Undos(), 1);
    }
}

// A cut length and then a gap length within the delay: the cut's edit reads
// the document back into the panel, and the gap still lands as entered.
TEST_F(PathPanelTest, TwoLengthsEnteredWithinTheDelayBothLand) {
    Open("<path crafting-type=\"perforated cut\" fill=\"none\" stroke=\"#000000\" material-color=\"#ffffff\" "
         "name=\"A\" d=\"M0 0 L9 9\" />",
         {"A"});
    vm->PathPanel()->SetStrokeCutLengthInMm(4.0f);
    vm->PathPanel()->OnCraftingPathCutLengthDebounced();
    QTest::qWait(shortDelay / 2);
    vm->PathPanel()->SetStrokeGapLengthInMm(6.0f);
    vm->PathPanel()->OnCraftingPathGapLengthDebounced();
    PastDelay();
    PastDelay();
    EXPECT_EQ(Undos(), 2);
    EXPECT_FLOAT_EQ(Named("A")->StrokeCutLength().value_or(0), 4.0f);
    EXPECT_FLOAT_EQ(Named("A")->StrokeGapLength().value_or(0), 6.0f);
    EXPECT_FLOAT_EQ(vm->PathPanel()->StrokeGapLengthInMm(), 6.0f);
}

TEST_F(PathPanelTest, TheWidthWaitsHalfASecondAndAnImmediateChangeCancelsIt) {
    Open(P("print", "A"), {"A"});
    Make(true, CraftingPathPanel::PathThicknessChangedDelayInMilliseconds);
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(P("print", "A"))));
    vm->Initialize(parameters);
    Select({"A"});

    vm->PathPanel()->SetStrokeWidthInMm(3.0f);
    vm->PathPanel()->PathThicknessChanged(true);
    QTest::qWait(350);
    EXPECT_EQ(Undos(), 0);
    EXPECT_TRUE(Panel().HasPendingPathThicknessChange());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 2000));
    EXPECT_FALSE(Panel().HasPendingPathThicknessChange());
    EXPECT_EQ(Named("A")->StrokeWidth(), 3.0f);

    // Delayed, then at once: one entry, the immediate one, and nothing later.
    vm->PathPanel()->SetStrokeWidthInMm(4.0f);
    vm->PathPanel()->PathThicknessChanged(true);
    vm->PathPanel()->SetStrokeWidthInMm(6.0f);
    vm->PathPanel()->PathThicknessChanged(false);
    EXPECT_EQ(Undos(), 2);
    EXPECT_FALSE(Panel().HasPendingPathThicknessChange());
    QTest::qWait(800);
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(Named("A")->StrokeWidth(), 6.0f);
}

TEST_F(PathPanelTest, NothingIsScheduledWhileAnUndoRefreshesThePanel) {
    Open("<path crafting-type=\"perforated cut\" fill=\"none\" stroke=\"#000000\" material-color=\"#ffffff\" "
         "name=\"A\" d=\"M0 0 L9 9\" />",
         {"A"});
    vm->PathPanel()->SetStrokeCutLengthInMm(7.0f);
    vm->PathPanel()->OnCraftingPathCutLengthChanged();
    ASSERT_EQ(Undos(), 1);
    // The page refreshes its panel on the selection counter; its inputs write back and report.
    QObject context;
    QObject::connect(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SelectedSvgElementCounterChanged, &context,
                     [this] {
                         vm->PathPanel()->GetCraftingPathSettings();
                         vm->PathPanel()->OnCraftingPathCutLengthDebounced();
                         vm->PathPanel()->OnCraftingPathGapLengthDebounced();
                         vm->PathPanel()->OnCraftingPathGuideOpacityDebounced();
                     });
    vm->OnUndo();
    EXPECT_EQ(vm->PathPanel()->StrokeCutLengthInMm(), 3.0f);
    const int redos = Doc().UndoRedoManager().RedoCount();
    PastDelay();
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(Doc().UndoRedoManager().RedoCount(), redos);
}

TEST_F(PathPanelTest, NamesLoseLineBreaksAtTheEndsOnly) {
    const QChar separator = kLineSeparator;
    const TypedName cases[] = {
        {QStringLiteral("Leaf\r\n"), QStringLiteral("Leaf"), 1},
        {QStringLiteral("\n Leaf  \n"), QStringLiteral(" Leaf  "), 1},
        {separator + QStringLiteral("Le\naf") + separator, QStringLiteral("Le\naf"), 1},
        {QStringLiteral("A\n"), QStringLiteral("A"), 0}, // the name it has
    };
    for (const TypedName& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Open(P("cut", "A") + P("cut", "B"), {"A"});
        QSignalSpy repaints(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SvgElementCounterChanged);
        vm->PathPanel()->SetCraftingPathName(c.typed);
        vm->PathPanel()->MakePathNameCompleted()->execute();
        EXPECT_EQ(vm->PathPanel()->CraftingPathName(), c.stored);
        vm->PathPanel()->OnCraftingPathNameChanged();
        EXPECT_EQ(Undos(), c.undos);
        EXPECT_EQ(QString::fromStdString(Named(c.undos ? c.stored.toStdString().c_str() : "A") ? c.stored.toStdString()
                                                                                                : std::string()),
                  c.stored);
        EXPECT_EQ(repaints.count(), 0); // a name does not repaint
    }
    // Not offered for two paths: nothing renamed.
    Open(P("cut", "A") + P("cut", "B"), {"A", "B"});
    vm->PathPanel()->SetCraftingPathName(QStringLiteral("Both"));
    vm->PathPanel()->OnCraftingPathNameChanged();
    EXPECT_EQ(Undos(), 0);
    EXPECT_NE(Named("A"), nullptr);
}

TEST_F(PathPanelTest, ScoreLinesAreFortyMillimetresAndOneEntry) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        Open(P("cut", "A"), {});
        QSignalSpy repaints(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SvgElementCounterChanged);
        QSignalSpy selections(vm.get(),
                              &editor::CraftingMachineCanvasPageViewModel::SelectedSvgElementCounterChanged);
        vm->OnInsertLine(horizontal);
        EXPECT_EQ(Undos(), 1);
        EXPECT_EQ(repaints.count(), 1);
        EXPECT_EQ(selections.count(), 1);
        const auto selected = Doc().SelectedObjects().toVector();
        ASSERT_EQ(selected.size(), 1u);
        auto* line = dynamic_cast<ICraftingDocumentPathElement*>(selected.front());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->PathType(), CraftingPathType::score);
        const std::optional<gfx::Rect> bounds = BoundsOf(selected);
        ASSERT_TRUE(bounds);
        EXPECT_NEAR(horizontal ? bounds->width() : bounds->height(), 40.0, 0.01);
        EXPECT_NEAR(horizontal ? bounds->height() : bounds->width(), 0.0, 0.01);
        EXPECT_EQ(Doc().Elements().toVector().size(), 2u);
    }
}
