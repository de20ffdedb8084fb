// The editor page's bars, flyout, menus, keys and context menu in a real
// offscreen window with the application's navigation and the real desktop
// services: a click opens a flyout beside its button, Ctrl+Z through the key
// listener undoes, a context-menu pick reaches the editor, the File menu
// greys Save out on an empty design, and a double click on lettering opens
// the edit panel.
#include "ColorPickerDialogStandIn.h"
#include "AppTableSupport.h"
#include "EditorPageFixture.h"

#include "cloud/store/RecentFilesService.h"
#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "document/UndoRedoManager.h"
#include "editor/canvas/CraftingMachineCanvasPageBase.h"
#include "shell/dialogs/DialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowPointerListenerService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using testing_support::QuickHarness;

namespace {

using M = shell::AppMenuItem;

std::shared_ptr<document::ICraftingDocument> Design(bool withElements) {
    const std::string elements =
        withElements
            ? "<path crafting-type=\"print\" fill=\"#d02020\" stroke=\"none\" material-color=\"#ffffff\" "
              "d=\"M60 60 L140 60 L140 140 L60 140 Z\" />"
              "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" "
              "material-color=\"#ffffff\" d=\"M160 120 L220 120 L220 180 L160 180 Z\" />"
              "<lettering crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
              "material-color=\"#ffffff\" letters=\"Hi\" d=\"M200 60 L260 60 L260 90 L200 90 Z\" />"
            : "";
    std::istringstream stream("<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
                              "xmlns=\"http://www.w3.org/2000/svg\">" +
                              elements + "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

// The application's pages with the stand-in colour dialog (in place of the
// application's, when it has one).
shell::NavigationTable Pages() {
    const QString colorDialog = QStringLiteral("ColorPickerDialog");
    const QString testPages = QStringLiteral("Stitchwork.TestPages");
    shell::NavigationTable table = AppTableWithout({colorDialog});
    table.dialog(colorDialog, testPages, QStringLiteral("TestColorPickerDialog"),
                 [](shell::ServiceRegistry&) { return std::make_unique<ColorPickerDialogStandIn>(); });
    return table;
}

class EditorToolbarsPage : public testing_support::EditorPageTest {
protected:
    // The local store holds the clipboard file.
    EditorToolbarsPage()
        : EditorPageTest(
              [](shell::ServiceRegistry& r, const QString& dataFolder) {
                  r.addSingleton<shell::EventAggregator>(
                      [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
                  r.addSingleton<shell::MessageCenter>(
                      [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
                  cloud::RecentFilesContext context;
                  context.rootFolder = dataFolder;
                  context.clock = std::make_shared<core::SystemClock>();
                  r.addInstance<cloud::IRecentFilesService>(
                      std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context));
              },
              Pages()) {}

    ~EditorToolbarsPage() override {
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
        if (Vm()) {
            for (const char* id : {"HelpButton", "SaveButton"}) {
                if (auto* item =
                        editor::CraftingToolbars::FindItem(Vm()->Toolbars()->TopLeftBarItemSource(), QLatin1String(id)))
                    item->SetIsActive(false);
            }
        }
    }

    void Open(bool withElements) {
        EditorPageTest::Open(Design(withElements));
        harness.Settle();
        // The page drops menu and key events within 200 ms of its start.
        QTest::qWait(250);
    }
    void Settle() {
        EditorPageTest::Settle();
        harness.Settle();
    }
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    // Waits out the fades and the page's 200 ms filter.
    void Pause() {
        QTest::qWait(260);
        harness.Settle();
    }
    shell::DesktopWindowServices& Desktop() { return harness.Services().Desktop(); }
    // One edit through the bars: select all, then align to the top.
    void AlignAllToTheTop() {
        harness.Click(Button("SelectAll"));
        Pause();
        harness.Click(Button("Alignment"));
        Pause();
        harness.Click(harness.Find("subMenuEntry_29"));
        Pause();
    }
    int Undos() { return Doc().UndoRedoManager().UndoCount(); }
};

TEST_F(EditorToolbarsPage, TheBarsShowTheirGlyphsAndAClickOpensAFlyoutBesideItsButton) {
    Open(true);
    for (const char* id : {"UndoButton", "HelpButton", "EditButton", "OutputButton", "ZoomButtonPAN", "ZoomOut",
                           "MultipleSelect", "Alignment", "Cut", "Delete", "GroupMenu", "AddElementMenu"})
        EXPECT_NE(Button(id), nullptr) << id;
    EXPECT_DOUBLE_EQ(harness.Find("glyph", Button("ZoomToSelection"))->opacity(), 1.0) << "the design has elements";
    // The corner mark only on the buttons with a flyout; disabled ones dimmed.
    for (const char* id : {"MultipleSelect", "Alignment", "Cut", "Delete", "GroupMenu", "AddElementMenu", "UndoButton",
                           "SaveButton", "ZoomIn"}) {
        const QString name = QString::fromLatin1(id);
        const bool menu = name.endsWith("Menu") || name == "Alignment";
        EXPECT_EQ(harness.Find("subMenuMark", Button(id))->isVisible(), menu) << id;
    }
    EXPECT_DOUBLE_EQ(harness.Find("glyph", Button("Cut"))->opacity(), 0.5) << "nothing selected";
    harness.Screenshot("toolbars-01-bars");

    QQuickItem* subMenu = harness.Find("subMenu");
    testing_support::ShowToolButton(harness, "AddElementMenu");
    harness.Click(Button("AddElementMenu"));
    Pause();
    EXPECT_EQ(Vm()->Toolbars()->SelectedToolbarItem()->ItemClassID(), "AddElementMenu");
    EXPECT_TRUE(subMenu->isVisible());
    EXPECT_DOUBLE_EQ(subMenu->opacity(), 1.0);
    EXPECT_EQ(subMenu->height(), 48 * 6);
    EXPECT_TRUE(editor::CraftingToolbars::FindItem(Vm()->Toolbars()->FinalToolgroupItemSource(),
                                                   QLatin1String("AddElementMenu"))
                    ->IsActive());
    // Too tall to stand level with the lowest button: shifted up until its bottom fits above the strip.
    const double filmStripTop = harness.Find("FilmStrip")->mapToScene({0, 0}).y();
    const double bottom = subMenu->mapToScene({0, subMenu->height()}).y();
    EXPECT_LT(subMenu->mapToScene({0, 0}).y(), Button("AddElementMenu")->mapToScene({0, 0}).y());
    EXPECT_LE(bottom, filmStripTop);
    EXPECT_GT(bottom, filmStripTop - 60);
    harness.Screenshot("toolbars-02-flyout");

    // Another flyout button switches; a tap beside the flyout, even on an element, closes it and selects nothing.
    harness.Click(Button("GroupMenu"));
    Pause();
    EXPECT_EQ(Vm()->Toolbars()->SelectedToolbarItem()->ItemClassID(), "GroupMenu");
    EXPECT_FALSE(editor::CraftingToolbars::FindItem(Vm()->Toolbars()->FinalToolgroupItemSource(),
                                                    QLatin1String("AddElementMenu"))
                     ->IsActive());
    harness.ClickAt(Scene({100, 100}));
    Pause();
    EXPECT_EQ(Vm()->Toolbars()->SelectedToolbarItem(), nullptr);
    EXPECT_FALSE(subMenu->isVisible());
    EXPECT_FALSE(
        editor::CraftingToolbars::FindItem(Vm()->Toolbars()->FinalToolgroupItemSource(), QLatin1String("GroupMenu"))
            ->IsActive());
    EXPECT_TRUE(Doc().SelectedObjects().toVector().empty());
    // A dimmed button still sends its item: the flyout closes.
    harness.Click(Button("GroupMenu"));
    Pause();
    harness.Click(Button("Delete"));
    Pause();
    EXPECT_EQ(Vm()->Toolbars()->SelectedToolbarItem(), nullptr);
    EXPECT_FALSE(subMenu->isVisible());

    // An entry runs its command and closes the flyout; the align flyout fits level with its button.
    harness.Click(Button("Alignment"));
    Pause();
    EXPECT_NEAR(subMenu->mapToScene({0, 0}).y(), Button("Alignment")->mapToScene({0, 0}).y(), 1.0);
    QQuickItem* selectAll = harness.Find("subMenuEntry_26");
    ASSERT_NE(selectAll, nullptr);
    EXPECT_LT(harness.Find("glyph", selectAll)->opacity(), 1.0) << "nothing selected: nothing to align";
    QTest::qWait(1100); // past the entries' guard
    harness.Click(selectAll);
    Pause();
    EXPECT_TRUE(subMenu->isVisible()) << "a disabled row does nothing";
    EXPECT_EQ(Undos(), 0);
    harness.ClickAt(Scene({150, 190}));
    Pause();
    AlignAllToTheTop();
    EXPECT_EQ(Undos(), 1) << "aligned to the top";
    EXPECT_FALSE(subMenu->isVisible());
}

TEST_F(EditorToolbarsPage, TheUndoAndRedoButtonsFollowTheHistory) {
    Open(true);
    // A disabled bar button draws its glyph faded.
    const auto enabled = [this](const char* id) { return harness.Find("glyph", Button(id))->opacity() == 1.0; };
    const auto expect = [&](bool undo, bool redo, const char* when) {
        EXPECT_EQ(enabled("UndoButton"), undo) << when;
        EXPECT_EQ(enabled("RedoButton"), redo) << when;
    };
    expect(false, false, "a new design");
    AlignAllToTheTop();
    ASSERT_EQ(Undos(), 1);
    expect(true, false, "after an edit");
    harness.Click(Button("UndoButton"));
    Pause();
    ASSERT_EQ(Undos(), 0);
    expect(false, true, "after the undo");
    // A second bar tap within the double-tap guard is no tap.
    QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
    harness.Click(Button("RedoButton"));
    Pause();
    ASSERT_EQ(Undos(), 1);
    expect(true, false, "after the redo");
    // A document swap brings its own history.
    Vm()->SetCraftingDocument(Design(false));
    harness.Settle();
    expect(false, false, "another design");
}

TEST_F(EditorToolbarsPage, TheFirstEditorShowsTheHelpInformationOnce) {
    harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), false);
    Open(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find(QStringLiteral("HelpInfoPopup")) != nullptr; }, 5000));
    EXPECT_TRUE(harness.Registry().resolve<core::IPreferences>()->Get(QStringLiteral("HelpInfoPopupShown"), false));
    harness.Click(harness.Find(QStringLiteral("ok")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Find(QStringLiteral("HelpInfoPopup")) == nullptr; }, 5000));
}

TEST_F(EditorToolbarsPage, CtrlZThroughTheKeyListenerUndoes) {
    Open(true);
    // The page's filter reads a clock the test steps, so a busy machine does not stretch 200 ms.
    auto* page = harness.Navigation().TopItem()->findChild<editor::CraftingMachineCanvasPageBase*>();
    if (!page)
        page = qobject_cast<editor::CraftingMachineCanvasPageBase*>(harness.Navigation().TopItem());
    ASSERT_NE(page, nullptr);
    qint64 now = 0;
    page->SetClock([&now] { return now; });
    Vm()->OnSelectAll();
    Vm()->OnAlignSelected(editor::AlignSelectedEnum::VerticalTop);
    ASSERT_EQ(Undos(), 1);
    now += 201;
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier);
    harness.Settle();
    EXPECT_EQ(Undos(), 0);
    EXPECT_TRUE(Doc().UndoRedoManager().RedoAvailable());
    now += 201;
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    harness.Settle();
    EXPECT_EQ(Undos(), 1) << "Ctrl+Shift+Z redoes";
    // Two keys within 200 ms: the second is dropped.
    now += 201;
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    harness.Settle();
    EXPECT_EQ(Undos(), 0);
}

TEST_F(EditorToolbarsPage, AContextMenuCutCutsAtOnce) {
    Open(true);
    Vm()->SetSelectedElement(Doc().Elements().toVector()[0], false);
    // A key just before: the context menu's pick is not held by the page's filter.
    QTest::keyClick(&harness.Window(), Qt::Key_G, Qt::ControlModifier);
    QTest::mouseClick(&harness.Window(), Qt::RightButton, Qt::NoModifier, Scene({150, 190}).toPoint());
    harness.Settle();
    QObject* menu = Desktop().Pointer().ContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Vm()->IsContextMenuDisplayed());
    auto* cut = qobject_cast<QQuickItem*>(menu->findChild<QObject*>(QStringLiteral("menuItem_Cut")));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_FALSE(menu->findChild<QObject*>(QStringLiteral("menuItem_Paste"))->property("enabled").toBool());
    harness.Screenshot("toolbars-03-context-menu");
    harness.Click(cut);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Doc().Elements().toVector().size() == 2u; }, 3000));
    EXPECT_TRUE(Vm()->CanPaste());
    EXPECT_FALSE(Vm()->IsContextMenuDisplayed());
}

TEST_F(EditorToolbarsPage, AClickOrTapBesideTheOpenContextMenuSelectsNothing) {
    Open(true);
    const QPoint square = Scene({100, 100}).toPoint();
    const auto selected = [this] { return Doc().SelectedObjects().toVector().size(); };
    // A left, a right and a slow left click: the press closes the menu and the release selects nothing
    // (the right click opens the next menu where it was made).
    struct Row {
        Qt::MouseButton button;
        int holdMs;
    };
    for (const Row& row : {Row{Qt::LeftButton, 0}, Row{Qt::RightButton, 0}, Row{Qt::LeftButton, 300}}) {
        SCOPED_TRACE(testing::Message() << row.button << " held " << row.holdMs << " ms");
        QTest::mouseClick(&harness.Window(), Qt::RightButton, Qt::NoModifier, Scene({200, 20}).toPoint());
        harness.Settle();
        ASSERT_TRUE(Vm()->IsContextMenuDisplayed());
        QObject* menu = Desktop().Pointer().ContextMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->property("opened").toBool());
        QTest::mousePress(&harness.Window(), row.button, Qt::NoModifier, square);
        QTest::qWait(row.holdMs);
        EXPECT_TRUE(Vm()->IsContextMenuDisplayed()) << "closed, and told once the button is up";
        QTest::mouseRelease(&harness.Window(), row.button, Qt::NoModifier, square);
        harness.Settle();
        EXPECT_EQ(selected(), 0u);
        if (row.button == Qt::RightButton) {
            EXPECT_TRUE(Vm()->IsContextMenuDisplayed());
            ASSERT_NE(Desktop().Pointer().ContextMenu(), nullptr);
            QTest::keyClick(&harness.Window(), Qt::Key_Escape);
            harness.Settle();
        }
        EXPECT_FALSE(Vm()->IsContextMenuDisplayed());
        EXPECT_EQ(Desktop().Pointer().ContextMenu(), nullptr);
        Pause();
    }
    // A finger beside the menu: the same.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QTest::mouseClick(&harness.Window(), Qt::RightButton, Qt::NoModifier, Scene({200, 20}).toPoint());
    harness.Settle();
    ASSERT_TRUE(Vm()->IsContextMenuDisplayed());
    QTest::touchEvent(&harness.Window(), screen).press(0, square);
    QTest::qWait(20);
    EXPECT_TRUE(Vm()->IsContextMenuDisplayed()) << "told once the finger is up";
    QTest::touchEvent(&harness.Window(), screen).release(0, square);
    harness.Settle();
    EXPECT_EQ(selected(), 0u);
    EXPECT_FALSE(Vm()->IsContextMenuDisplayed());
    Pause();
    // With the menu closed a click selects again.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::NoModifier, square);
    harness.Settle();
    EXPECT_EQ(selected(), 1u);
}

TEST_F(EditorToolbarsPage, TheObjectMenuFollowsEverySelectionChange) {
    Open(true);
    const auto objectMenu = [this](std::initializer_list<M> members) {
        harness.Click(harness.Find("ObjectMenu"));
        harness.Settle();
        QObject* flyout = Desktop().Menus().Flyout(shell::MenuService::Menu::Object);
        std::vector<bool> enabled;
        for (M member : members) {
            QObject* item = flyout ? flyout->findChild<QObject*>("menuItem_" + shell::AppMenuItemName(member)) : nullptr;
            enabled.push_back(item && item->property("enabled").toBool());
        }
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        Pause();
        return enabled;
    };
    const std::initializer_list<M> group{M::Group, M::Ungroup, M::Attach, M::Detach};
    EXPECT_EQ(objectMenu(group), (std::vector<bool>{false, false, false, false})) << "nothing selected";
    harness.Click(Button("SelectAll"));
    Pause();
    EXPECT_EQ(objectMenu(group), (std::vector<bool>{true, false, true, false})) << "three elements";
    Vm()->OnGroupSelected();
    Pause();
    ASSERT_EQ(Doc().RootElement()->Children().size(), 1u);
    EXPECT_EQ(objectMenu(group), (std::vector<bool>{false, true, false, false})) << "the new group";
}

TEST_F(EditorToolbarsPage, TheContextMenuEnablesGroupingAsTheObjectMenuDoesForTheSelectionOfTheMoment) {
    Open(true);
    const std::initializer_list<M> grouping{M::Group, M::Ungroup, M::Attach, M::Detach};
    const auto states = [](QObject* menu, std::initializer_list<M> members) {
        std::vector<bool> enabled;
        for (M member : members) {
            QObject* item = menu ? menu->findChild<QObject*>("menuItem_" + shell::AppMenuItemName(member)) : nullptr;
            enabled.push_back(item && item->property("enabled").toBool());
        }
        return enabled;
    };
    const auto contextMenu = [&] {
        QTest::mouseClick(&harness.Window(), Qt::RightButton, Qt::NoModifier, Scene({150, 190}).toPoint());
        harness.Settle();
        std::vector<bool> enabled = states(Desktop().Pointer().ContextMenu(), grouping);
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        Pause();
        return enabled;
    };
    const auto objectMenu = [&] {
        harness.Click(harness.Find("ObjectMenu"));
        harness.Settle();
        std::vector<bool> enabled = states(Desktop().Menus().Flyout(shell::MenuService::Menu::Object), grouping);
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        Pause();
        return enabled;
    };
    const auto click = [&](gfx::Point at) {
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::NoModifier, Scene(at).toPoint());
        Pause();
    };
    struct Step {
        const char* selection;
        std::function<void()> select;
        std::vector<bool> enabled; // Group, Ungroup, Attach, Detach
    };
    const std::vector<Step> steps{
        {"three elements", [&] { harness.Click(Button("SelectAll")); Pause(); }, {true, false, true, false}},
        // After the multiple selection's panel: nothing of it may linger.
        {"nothing", [&] { click({30, 185}); }, {false, false, false, false}},
        {"one shape", [&] { click({100, 100}); }, {true, false, true, false}},
        {"two shapes",
         [&] {
             harness.Click(Button("MultipleSelect"));
             Pause();
             click({190, 150});
             harness.Click(Button("MultipleSelect"));
             Pause();
         },
         {true, false, true, false}},
        {"a group",
         [&] {
             // Grouped through the context menu's own item.
             QTest::mouseClick(&harness.Window(), Qt::RightButton, Qt::NoModifier, Scene({150, 190}).toPoint());
             harness.Settle();
             QObject* menu = Desktop().Pointer().ContextMenu();
             ASSERT_NE(menu, nullptr);
             harness.Click(qobject_cast<QQuickItem*>(menu->findChild<QObject*>(QStringLiteral("menuItem_Group"))));
             Pause();
         },
         {false, true, false, false}},
        {"nothing after the group", [&] { click({30, 185}); }, {false, false, false, false}},
    };
    for (const Step& step : steps) {
        step.select();
        EXPECT_EQ(contextMenu(), step.enabled) << step.selection;
        EXPECT_EQ(objectMenu(), step.enabled) << step.selection << ": the Object menu agrees";
    }
    EXPECT_EQ(Doc().RootElement()->Children().size(), 2u) << "the two shapes became one group beside the lettering";
    EXPECT_EQ(Doc().SelectedObjects().toVector().size(), 0u);
}

TEST_F(EditorToolbarsPage, TheFileMenuGreysSaveOutOnAnEmptyDesign) {
    for (bool withElements : {false, true}) {
        SCOPED_TRACE(withElements);
        Open(withElements);
        harness.Click(harness.Find("FileMenu"));
        harness.Settle();
        QObject* flyout = Desktop().Menus().Flyout(shell::MenuService::Menu::File);
        ASSERT_NE(flyout, nullptr);
        EXPECT_TRUE(flyout->property("opened").toBool());
        auto* save = flyout->findChild<QObject*>(QStringLiteral("menuItem_Save"));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->property("enabled").toBool(), withElements);
        EXPECT_EQ(flyout->findChild<QObject*>(QStringLiteral("menuItem_SaveAs"))->property("enabled").toBool(),
                  withElements);
        EXPECT_TRUE(flyout->findChild<QObject*>(QStringLiteral("menuItem_Home"))->property("enabled").toBool());
        if (!withElements)
            harness.Screenshot("toolbars-04-file-menu");
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        harness.Settle();
    }
    // A pick from the View menu reaches the editor by its member's name.
    Pause();
    const bool grid = Vm()->ViewPanel()->IsGridVisible();
    harness.Click(harness.Find("ViewMenu"));
    harness.Settle();
    QObject* view = Desktop().Menus().Flyout(shell::MenuService::Menu::View);
    harness.Click(qobject_cast<QQuickItem*>(view->findChild<QObject*>(QStringLiteral("menuItem_DisplayGrid"))));
    harness.Settle();
    EXPECT_NE(Vm()->ViewPanel()->IsGridVisible(), grid);
}

TEST_F(EditorToolbarsPage, TheConnectionWizardTakesTheKeysAndRightClicksUntilTheEditorIsBack) {
    Open(true);
    Vm()->OnSelectAll();
    Vm()->OnAlignSelected(editor::AlignSelectedEnum::VerticalTop);
    ASSERT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    ASSERT_TRUE(Vm()->Toolbars()->IsRightClickSubscribed());
    QTest::qWait(1100); // past the double-click guard
    harness.Click(harness.Find("OutputMenu"));
    harness.Settle();
    QObject* output = Desktop().Menus().Flyout(shell::MenuService::Menu::Output);
    ASSERT_NE(output, nullptr);
    harness.Click(qobject_cast<QQuickItem*>(output->findChild<QObject*>(QStringLiteral("menuItem_SetupConnection"))));
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() == "NewConnection"; }, 5000));
    harness.Settle();
    EXPECT_FALSE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    EXPECT_FALSE(Vm()->Toolbars()->IsRightClickSubscribed());
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier);
    harness.Settle();
    EXPECT_EQ(Undos(), 1) << "typing on the wizard edits nothing";

    // The wizard's Cancel gives them back.
    QQuickItem* wizard = harness.Find(QStringLiteral("mainGrid"));
    ASSERT_NE(wizard, nullptr);
    harness.Click(harness.Find(QStringLiteral("cancelButton"), wizard));
    ASSERT_TRUE(QTest::qWaitFor([this] { return harness.Navigation().TopName() != "NewConnection"; }, 5000));
    harness.Settle();
    EXPECT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
    EXPECT_TRUE(Vm()->Toolbars()->IsRightClickSubscribed());
    Pause();
    QTest::keyClick(&harness.Window(), Qt::Key_Z, Qt::ControlModifier);
    harness.Settle();
    EXPECT_EQ(Undos(), 0);
}

TEST_F(EditorToolbarsPage, TheViewMenusColoursGoThroughTheColourDialogWithKeysAndRightClickResting) {
    Open(true);
    auto preferences = harness.Registry().resolve<core::IPreferences>();
    shell::DialogService& dialogs = harness.Services().Dialogs();
    struct Row {
        const char* entry;
        const char* key;
        const char* shownBefore; // the colour the dialog opens with
        const char* button;
        const char* stored; // none: nothing stored
    };
    const Row rows[] = {
        {"CanvasColor", "BackgroundColor", "#ffffffff", "pickRed", "#FFFF0000"},
        {"CanvasColor", "BackgroundColor", "#ffff0000", "cancel", nullptr},
        {"GridColor", "GridColor", "#ff7092be", "pickNearlyRed", "#FFFE3366"},
        {"GridColor", "GridColor", "#fffe3366", "confirm", "#FFFE3366"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.entry << " " << row.button);
        const QString before = preferences->Get(QLatin1String(row.key), QString());
        QSignalSpy raised(Vm()->ViewPanel(), &shell::BindableBase::propertyRaised);
        Pause();
        harness.Click(harness.Find("ViewMenu"));
        harness.Settle();
        QObject* view = Desktop().Menus().Flyout(shell::MenuService::Menu::View);
        ASSERT_NE(view, nullptr);
        harness.Click(qobject_cast<QQuickItem*>(view->findChild<QObject*>(QStringLiteral("menuItem_") + row.entry)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().size() == 1; }, 5000));
        harness.Settle();
        QQuickItem* shown = harness.Find("shown");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("color").value<QColor>().name(QColor::HexArgb), QLatin1String(row.shownBefore));
        // While it is open the editor hears no keys and no right clicks.
        EXPECT_FALSE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
        EXPECT_FALSE(Vm()->Toolbars()->IsRightClickSubscribed());
        if (row.button == std::string("pickRed"))
            harness.Screenshot("toolbars-06-colour-dialog");
        harness.Click(harness.Find(row.button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().isEmpty(); }, 5000));
        harness.Settle();
        EXPECT_TRUE(Vm()->Toolbars()->ShortcutKeys()->IsActive());
        EXPECT_TRUE(Vm()->Toolbars()->IsRightClickSubscribed());
        EXPECT_EQ(preferences->Get(QLatin1String(row.key), QString()), row.stored ? row.stored : before);
        const bool told = std::any_of(raised.begin(), raised.end(), [&](const QList<QVariant>& signal) {
            return signal.value(0).toString() == QLatin1String(row.key);
        });
        EXPECT_EQ(told, row.stored != nullptr);
    }
    // The page repainted the new background.
    Settle();
    harness.Screenshot("toolbars-07-red-canvas");
}

TEST_F(EditorToolbarsPage, ADoubleClickOnLetteringOpensTheEditPanel) {
    Open(true);
    QObject receiver;
    QStringList received;
    for (const QString& name : {QStringLiteral("EnableTextEditor"), QStringLiteral("ScrollToTop")})
        harness.Registry().resolve<shell::MessageCenter>()->Subscribe(
            &receiver, name, [&received, name](const QVariant&) { received << name; });
    QQuickItem* panel = harness.Find("rightPanel");
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseDClick(&harness.Window(), Qt::LeftButton, {}, Scene({230, 75}).toPoint());
    Pause();
    ASSERT_NE(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
    EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem()->ItemClassID(), "EditButton");
    EXPECT_TRUE(Vm()->Toolbars()->SelectedTopRightItem()->IsActive());
    EXPECT_EQ(received, (QStringList{"EnableTextEditor", "ScrollToTop"}));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
    harness.Screenshot("toolbars-05-edit-panel");
    // The same button closes it again.
    harness.Click(Button("EditButton"));
    Pause();
    EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
    EXPECT_FALSE(panel->isVisible());
}

} // namespace

namespace {

class EditorHelpTapsPage : public testing_support::EditorPageTest {
protected:
    EditorHelpTapsPage()
        : EditorPageTest(
              [](shell::ServiceRegistry& r, const QString& dataFolder) {
                  testing_support::RegisterEditorServices(r, dataFolder);
              },
              testing_support::TableWithHelpProbe(log, help)) {}

    QStringList log;
    testpages::ProbeViewModel* help = nullptr;
};

} // namespace

TEST_F(EditorHelpTapsPage, AfterAHelpTopicFromTheTopLeftBarTheNextCanvasClickSelects) {
    EditorPageTest::Open(Design(true));
    harness.Settle();
    const auto scene = [this](gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    };
    struct Row {
        const char* button;
        const char* topic;
    };
    for (const Row& row : {Row{"UndoButton", "helpid_crafting_machine_canvas_undo_button"},
                           Row{"RedoButton", "helpid_crafting_machine_canvas_redo_button"},
                           Row{"SettingsButton", "helpid_crafting_machine_canvas_toolbar_settings"}}) {
        SCOPED_TRACE(row.button);
        QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
        harness.Click(Button("HelpButton"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Vm()->Toolbars()->IsHelpModeActivated(); }, 2000));
        QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
        harness.Click(Button(row.button));
        EXPECT_EQ(testing_support::ShownHelpTopic(harness, help), row.topic);
        EXPECT_FALSE(Shown("toolbarFlyoutDeactivator")) << "no flyout is open";
        harness.Screenshot(QStringLiteral("toolbar-after-help-topic"));
        // The first click on the red square selects it.
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, scene({100, 100}));
        Settle();
        ASSERT_EQ(Doc().SelectedObjects().toVector().size(), 1u) << "the click reached the canvas";
        Vm()->OnSelectNone();
        harness.Settle();
    }
}

