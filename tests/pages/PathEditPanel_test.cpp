// The path panel on the editor page offscreen, over a design with one path of
// each type, a second engrave, perforated cut and guide that differ from the
// first, a lettering and a picture; selection through the view model, every
// input through real clicks and keys. The panel follows the selection, each
// input is one undo step (or none when nothing changes), the delayed inputs
// apply once, help mode shows each control's topic, and the sections are
// saved in both themes at two window sizes.
#include "EditorPageFixture.h"
#include "ProjectTestSupport.h"

#include "core/IPreferences.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "shell/II18n.h"
#include "shell/IRemoteConfig.h"
#include "editor/viewmodel/CraftingPathPanel.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/navigation/NavigationService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QInputMethodEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TestPagesPlugin.h"

namespace {

using document::CraftingPathType;
using document::ICraftingDocumentPathElement;
using Layer = shell::NavigationService::Layer;
using VM = editor::CraftingMachineCanvasPageViewModel;

// Children of the fixture design, in order.
enum Child : int {
    Print, Pen, Cut, Perforated, Score, Engrave, Deboss, Guide, Lettering, Picture,
    BlueEngrave, WideGapPerforated, FaintGuide
};

std::shared_ptr<document::ICraftingDocument> FixtureDesign() {
    Design design(300, 200);
    const CraftingPathType types[] = {CraftingPathType::print, CraftingPathType::pen, CraftingPathType::cut,
                                      CraftingPathType::perforated_cut, CraftingPathType::score,
                                      CraftingPathType::engrave, CraftingPathType::deboss, CraftingPathType::guide};
    float x = 10;
    for (const CraftingPathType type : types) {
        design.Piece(type, kRed, gfx::Rect::fromXYWH(x, 10, 25, 25));
        x += 35;
    }
    design.Lettering(kBlue, 10, 60).Png(120, 60);
    design.Piece(CraftingPathType::engrave, kBlue, gfx::Rect::fromXYWH(10, 140, 25, 25))
        .Piece(CraftingPathType::perforated_cut, kRed, gfx::Rect::fromXYWH(45, 140, 25, 25))
        .Piece(CraftingPathType::guide, kRed, gfx::Rect::fromXYWH(80, 140, 25, 25));
    auto doc = design.Doc();
    const auto& children = doc->RootElement()->Children();
    auto* wide = dynamic_cast<ICraftingDocumentPathElement*>(children[WideGapPerforated].get());
    wide->SetStrokeCutLength(3.0f);
    wide->SetStrokeGapLength(5.0f);
    dynamic_cast<ICraftingDocumentPathElement*>(children[Perforated].get())->SetStrokeCutLength(3.0f);
    dynamic_cast<ICraftingDocumentPathElement*>(children[Perforated].get())->SetStrokeGapLength(2.0f);
    dynamic_cast<ICraftingDocumentPathElement*>(children[Pen].get())->SetPenType(std::string("marker-0.4"));
    dynamic_cast<ICraftingDocumentPathElement*>(children[Guide].get())->SetStrokeOpacity(0.8f);
    dynamic_cast<ICraftingDocumentPathElement*>(children[FaintGuide].get())->SetStrokeOpacity(0.3f);
    return doc;
}

class PathEditPanelTest : public testing_support::EditorPageTest {
protected:
    PathEditPanelTest()
        : EditorPageTest(
              [](shell::ServiceRegistry& r, const QString& dataFolder) {
                  testing_support::RegisterEditorServices(r, dataFolder);
                  r.addSingleton<shell::ICraftingLastUsedColors, shell::CraftingLastUsedColors>(
                      [](shell::ServiceRegistry&) { return std::make_shared<shell::CraftingLastUsedColors>(); });
                  r.addSingleton<editor::ICraftingMaterialsService, editor::CraftingMaterialsService>(
                      [](shell::ServiceRegistry& registry) {
                          return std::make_shared<editor::CraftingMaterialsService>(
                              registry.resolve<shell::IRemoteConfig>(), registry.resolve<shell::II18n>());
                      });
              },
              testing_support::TableWithHelpProbe(log, help)) {
        // The controls' and the view model's tap guards read the test's clock.
        harness.Clicks() = shell::ClickHandler([this] { return now; });
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler([this] { return now; });
    }
    ~PathEditPanelTest() override {
        shell::ClickHandler::Instance() = shell::ClickHandler();
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler();
    }

    void SetUp() override {
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        harness.SetLanguage(QStringLiteral("en"));
        Open(FixtureDesign());
        Vm()->PathPanel()->SetDelay(100);
        ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    }

    document::ICraftingDocumentElement* Element(int index) { return Doc().RootElement()->Children()[index].get(); }
    ICraftingDocumentPathElement* PathAt(int index) { return dynamic_cast<ICraftingDocumentPathElement*>(Element(index)); }

    // Selects the children and returns the path panel showing them: the
    // right panel's own, the lettering panel's, or the path tab of the
    // multiple-selection panel.
    QQuickItem* Select(std::vector<int> children) {
        for (std::size_t i = 0; i < children.size(); ++i)
            Vm()->SetSelectedElement(Element(children[i]), i > 0);
        harness.Settle();
        // A lettering's path settings are its host's second tab.
        if (QQuickItem* host = harness.FindShown(QStringLiteral("CraftingLetteringElement"))) {
            if (QQuickItem* tab = harness.FindShown(QStringLiteral("pathTab"), host); tab && !tab->property("checked").toBool()) {
                harness.Click(tab);
                harness.Settle();
            }
        }
        if (Shown("multipleSelectionPanel") && !Shown("multiPathPanel")) {
            Press(harness.Find("multiOrGroupTab2"));
            harness.Settle();
        }
        return Current();
    }
    // The path panel on screen.
    QQuickItem* Current() {
        panel = nullptr;
        for (const char* name : {"pathEditPanel", "letteringPathPanel", "multiPathPanel"})
            if (QQuickItem* shown = harness.FindShown(QString::fromLatin1(name)))
                panel = shown;
        return panel;
    }
    QQuickItem* Part(const char* name) const { return harness.Find(QString::fromLatin1(name), panel); }
    bool PartShown(const char* name) const { return Shown(Part(name)); }
    // Scrolls every scrolling frame around the item until it shows whole, as a user would.
    void Reveal(QQuickItem* item) {
        for (QQuickItem* scroll = item ? item->parentItem() : nullptr; scroll; scroll = scroll->parentItem()) {
            if (!scroll->inherits("QQuickFlickable"))
                continue;
            const double top = item->mapToItem(scroll, QPointF(0, 0)).y();
            const double contentY = scroll->property("contentY").toDouble();
            if (top < 0)
                scroll->setProperty("contentY", contentY + top);
            else if (top + item->height() > scroll->height())
                scroll->setProperty("contentY", contentY + top + item->height() - scroll->height());
            harness.Settle();
        }
    }
    // Clicks and moves the tap guards' clock past their second.
    void Press(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        Reveal(item);
        harness.Click(item);
        now += 2000;
        harness.Settle();
    }
    void PressPart(const char* name) {
        SCOPED_TRACE(name);
        Press(Part(name));
    }
    // Chooses a row of the drop-down's list.
    void Choose(const char* picker, int row) {
        PressPart(picker);
        QQuickItem* item = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (item = harness.Find(QStringLiteral("row_%1").arg(row))); }, 3000));
        Press(item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().Dialogs().OpenDialogs().isEmpty(); }, 3000));
        harness.Settle();
    }
    // Types into the entry of an input or a text field and presses Return.
    void TypeInto(QQuickItem* entry, const QString& text) {
        ASSERT_NE(entry, nullptr);
        Press(entry);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
        harness.Settle();
    }
    QQuickItem* EntryOf(const char* input) const { return harness.Find(QStringLiteral("Text"), Part(input)); }
    QString PickerText(const char* picker) const { return Part(picker)->property("shownText").toString(); }
    // Whether the undo count reaches the number and stays there a while.
    bool SettlesAt(int undos) {
        if (!QTest::qWaitFor([&] { return Undos() == undos; }, 5000))
            return false;
        QTest::qWait(300);
        return Undos() == undos;
    }

    // The topic shown for a tap on the part in help mode, which the top-left bar's button turns on.
    QString HelpTopicOf(const char* part) {
        Press(harness.Find(QStringLiteral("bar_HelpButton")));
        EXPECT_TRUE(Vm()->Toolbars()->IsHelpModeActivated());
        PressPart(part);
        return testing_support::ShownHelpTopic(harness, help);
    }

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
    qint64 now = 1'000'000;
    QQuickItem* panel = nullptr;
};

constexpr const char* kSections[] = {"printSection", "penSection", "cutSection", "perforatedSection",
                                     "scoreSection", "engraveSection", "debossSection", "guideSection",
                                     "mixedSection"};

TEST_F(PathEditPanelTest, TheTitlePickerSectionAndButtonsFollowTheSelection) {
    struct Row {
        std::vector<int> children;
        const char* title;
        const char* picker;
        const char* section;
        bool name, weld, makeHoles, undoHolesAvailable, addBorder;
    };
    const Row rows[] = {
        {{Print}, "Path - Print", "Print", "printSection", true, false, false, false, true},
        {{Pen}, "Path - Pen", "Pen", "penSection", true, false, false, false, true},
        {{Cut}, "Path - Cut", "Cut", "cutSection", true, false, false, false, true},
        {{Perforated}, "Path - Perforated Cut", "Perforated Cut", "perforatedSection", true, false, false, false, true},
        {{Score}, "Path - Score", "Score", "scoreSection", true, false, false, false, true},
        {{Engrave}, "Path - Engrave", "Engrave", "engraveSection", true, false, false, false, true},
        {{Deboss}, "Path - Deboss", "Deboss", "debossSection", true, false, false, false, true},
        {{Guide}, "Path - Guide", "Guide", "guideSection", true, false, false, false, true},
        {{Print, Cut}, "Path", "Mixed values", "mixedSection", false, true, true, false, false},
        {{Engrave, BlueEngrave}, "Path - Engrave", "Engrave", "engraveSection", false, true, true, false, false},
        // Its two letters are two paths combined.
        {{Lettering}, "Path - Cut", "Cut", "cutSection", false, true, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title + std::string(" / child ") + std::to_string(row.children[0]) + " of " +
                     std::to_string(row.children.size()));
        ASSERT_NE(Select(row.children), nullptr);
        EXPECT_EQ(Part("pathTitle")->property("text").toString(), QString::fromUtf8(row.title));
        EXPECT_EQ(PickerText("pathType"), QString::fromUtf8(row.picker));
        for (const char* section : kSections)
            EXPECT_EQ(PartShown(section), std::string(section) == row.section) << section;
        EXPECT_EQ(PartShown("nameBlock"), row.name);
        EXPECT_EQ(PartShown("weld"), row.weld);
        EXPECT_EQ(PartShown("makeHoles"), row.makeHoles);
        EXPECT_TRUE(PartShown("breakOutHoles")) << "undo holes stays on screen";
        EXPECT_EQ(Part("breakOutHoles")->property("isAvailable").toBool(), row.undoHolesAvailable);
        EXPECT_EQ(PartShown("addBorder"), row.addBorder);
    }
}

TEST_F(PathEditPanelTest, ChoosingATypeOrPenIsOneStepAndTheCurrentOneNone) {
    ASSERT_NE(Select({Cut}), nullptr);
    Choose("pathType", 4); // score
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(PathAt(Cut)->PathType(), CraftingPathType::score);
    EXPECT_EQ(Part("pathTitle")->property("text").toString(), QStringLiteral("Path - Score"));
    EXPECT_TRUE(PartShown("scoreSection"));
    EXPECT_FALSE(PartShown("cutSection"));
    Choose("pathType", 4);
    EXPECT_EQ(Undos(), 1) << "the type it has already";

    // A pen: one step, none for the pen it has.
    ASSERT_NE(Select({Pen}), nullptr);
    EXPECT_EQ(PickerText("penType"), QStringLiteral("Marker 0.4 mm"));
    Choose("penType", 1);
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(PathAt(Pen)->PenType().value_or(""), "marker-2.5");
    EXPECT_EQ(PickerText("penType"), QStringLiteral("Marker 2.5 mm"));
    Choose("penType", 1);
    EXPECT_EQ(Undos(), 2);

    // Mixed types take the one chosen, in one step.
    ASSERT_NE(Select({Print, Pen}), nullptr);
    Choose("pathType", 6); // deboss
    EXPECT_EQ(Undos(), 3);
    EXPECT_EQ(PathAt(Print)->PathType(), CraftingPathType::deboss);
    EXPECT_EQ(PathAt(Pen)->PathType(), CraftingPathType::deboss);
    EXPECT_TRUE(PartShown("debossSection"));
    EXPECT_EQ(PickerText("pathType"), QStringLiteral("Deboss"));
}

TEST_F(PathEditPanelTest, PrintStrokeAndFillButtons) {
    ASSERT_NE(Select({Print}), nullptr);
    // The print has a fill and no stroke: no width input, no stroke to take away.
    ASSERT_FALSE(PathAt(Print)->Stroke().has_value());
    EXPECT_FALSE(PartShown("strokeWidth"));
    EXPECT_TRUE(Part("strokeColor")->property("colorIsOff").toBool());
    PressPart("noStroke");
    EXPECT_EQ(Undos(), 0);

    // No fill without a stroke: a black stroke at the current width.
    PressPart("noFill");
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(PathAt(Print)->Fill().has_value());
    EXPECT_EQ(PathAt(Print)->Stroke(), (CraftingDocumentRGB{0, 0, 0}));
    EXPECT_FLOAT_EQ(PathAt(Print)->StrokeWidth().value_or(-1), Vm()->PathPanel()->StrokeWidthInMm());
    EXPECT_TRUE(PartShown("strokeWidth"));
    EXPECT_TRUE(Part("fillColor")->property("colorIsOff").toBool());

    // No stroke without a fill: a white fill.
    PressPart("noStroke");
    EXPECT_EQ(Undos(), 2);
    EXPECT_FALSE(PathAt(Print)->Stroke().has_value());
    EXPECT_EQ(PathAt(Print)->Fill(), (CraftingDocumentRGB{255, 255, 255}));
}

TEST_F(PathEditPanelTest, AWidthStepAppliesAtOnceAndAHeldButtonOnceAfterRelease) {
    ASSERT_NE(Select({Print}), nullptr);
    PressPart("noFill");
    ASSERT_EQ(Undos(), 1);
    Vm()->PathPanel()->SetDelay(500);
    const float width = PathAt(Print)->StrokeWidth().value_or(0);

    QQuickItem* plus = harness.Find(QStringLiteral("PlusButton"), Part("strokeWidth"));
    ASSERT_NE(plus, nullptr);
    harness.Click(plus);
    EXPECT_EQ(Undos(), 2) << "one click applies at once";
    EXPECT_NEAR(PathAt(Print)->StrokeWidth().value_or(0), width + 0.1f, 1e-4);

    // Held through several repeats, then released: nothing until the timer, then one step.
    const QPoint centre = plus->mapToScene(QPointF(plus->width() / 2, plus->height() / 2)).toPoint();
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, centre);
    QTest::qWait(900);
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, centre);
    const float shown = Vm()->PathPanel()->StrokeWidthInMm();
    EXPECT_GT(shown, width + 0.25f) << "the held button repeated";
    EXPECT_EQ(Undos(), 2) << "a held button waits for its last step";
    EXPECT_TRUE(SettlesAt(3));
    EXPECT_NEAR(PathAt(Print)->StrokeWidth().value_or(0), shown, 1e-4);

    // A typed width applies at once.
    TypeInto(EntryOf("strokeWidth"), QStringLiteral("2.5"));
    EXPECT_EQ(Undos(), 4);
    EXPECT_FLOAT_EQ(PathAt(Print)->StrokeWidth().value_or(0), 2.5f);
}

TEST_F(PathEditPanelTest, PerforatedLengthsClampRefuseNonNumbersAndFollowTheUnit) {
    ASSERT_NE(Select({Perforated, WideGapPerforated}), nullptr);
    EXPECT_FALSE(Part("cutLength")->property("mixedValuesVisible").toBool()) << "equal cut lengths";
    EXPECT_TRUE(Part("gapLength")->property("mixedValuesVisible").toBool()) << "different gap lengths";

    ASSERT_NE(Select({Perforated}), nullptr);
    struct Typed {
        const char* text;
        float stored;
    };
    for (const Typed typed : {Typed{"25", 20.0f}, Typed{"-4", 0.0f}, Typed{"nan", 0.0f}, Typed{"3", 3.0f}}) {
        SCOPED_TRACE(typed.text);
        TypeInto(EntryOf("cutLength"), QString::fromLatin1(typed.text));
        QTest::qWait(300); // past the delay
        EXPECT_FLOAT_EQ(PathAt(Perforated)->StrokeCutLength().value_or(-1), typed.stored);
        EXPECT_FLOAT_EQ(Vm()->PathPanel()->StrokeCutLengthInMm(), typed.stored);
    }
    EXPECT_EQ(Undos(), 3) << "the refused text changed nothing";
    PressPart("pathTitle"); // leaves the entry

    harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("Units"), QStringLiteral("inch"));
    Vm()->BumpMeasurementUnits();
    harness.Settle();
    EXPECT_TRUE(EntryOf("cutLength")->property("text").toString().startsWith(QStringLiteral("0.118")))
        << EntryOf("cutLength")->property("text").toString().toStdString();
    TypeInto(EntryOf("gapLength"), QStringLiteral("0.1"));
    EXPECT_TRUE(SettlesAt(4));
    EXPECT_NEAR(PathAt(Perforated)->StrokeGapLength().value_or(-1), 2.54f, 1e-3) << "stored in millimetres";
    EXPECT_FLOAT_EQ(PathAt(Perforated)->StrokeCutLength().value_or(-1), 3.0f);
    Shot(QStringLiteral("path-panel-perforated-inches"));
}

TEST_F(PathEditPanelTest, GuideColoursAndOpacity) {
    ASSERT_NE(Select({Guide, FaintGuide}), nullptr);
    EXPECT_FALSE(SettlesAt(1)) << "showing guides of two opacities rewrote them";
    EXPECT_FLOAT_EQ(PathAt(Guide)->StrokeOpacity().value_or(-1), 0.8f);

    PressPart("guideColor");
    QStringList colours;
    for (int row = 0; QQuickItem* item = harness.Find(QStringLiteral("row_%1").arg(row)); ++row)
        colours << harness.Find(QStringLiteral("RowText"), item)->property("text").toString();
    EXPECT_EQ(colours.join(','), QStringLiteral("Red,Yellow,Green,Cyan,Blue,Magenta"));
    Press(harness.Find(QStringLiteral("row_4")));
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(PathAt(FaintGuide)->GuideColor(), document::CraftingGuideColor::Blue);

    // A drag across the slider is one step, with the value it ended on.
    QQuickItem* slider = Part("guideOpacity");
    const QPointF left = slider->mapToScene(QPointF(slider->width() * 0.2, slider->height() / 2));
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, left.toPoint());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&harness.Window(), (left + QPointF(slider->width() * 0.05 * step, 0)).toPoint(), 20);
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, (left + QPointF(slider->width() * 0.5, 0)).toPoint());
    EXPECT_TRUE(SettlesAt(2));
    EXPECT_NEAR(PathAt(Guide)->StrokeOpacity().value_or(-1), Vm()->PathPanel()->PathGuideOpacity(), 1e-4);
    EXPECT_NEAR(PathAt(FaintGuide)->StrokeOpacity().value_or(-1), 0.7f, 0.1f);
}

TEST_F(PathEditPanelTest, MixedMaterialColoursShowTheMarkAndATapStillOpensTheDialog) {
    ASSERT_NE(Select({Engrave, BlueEngrave}), nullptr);
    EXPECT_TRUE(PartShown("engraveMaterialColorMixed"));
    Shot(QStringLiteral("path-panel-engrave-mixed"));
    PressPart("engraveMaterialColorMixed");
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cancel = harness.Find(QStringLiteral("colorPickerCancel"))); }, 5000));
    Press(cancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().Dialogs().OpenDialogs().isEmpty(); }, 3000));
    EXPECT_EQ(Undos(), 0);
    EXPECT_TRUE(PartShown("engraveMaterialColorMixed"));
    EXPECT_EQ(PathAt(Engrave)->MaterialColor(), kRed);
    EXPECT_EQ(PathAt(BlueEngrave)->MaterialColor(), kBlue);
}

TEST_F(PathEditPanelTest, ANameIsOneStepOnReturnAndLosesItsLineBreaks) {
    ASSERT_NE(Select({Cut}), nullptr);
    TypeInto(Part("pathName"), QStringLiteral("Leaf"));
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(Element(Cut)->Name().value_or(""), "Leaf");
    // Losing the focus turns the entry off and on again, as the image and group panels' entries do.
    QStringList toggles;
    QObject listening;
    QObject::connect(Part("pathName"), &QQuickItem::enabledChanged, &listening,
                     [&] { toggles << (Part("pathName")->isEnabled() ? "on" : "off"); });
    PressPart("pathTitle"); // the entry loses the focus
    EXPECT_FALSE(Part("pathName")->hasActiveFocus());
    EXPECT_EQ(toggles, (QStringList{"off", "on"}));
    EXPECT_EQ(Undos(), 1) << "leaving after Return renames nothing again";

    // A name left by clicking elsewhere, with a line separator at its end.
    Press(Part("pathName"));
    QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
    harness.Type(QStringLiteral("Stem"));
    // What an input method or a paste brings: a line separator.
    QInputMethodEvent separator;
    separator.setCommitString(QString(QChar(0x2028)));
    QCoreApplication::sendEvent(harness.Window().focusObject(), &separator);
    ASSERT_TRUE(Vm()->PathPanel()->CraftingPathName().endsWith(QChar(0x2028)));
    QTest::keyClick(&harness.Window(), Qt::Key_Return);
    harness.Settle();
    PressPart("pathTitle");
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(Element(Cut)->Name().value_or(""), "Stem");
    EXPECT_EQ(Part("pathName")->property("text").toString(), QStringLiteral("Stem"));
}

TEST_F(PathEditPanelTest, WeldMakeHolesAndUndoHolesAreOneStepEach) {
    ASSERT_NE(Select({Cut, Score}), nullptr);
    PressPart("weld");
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(Doc().RootElement()->Children().size(), 12u);

    ASSERT_NE(Select({Engrave, BlueEngrave}), nullptr);
    PressPart("makeHoles");
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(Doc().RootElement()->Children().size(), 11u);
    ASSERT_NE(Current(), nullptr) << "the combined path stays selected";
    ASSERT_TRUE(Part("breakOutHoles")->property("isAvailable").toBool());
    PressPart("breakOutHoles");
    EXPECT_EQ(Undos(), 3);
    EXPECT_EQ(Doc().RootElement()->Children().size(), 12u);

    // Greyed out, a tap does nothing.
    ASSERT_NE(Select({Pen}), nullptr);
    PressPart("breakOutHoles");
    EXPECT_EQ(Undos(), 3);
}

// A double click whose second press comes once the popup shows: the window
// delivers that press and then the double click to the popup's background.
TEST_F(PathEditPanelTest, TheBorderTileOpensThePopupOnceForADoubleClick) {
    ASSERT_NE(Select({Print}), nullptr);
    QQuickItem* tile = Part("addBorder");
    Reveal(tile);
    now += 2000;
    harness.Click(tile);
    const auto popups = [&] { return harness.Navigation().Names(Layer::Popup).count(QStringLiteral("CraftingAddBorderPopup")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups() > 0; }, 5000));
    harness.Settle();
    const QPointF at = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, harness.Window().mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&harness.Window(), &event);
    }
    QTest::qWait(300);
    harness.Settle();
    EXPECT_EQ(popups(), 1);
    EXPECT_TRUE(Shown("addBorderFrame"));
    EXPECT_EQ(Undos(), 0);
    // A later single tap beside the card still closes it.
    harness.ClickAt(at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups() == 0; }, 5000));
}

TEST_F(PathEditPanelTest, HelpModeShowsTheTopicOfEachSectionsControls) {
    struct Row {
        int child;
        const char* part;
        const char* topic;
    };
    const Row rows[] = {
        {Print, "pathTitle", "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_print"},
        {Print, "pathType", "helpid_crafting_machine_canvas_edit_panel_path_view_picker_type"},
        {Print, "pathName", "helpid_crafting_machine_canvas_crafting_path_view_entry_name_field"},
        {Print, "strokeColor", "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_picker_color"},
        {Print, "noStroke", "helpid_crafting_machine_canvas_edit_panel_path_view_print_stroke_no_line_button"},
        {Print, "fillColor", "helpid_crafting_machine_canvas_edit_panel_path_view_print_fill_picker_color"},
        {Print, "noFill", "helpid_crafting_machine_canvas_edit_panel_path_view_print_fill_no_fill_button"},
        {Print, "addBorder", "helpid_crafting_machine_canvas_edit_panel_path_view_add_border"},
        {Print, "breakOutHoles", "helpid_crafting_machine_canvas_edit_panel_path_view_break_out_holes"},
        {Pen, "penType", "helpid_crafting_machine_canvas_edit_panel_path_view_pen_picker_pen"},
        {Pen, "penColor", "helpid_crafting_machine_canvas_edit_panel_path_view_pen_picker_color"},
        {Pen, "penMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_pen_material_color"},
        {Cut, "cutMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_cut_material_color"},
        {Perforated, "perforatedMaterialColor",
         "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_cut_color_picker"},
        {Perforated, "cutLength", "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_cut_length_controller"},
        {Perforated, "gapLength", "helpid_crafting_machine_canvas_edit_panel_path_view_perforated_gap_length_contoller"},
        {Score, "scoreMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_score_material_color"},
        {Engrave, "engraveMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_engrave_material_color"},
        {Deboss, "debossMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_deboss_material_color"},
        {Guide, "guideColor", "helpid_crafting_machine_canvas_edit_panel_path_guide_color_picker"},
        {Guide, "guideOpacity", "helpid_crafting_machine_canvas_edit_panel_path_opacity_slider"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.part);
        ASSERT_NE(Select({row.child}), nullptr);
        EXPECT_EQ(HelpTopicOf(row.part), QString::fromLatin1(row.topic));
    }
    ASSERT_NE(Select({Print, Cut}), nullptr);
    for (const auto& [part, topic] :
         {std::pair{"pathTitle", "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_mixed_types"},
          std::pair{"mixedMaterialColor", "helpid_crafting_machine_canvas_edit_panel_path_view_mixed_types_material_color"},
          std::pair{"weld", "helpid_crafting_machine_canvas_edit_panel_path_view_weld"},
          std::pair{"makeHoles", "helpid_crafting_machine_canvas_edit_panel_path_view_make_holes"}}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(HelpTopicOf(part), QString::fromLatin1(topic));
    }
    EXPECT_EQ(Undos(), 0) << "help mode changes nothing";
}

// The panel opened on a path already selected, as a user opens it: the name
// entry is drawn in its own box with the path's name, at both small window
// sizes and in both themes, and what is typed there renames the path.
TEST_F(PathEditPanelTest, TheNameShowsInItsBoxWhenThePanelOpensOnASelectedPath) {
    int renames = 0;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height())
                             .arg(theme == shell::AppTheme::Light ? "light" : "dark").toStdString());
            harness.Resize(size);
            harness.SetTheme(theme);
            // A new editor on a design with a named path, its edit page
            // closed; the path selected, then the page opened on it.
            const QString name = QStringLiteral("Leaf%1").arg(renames);
            const auto design = FixtureDesign();
            ASSERT_TRUE(design->SetSelectedElement(design->RootElement()->Children()[Print].get(), false));
            ASSERT_TRUE(design->SetSelectedPathsName(name.toStdString()));
            design->SetSelectedNone();
            shell::NavigationParameters parameters;
            parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(design));
            ASSERT_TRUE(harness.Navigate(QStringLiteral("/CraftingMachineCanvasPage"), parameters).Success);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas() && Vm()->CraftingDocument() == design.get(); }, 5000));
            Settle();
            ASSERT_FALSE(Shown("rightPanel"));
            Vm()->SetSelectedElement(Element(Print), false);
            harness.Settle();
            ASSERT_TRUE(OpenRightPanelPage("EditButton"));
            ASSERT_NE(Current(), nullptr);

            QQuickItem* block = Part("nameBlock");
            QQuickItem* entry = Part("pathName");
            ASSERT_TRUE(block && entry);
            QQuickItem* frame = entry->parentItem();
            Reveal(frame);
            const QRectF box = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
            const QRectF column = block->mapRectToScene(QRectF(0, 0, block->width(), block->height()));
            EXPECT_EQ(box.size(), QSizeF(std::min(256.0, column.width()), 44));
            EXPECT_EQ(box.left(), column.left());
            EXPECT_EQ(entry->size(), frame->size());
            EXPECT_EQ(entry->property("text").toString(), name);

            // On screen: the entry's border at its left edge, and its text
            // darker or lighter than the box where the name begins.
            const QImage shot = harness.Window().grabWindow();
            const qreal ratio = shot.devicePixelRatio();
            const auto at = [&](double x, double y) { return shot.pixelColor(QPointF(x, y).toPoint() * ratio); };
            const QColor border = shell::AppColors::GetColor("PanelButtonBorder");
            const QColor background = shell::AppColors::GetColor("PanelTextboxBackground");
            const QColor edge = at(box.left() + 1, box.center().y());
            EXPECT_LT(std::abs(edge.red() - border.red()) + std::abs(edge.green() - border.green()) +
                          std::abs(edge.blue() - border.blue()), 40)
                << edge.name().toStdString() << " for " << border.name().toStdString();
            int inked = 0;
            for (double x = box.left() + 12; x < box.left() + 60; ++x)
                for (double y = box.top() + 12; y < box.bottom() - 12; ++y) {
                    const QColor pixel = at(x, y);
                    inked += std::abs(pixel.lightness() - background.lightness()) > 80;
                }
            EXPECT_GT(inked, 20) << "the name is drawn";
            Shot(QStringLiteral("path-panel-name-%1x%2-%3")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(theme == shell::AppTheme::Light ? "light" : "dark"));

            // Typed and left with Return: the path has the new name.
            const QString typed = QStringLiteral("Stem%1").arg(++renames);
            TypeInto(entry, typed);
            EXPECT_EQ(Vm()->PathPanel()->CraftingPathName(), typed);
            EXPECT_EQ(Element(Print)->Name().value_or(""), typed.toStdString());
            EXPECT_EQ(entry->property("text").toString(), typed);
        }
    }
}

// Every section and the mixed state, in both themes at two window sizes;
// every text in the embedded faces.
TEST_F(PathEditPanelTest, EverySectionInBothThemesAndTwoSizes) {
    const std::pair<const char*, std::vector<int>> shots[] = {
        {"print", {Print}},     {"pen", {Pen}},         {"cut", {Cut}},     {"perforated", {Perforated}},
        {"score", {Score}},     {"engrave", {Engrave}}, {"deboss", {Deboss}}, {"guide", {Guide}},
        {"mixed", {Print, Cut}}, {"mixed-colours", {Perforated, WideGapPerforated}},
    };
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        harness.Resize(size);
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            const QString themeName = theme == shell::AppTheme::Light ? QStringLiteral("light") : QStringLiteral("dark");
            harness.SetTheme(theme);
            for (const auto& [name, children] : shots) {
                SCOPED_TRACE(name);
                ASSERT_NE(Select(children), nullptr);
                EXPECT_EQ(harness.TextsInOtherFaces(panel).join("; ").toStdString(), "");
                EXPECT_EQ(Part("pathTitle")->property("color").value<QColor>(),
                          shell::AppColors::GetColor("EmbroideryHighlightColor"));
                Shot(QStringLiteral("path-panel-%1-%2-%3x%4")
                         .arg(QLatin1String(name), themeName)
                         .arg(size.width())
                         .arg(size.height()));
            }
        }
    }
}

} // namespace
