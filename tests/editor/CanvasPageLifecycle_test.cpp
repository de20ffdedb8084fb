// The editor canvas page's side of the view model contract, through its
// controller on a real design: which property change leads to which
// reaction, the selection box and edit-panel kinds each selection builds, the
// outside mark, and the double tap that opens the text editor.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

namespace {

using editor::CraftingSelectionEnum;
using editor::MultipleSelectionStateEnum;
using geometry::TouchActionType;

const char* const kPath = R"(crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff")";

// A square, a lettering, a group, an attached group and a path poking out of
// the 300 x 300 mm sheet on the right.
std::string Design() {
    const std::string p = kPath;
    return "<path " + p + R"( d="M40 40 L120 40 L120 120 L40 120 Z" name="Square" />)" +
           "<lettering " + p + R"( letters="Hi" letters-size="20" d="M160 40 L240 40 L240 80 L160 80 Z" />)" +
           R"(<g attached="false" name="Pair"><path )" + p + R"( d="M40 160 L80 160 L80 200 L40 200 Z" /><path )" + p +
           R"( d="M100 160 L140 160 L140 200 L100 200 Z" /></g>)" + R"(<g attached="true" name="Joined"><path )" + p +
           R"( d="M160 160 L200 160 L200 200 L160 200 Z" /><path )" + p +
           R"( d="M220 160 L260 160 L260 200 L220 200 Z" /></g>)" + "<path " + p +
           R"( d="M280 250 L320 250 L320 280 L280 280 Z" name="Out" />)";
}

// The object of the view model that holds the named property: the page
// itself, or the region the property lives on.
shell::BindableBase& Holder(editor::CraftingMachineCanvasPageViewModel& vm, const char* name) {
    for (shell::BindableBase* region : {static_cast<shell::BindableBase*>(vm.ViewPanel()),
                                        static_cast<shell::BindableBase*>(vm.Filmstrip()),
                                        static_cast<shell::BindableBase*>(vm.Multiply())})
        if (region->metaObject()->indexOfProperty(name) >= 0)
            return *region;
    return vm;
}

struct Page {
    Page() : controller(1, [this] { return std::chrono::milliseconds(now); }) {
        editor.Open(OpenKyx(Design()));
        controller.SetViewModel(editor.vm.get());
        controller.SetViewSize(QSizeF(1000, 800));
        controller.ZoomToCanvas();
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }
    ~Page() { shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false; }
    void Tap(gfx::Point document) {
        const gfx::Point view = controller.PaintMatrix().mapPoint(document);
        controller.OnTouch({0, TouchActionType::Pressed, view});
        now += 20;
        controller.OnTouch({0, TouchActionType::Released, view});
        now += 400;
    }
    editor::CraftingMachineCanvasPageViewModel& Vm() { return *editor.vm; }

    long long now = 1000;
    EditorFixture editor;
    editor::EditorCanvasController controller;
};

TEST(CanvasPageLifecycle, EachPropertyNameLeadsToItsReactionOnly) {
    struct Row {
        const char* name;
        bool repaint;
        bool content; // the tiles take a new snapshot
        bool newBox;
        bool zoom;
        bool gridOutside; // the sheet's outside flag is worked out again
    };
    const Row rows[] = {
        {"SelectedSvgElementCounter", true, true, true, false, false},
        {"SvgElementCounter", true, true, false, false, true},
        {"ZoomByPercentage", true, false, false, true, false},
        {"SvgCanvasWidth", true, true, false, false, false},
        {"SvgCanvasHeight", true, true, false, false, false},
        {"CraftingDocument", true, true, false, false, true},
        {"BackgroundColor", true, true, false, false, false},
        {"GridColor", true, true, false, false, false},
        {"GridSizeInMm", true, true, false, false, false},
        {"IsGridVisible", true, true, false, false, false},
        {"IsGridElementOutside", true, true, false, false, false},
        {"HorizontalRepeats", true, true, false, false, false},
        {"VerticalMirrorOn", true, true, false, false, false},
        {"HorizontalLinesVisible", true, true, false, false, false},
        {"VerticalLinesVisible", true, true, false, false, false},
        {"DrawMatrix", true, false, false, false, false},
        {"IsRulerVisible", true, false, false, false, false},
        {"HasSelection", true, false, false, false, false},
        {"ShowFilmStrip", true, false, false, false, false},
        {"SelectedTopRightItem", true, false, false, false, false},
        {"ProjectName", false, false, false, false, false},
        {"IsMultipleSelection", false, false, false, false, false},
    };
    Page page;
    page.Tap({80, 80});
    page.Vm().ViewPanel()->PointerWheelZoomIn(); // each raise of its name zooms by 10 % more
    page.controller.SetGridElementsOutsideProperties();
    const bool outside = page.Vm().IsGridElementOutside();
    ASSERT_TRUE(outside) << "the design pokes out";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        page.Vm().SetIsGridElementOutside(!outside); // stale, to see whether it is worked out again
        page.controller.SelectionRectangle()->Translation.x = 99;
        const gfx::Matrix before = page.Vm().DrawMatrix();
        QSignalSpy repaint(&page.controller, &editor::EditorCanvasController::surfaceInvalidated);
        QSignalSpy content(&page.controller, &editor::EditorCanvasController::contentChanged);
        Holder(page.Vm(), row.name).RaisePropertyChanged(row.name);
        EXPECT_EQ(repaint.count() > 0, row.repaint);
        EXPECT_EQ(content.count() > 0, row.content);
        ASSERT_NE(page.controller.SelectionRectangle(), nullptr);
        EXPECT_EQ(page.controller.SelectionRectangle()->Translation.x != 99, row.newBox);
        EXPECT_EQ(page.Vm().DrawMatrix() != before, row.zoom);
        EXPECT_EQ(page.Vm().IsGridElementOutside() == outside, row.gridOutside);
    }
}

TEST(CanvasPageLifecycle, EachSelectionBuildsItsBoxAndEditPanelKinds) {
    struct Row {
        const char* name;
        gfx::Point tap; // none selects all
        CraftingSelectionEnum kind;
        MultipleSelectionStateEnum multipleKind;
        bool lettering;
        bool grouped; // can be ungrouped; an attached group is detached instead
        bool attached;
        std::optional<QString> groupName;
        gfx::Rect box;
    };
    using K = CraftingSelectionEnum;
    using M = MultipleSelectionStateEnum;
    const Row rows[] = {
        {"path", {80, 80}, K::Path, M::None, false, false, false, {}, {40, 40, 120, 120}},
        {"lettering", {200, 60}, K::Lettering, M::None, true, false, false, {}, {160, 40, 240, 80}},
        {"group", {60, 180}, K::Multiple, M::Group, false, true, false, "Pair", {40, 160, 140, 200}},
        {"attached group", {240, 180}, K::Multiple, M::Attached, false, false, true, "Joined", {160, 160, 260, 200}},
        {"nothing", {150, 280}, K::None, M::None, false, false, false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        page.Tap(row.tap);
        EXPECT_EQ(page.Vm().CraftingSelectionState(), row.kind);
        EXPECT_EQ(page.Vm().GroupPanel()->MultipleSelectionKind(), row.multipleKind);
        EXPECT_EQ(page.controller.IsLetteringElementSelected(), row.lettering);
        EXPECT_EQ(page.Vm().GroupPanel()->HasGroupedElements(), row.grouped);
        EXPECT_EQ(page.Vm().GroupPanel()->HasAttachedElements(), row.attached);
        if (row.kind == K::Multiple) {
            EXPECT_EQ(page.Vm().GroupPanel()->GroupName(), row.groupName);
        }
        EXPECT_EQ(page.Vm().HasSelection(), row.kind != K::None);
        if (row.kind == K::None) {
            EXPECT_EQ(page.controller.SelectionRectangle(), nullptr);
            continue;
        }
        ASSERT_NE(page.controller.SelectionRectangle(), nullptr);
        const gfx::Rect box = page.controller.SelectionRectangle()->Bounds();
        EXPECT_NEAR(box.left, row.box.left, 0.6);
        EXPECT_NEAR(box.top, row.box.top, 0.6);
        EXPECT_NEAR(box.right, row.box.right, 0.6);
        EXPECT_NEAR(box.bottom, row.box.bottom, 0.6);
        EXPECT_NEAR(page.Vm().Transform()->SelectionWidthInMm(), box.width(), 1e-3);
    }
    // Everything: several elements, no group; a group name the panel had goes.
    Page page;
    page.Tap({60, 180});
    page.Vm().OnSelectAll();
    EXPECT_EQ(page.Vm().CraftingSelectionState(), K::Multiple);
    EXPECT_EQ(page.Vm().GroupPanel()->MultipleSelectionKind(), M::Multiple);
    EXPECT_EQ(page.Vm().GroupPanel()->GroupName(), std::nullopt);
    EXPECT_TRUE(page.Vm().GroupPanel()->HasGroupedElements());
}

TEST(CanvasPageLifecycle, TheBoxIsMarkedWhenItsSelectionPokesOutOfTheSheet) {
    Page page;
    page.Tap({300, 265});
    ASSERT_NE(page.controller.SelectionRectangle(), nullptr);
    EXPECT_TRUE(page.controller.SelectionRectangle()->IsOutside());
    page.Tap({80, 80});
    EXPECT_FALSE(page.controller.SelectionRectangle()->IsOutside());
    // Moved out by a drag: the element counter marks the box again.
    const gfx::Matrix m = page.controller.PaintMatrix();
    page.controller.OnTouch({0, TouchActionType::Pressed, m.mapPoint({60, 60})});
    for (int i = 1; i <= 10; ++i) {
        page.now += 20;
        page.controller.OnTouch({0, TouchActionType::Moved, m.mapPoint({60 - 5.0f * i, 60})});
    }
    page.controller.OnTouch({0, TouchActionType::Released, m.mapPoint({10, 60})});
    EXPECT_TRUE(page.controller.SelectionRectangle()->IsOutside());
}

TEST(CanvasPageLifecycle, ADoubleTapOpensTheTextEditorForLetteringOrAnOpenPanel) {
    struct Row {
        const char* name;
        gfx::Point tap;
        bool panelOpen; // a top-right panel is already open
        QString panelAfter;
        int messages; // "EnableTextEditor" and "ScrollToTop"
    };
    const Row rows[] = {
        {"lettering", {200, 60}, false, "EditButton", 2},
        {"path", {80, 80}, false, "", 0},
        {"nothing", {150, 280}, false, "", 0},
        {"path, a panel open", {80, 80}, true, "EditButton", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        QObject receiver;
        QStringList received;
        for (const QString& name : {QStringLiteral("EnableTextEditor"), QStringLiteral("ScrollToTop")})
            page.editor.messages->Subscribe(&receiver, name, [&received, name](const QVariant& value) {
                if (value.toBool())
                    received << name;
            });
        page.Tap(row.tap);
        if (row.panelOpen)
            page.Vm().Toolbars()->OnTopRightBarSelectedCommand(editor::CraftingToolbars::FindItem(
                page.Vm().Toolbars()->TopRightBarItemSource(), QLatin1String("ViewButton")));
        page.controller.OnDoubleTapped();
        EXPECT_EQ(page.Vm().Toolbars()->SelectedTopRightItem()
                      ? page.Vm().Toolbars()->SelectedTopRightItem()->ItemClassID()
                      : QString(),
                  row.panelAfter);
        EXPECT_EQ(shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected, !row.panelAfter.isEmpty());
        EXPECT_EQ(received.size(), row.messages);
        if (row.messages == 2) {
            EXPECT_EQ(received, (QStringList{"EnableTextEditor", "ScrollToTop"}));
        }
    }
}

} // namespace
