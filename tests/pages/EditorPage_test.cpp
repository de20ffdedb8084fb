// The editor page offscreen on a real design, driven by mouse and keys: the
// rendered canvas with selecting, moving, scaling and turning, undo and redo
// from the Edit menu, Save As from the save flyout and Save from the File
// menu; where the floating controls sit over the canvas at two window sizes;
// the right panel's tabs and editors; the zoom bar; the menu row; the saving
// veil; help mode; and screenshots of the page in both themes.
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "HelpTopicProbe.h"
#include "ProbeViewModel.h"
#include "ScriptedSavePicker.h"
#include "TestPaths.h"

#include "controls/help/HelpView.h"
#include "core/IPreferences.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/CraftingMachineCanvasPageBase.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "TestPagesPlugin.h"

namespace {

using testing_support::QuickHarness;
using Menu = shell::MenuService::Menu;
using VM = editor::CraftingMachineCanvasPageViewModel;

std::shared_ptr<document::ICraftingDocument> OpenFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::istringstream stream(file.readAll().toStdString());
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

std::string Kyx(document::ICraftingDocument& doc) { return document::ICraftingDocumentExtensions::SaveKYX(doc, false); }

gfx::Rect SelectionBounds(document::ICraftingDocument& doc) {
    return *document::CraftingExtensions::CalculateTotalTransformedBounds(doc.SelectedObjects().toVector());
}

// A path, a lettering and a picture.
std::shared_ptr<document::ICraftingDocument> ThreeKinds() {
    auto doc = testing_support::KyxDesign(
        R"(<path crafting-type="cut" fill="none" stroke="#2040d0" stroke-width="1" material-color="#ffffff" name="Square" d="M60 60 L140 60 L140 140 L60 140 Z" />)"
        R"(<lettering crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" letters="Hi" d="M200 60 L260 60 L260 90 L200 90 Z" />)");
    QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
    EXPECT_TRUE(png.open(QIODevice::ReadOnly));
    std::istringstream picture(png.readAll().toStdString());
    doc->InsertPngOrJpg(picture, std::string("Photo"));
    doc->SetSelectedNone();
    return doc;
}

// The system's save dialog, scripted; made before the harness registers it.
struct Pickers {
    std::shared_ptr<testing_support::ScriptedSavePicker> savePicker =
        std::make_shared<testing_support::ScriptedSavePicker>();
};

// The application's pages with a recording help page; the local store holds
// the clipboard and the projects.
class EditorPage : protected Pickers, protected testing_support::HelpTopicProbe, public testing_support::EditorPageTest {
protected:
    EditorPage()
        : EditorPageTest(
              [this](shell::ServiceRegistry& r, const QString& dataFolder) {
                  testing_support::RegisterEditorServices(r, dataFolder, savePicker);
              },
              Table()) {
        // The view model's tap guards read the test's clock.
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler([this] { return now; });
    }
    ~EditorPage() override {
        shell::ClickHandler::Instance() = shell::ClickHandler();
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler();
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }

    // Opens the design and lets the page's 200 ms menu filter pass.
    void OpenPage(std::shared_ptr<document::ICraftingDocument> design) {
        // The first arrival would show the help information over the page.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        Open(std::move(design));
        harness.Settle();
        QTest::qWait(250);
    }
    editor::CraftingMachineCanvasPageBase* Page() {
        return qobject_cast<editor::CraftingMachineCanvasPageBase*>(harness.Navigation().TopItem());
    }
    QQuickItem* Item(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    QQuickItem* Button(const char* classId) { return harness.Find(QStringLiteral("bar_") + classId); }
    // Clicks an item and moves the tap guards' clock past their second.
    void Press(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        harness.Click(item);
        now += 2000;
    }
    // Waits out the fades.
    void Pause() {
        QTest::qWait(200);
        harness.Settle();
    }
    QRectF SceneRect(const QQuickItem* item) const {
        return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
    }
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    gfx::Point DocumentAt(QPointF scene) {
        const QPointF item = Canvas()->mapFromScene(scene);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->Controller().PaintMatrix().invert()->mapXY(static_cast<float>(item.x() * ratio),
                                                                   static_cast<float>(item.y() * ratio));
    }
    void Drag(gfx::Point from, gfx::Point to, int steps = 8) {
        const QPoint a = Scene(from).toPoint(), b = Scene(to).toPoint();
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&harness.Window(), a + (b - a) * i / steps, 5);
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, b, 5);
    }
    shell::MenuService& Menus() { return harness.Services().Desktop().Menus(); }
    // Opens a menu by its label and picks the entry of the member.
    void Pick(const char* label, Menu menu, const char* member) {
        harness.Click(Item(label));
        QObject* flyout = Menus().Flyout(menu);
        ASSERT_NE(flyout, nullptr) << label;
        auto* entry = qobject_cast<QQuickItem*>(flyout->findChild<QObject*>(QStringLiteral("menuItem_") + member));
        ASSERT_NE(entry, nullptr) << member;
        harness.Click(entry);
        // Past the page's filter of 200 ms.
        QTest::qWait(250);
    }
    // Help mode through the top-left bar's help button.
    void HelpOn() {
        Press(Button("HelpButton"));
        ASSERT_TRUE(Vm()->Toolbars()->IsHelpModeActivated());
        help = nullptr;
    }
    // The topic the help page was opened with; the page is closed again.
    QString ShownTopic() { return HelpTopicProbe::ShownTopic(harness); }

    qint64 now = 1'000'000;
};

TEST_F(EditorPage, MouseEditsUndoRedoSaveAsAndSave) {
    const QString fixture = testing_support::TestDataPath(QStringLiteral("/editor/canvas-fixture.kyx"));
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("canvas-fixture"));
    parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenFile(fixture)));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(Canvas());
    Settle();
    QTest::qWait(250);
    const std::string opened = Kyx(Doc());

    // The landed render shows the filled print square.
    harness.Settle();
    QImage shot = harness.Screenshot("editor-01-opened");
    EXPECT_EQ(shot.pixelColor(Scene({80, 80}).toPoint()), QColor(0xd0, 0x20, 0x20));
    EXPECT_EQ(shot.pixelColor(Scene({155, 145}).toPoint()), QColor(Qt::white)) << "the sheet between the shapes";

    // A click on one path of the group selects the whole group.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Scene({90, 220}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().SelectedObjects().toVector().size() == 2; }, 2000));
    ASSERT_TRUE(Canvas()->Controller().SelectionRectangle());

    // Moving: the group follows the mouse exactly.
    const gfx::Rect before = SelectionBounds(Doc());
    Drag({90, 220}, {110, 200});
    const gfx::Rect moved = SelectionBounds(Doc());
    const gfx::Point dragged = DocumentAt(Scene({110, 200}).toPoint()) - DocumentAt(Scene({90, 220}).toPoint());
    EXPECT_NEAR(moved.left - before.left, dragged.x, 0.05);
    EXPECT_NEAR(moved.top - before.top, dragged.y, 0.05);
    EXPECT_NEAR(dragged.x, 20, 0.5);
    EXPECT_EQ(Undos(), 1);

    // Scaling from the bottom-right corner keeps the centre.
    auto* box = Canvas()->Controller().SelectionRectangle();
    ASSERT_TRUE(box);
    gfx::Point corner;
    for (const auto& [type, point] : box->CornerPathsAndTypes())
        if (type == editor::PathHandleType::scaleRightBottom)
            corner = point;
    const gfx::Point centre{moved.centerX(), moved.top + moved.height() * 0.5f};
    Drag(corner, {corner.x + (corner.x - centre.x) * 0.25f, corner.y + (corner.y - centre.y) * 0.25f});
    const gfx::Rect scaled = SelectionBounds(Doc());
    EXPECT_GT(scaled.width(), moved.width() * 1.15);
    EXPECT_NEAR(scaled.centerX(), centre.x, 0.5);
    EXPECT_NEAR(scaled.top + scaled.height() * 0.5f, centre.y, 0.5);
    EXPECT_EQ(Undos(), 2);

    // Turning by the rotation handle: a quarter turn about the centre.
    box = Canvas()->Controller().SelectionRectangle();
    ASSERT_TRUE(box);
    const std::vector<editor::SelectionRectangleBase::Path> handle = box->RotationHandlePaths();
    ASSERT_FALSE(handle.empty());
    const gfx::Rect handleBounds = *handle.front().SKPath.bounds();
    const gfx::Point grip{handleBounds.centerX(), handleBounds.top + handleBounds.height() * 0.5f};
    const gfx::Point pivot = box->RotationAxisPoint();
    const float radius = std::hypot(grip.x - pivot.x, grip.y - pivot.y);
    const float start = std::atan2(grip.y - pivot.y, grip.x - pivot.x);
    const QPoint a = Scene(grip).toPoint();
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
    for (int i = 1; i <= 12; ++i) {
        const float angle = start + static_cast<float>(M_PI / 2) * i / 12;
        QTest::mouseMove(&harness.Window(),
                         Scene({pivot.x + radius * std::cos(angle), pivot.y + radius * std::sin(angle)}).toPoint(), 5);
    }
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {},
                        Scene({pivot.x + radius * std::cos(start + static_cast<float>(M_PI / 2)),
                               pivot.y + radius * std::sin(start + static_cast<float>(M_PI / 2))})
                            .toPoint(),
                        5);
    const gfx::Rect turned = SelectionBounds(Doc());
    EXPECT_NEAR(turned.width(), scaled.height(), 1.0) << "a quarter turn swaps width and height";
    EXPECT_NEAR(turned.centerX(), pivot.x, 1.0);
    EXPECT_EQ(Undos(), 3);
    Shot("editor-02-turned");

    // Three undos from the Edit menu give the opened design back exactly; redo moves it again.
    QTest::qWait(250);
    for (int i = 0; i < 3; ++i)
        Pick("EditMenu", Menu::Edit, "Undo");
    EXPECT_EQ(Kyx(Doc()), opened);
    harness.Click(Item("EditMenu"));
    EXPECT_FALSE(Menus().Flyout(Menu::Edit)->findChild<QObject*>("menuItem_Undo")->property("enabled").toBool());
    QTest::keyClick(&harness.Window(), Qt::Key_Escape);
    harness.Settle();
    QTest::qWait(250);
    Pick("EditMenu", Menu::Edit, "Redo");
    Doc().SetSelectedAll();
    document::ICraftingDocumentElement* group = Doc().RootElement()->Children()[2].get();
    const gfx::Rect redone = *document::CraftingExtensions::CalculateTotalTransformedBounds(
        std::vector<document::ICraftingDocumentElement*>{group->Children()[0].get(), group->Children()[1].get()});
    EXPECT_NEAR(redone.left, moved.left, 1e-3);
    EXPECT_NEAR(redone.top, moved.top, 1e-3);

    // Save As from the top-left bar's save flyout writes a file that reads back equal.
    const QString saved = harness.DataFolder() + QStringLiteral("/Garden.kyx");
    savePicker->answer = saved;
    Press(Button("SaveButton"));
    Pause();
    ASSERT_TRUE(Shown("subMenu"));
    Press(Item("subMenuEntry_35"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->Files()->HasDocumentBeenSaved(); }, 5000));
    const auto reread = OpenFile(saved);
    ASSERT_TRUE(reread);
    EXPECT_EQ(Kyx(*reread), Kyx(Doc()));
    EXPECT_EQ(Vm()->ProjectName(), QStringLiteral("Garden"));
    // The edit page shows the new name while nothing is selected.
    Vm()->OnSelectNone();
    Pause();
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("CraftingNoSelection"); }, 2000));
    EXPECT_EQ(TextOf("projectName"), QStringLiteral("Garden"));

    // An undo from the Edit menu, then Save from the File menu: the file follows.
    QTest::qWait(250);
    Pick("EditMenu", Menu::Edit, "Undo");
    Pick("FileMenu", Menu::File, "Save");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !Vm()->Files()->IsSaving() && Kyx(*OpenFile(saved)) == Kyx(Doc()); }, 5000));
    EXPECT_EQ(savePicker->asked, 1) << "saved where Save As put it";
    Shot("editor-03-saved");
}

// Where the floating controls sit, in scene units: the work area starts below
// the 28-unit menu row, the canvas covers it to both edges.
TEST_F(EditorPage, TheControlsFloatOverTheCanvasAtBothSizes) {
    OpenPage(ThreeKinds());
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        harness.Resize(size);
        const double w = size.width(), h = size.height();
        EXPECT_EQ(SceneRect(Canvas()), QRectF(0, 28, w, h - 28)) << "top to bottom of the work area";
        EXPECT_EQ(SceneRect(Item("homeButtonFrame")), QRectF(8, 36, 52, 52));
        EXPECT_EQ(SceneRect(Item("topLeftBar")), QRectF(68, 36, 244, 52));
        EXPECT_EQ(SceneRect(Item("zoomToolbar")).topLeft(), QPointF(320, 36));
        EXPECT_EQ(SceneRect(Item("topRightBar")), QRectF(w - 320, 36, 312, 52));
        const QRectF toolBar = SceneRect(Item("toolBar"));
        EXPECT_EQ(toolBar.topLeft(), QPointF(8, 96));
        EXPECT_EQ(toolBar.width(), 52);
        const QRectF strip = SceneRect(Item("FilmStrip"));
        EXPECT_EQ(strip.left(), 8);
        EXPECT_EQ(strip.bottom(), h - 8);
        EXPECT_EQ(strip.height(), 88);
        EXPECT_LE(toolBar.bottom(), strip.top() - 8) << "the column scrolls above the strip";
        // The canvas knows what covers it.
        EXPECT_EQ(Canvas()->HomeButtonFrame(), QRectF(8, 8, 52, 52));
        EXPECT_EQ(Canvas()->FilmStrip(), strip.translated(0, -28));
        EXPECT_FALSE(Canvas()->RightPanelOpen());
    }
    // The whole column fits the large window; the small one scrolls it.
    EXPECT_EQ(Item("toolBar")->height(), 652);
    harness.Resize({1280, 800});
    EXPECT_LT(Item("toolBar")->height(), 652);
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    const QRectF panel = SceneRect(Item("rightPanel"));
    EXPECT_FALSE(Vm()->Filmstrip()->ShowFilmStrip());
    EXPECT_EQ(panel, QRectF(1280 - 320, 96, 312, 800 - 96 - 8)) << "three rows: over the folded strip's";
    EXPECT_TRUE(Canvas()->RightPanelOpen());
    EXPECT_EQ(Canvas()->RightPanel(), panel.translated(0, -28));
}

TEST_F(EditorPage, EachTabOpensItsPageAloneAndTheSecondClickFadesItOut) {
    OpenPage(ThreeKinds());
    const char* pages[] = {"editPanel", "CraftingMultiplyPanel", "CraftingViewPanel", "CraftingOutputPanel"};
    const char* tabs[] = {"EditButton", "MultiplyButton", "ViewButton", "OutputButton"};
    QQuickItem* panel = Item("rightPanel");
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(tabs[t]);
        ASSERT_TRUE(OpenRightPanelPage(tabs[t]));
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(Shown(pages[p]), p == t) << pages[p];
        EXPECT_TRUE(
            editor::CraftingToolbars::FindItem(Vm()->Toolbars()->TopRightBarItemSource(), QLatin1String(tabs[t]))
                ->IsActive());
        // Another tab swaps the page at once, with no fade from 0.
        const int next = (t + 1) % 4;
        QSignalSpy fading(panel, &QQuickItem::opacityChanged);
        harness.Click(Button(tabs[next]));
        Pause();
        EXPECT_EQ(fading.count(), 0);
        EXPECT_TRUE(Shown(pages[next]));
        EXPECT_FALSE(Shown(pages[t]));
        // A second click on the open tab fades the panel out, then hides it.
        harness.Click(Button(tabs[next]));
        EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->isVisible(); }, 1000));
        EXPECT_DOUBLE_EQ(panel->opacity(), 0.0);
        EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
    }
    // Two rows with the strip shown, three (over the strip's row) with it folded.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        if (Vm()->Filmstrip()->ShowFilmStrip() != shown)
            Vm()->Filmstrip()->OnToggleShowFilmStrip();
        Pause();
        ASSERT_TRUE(OpenRightPanelPage("ViewButton"));
        EXPECT_EQ(panel->property("rowSpan").toInt(), shown ? 2 : 3);
        const double bottom = SceneRect(panel).bottom();
        EXPECT_EQ(bottom, shown ? SceneRect(Item("FilmStrip")).top() - 8 : 800 - 8);
        harness.Click(Button("ViewButton"));
        Pause();
    }
}

// An editor is built when its kind of selection first shows and kept from
// then on; the other pages of the panel wait until their tab opens.
TEST_F(EditorPage, TheEditPageShowsOneEditorPerSelectionKindBuiltWhenFirstShownAndOnlyOnce) {
    OpenPage(ThreeKinds());
    for (const char* page : {"CraftingNoSelection", "CraftingMultiplyPanel", "CraftingViewPanel", "CraftingOutputPanel"})
        EXPECT_EQ(Item(page), nullptr) << page << " is built before the panel opens";
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    const char* editors[] = {"CraftingNoSelection", "CraftingPathElement", "CraftingImageElement",
                           "CraftingLetteringElement", "CraftingMultipleSelection"};
    std::vector<QQuickItem*> built(5, nullptr);
    const auto& elements = Doc().RootElement()->Children();
    struct Row {
        editor::CraftingSelectionEnum kind;
        std::vector<int> selected; // child indexes
    };
    using K = editor::CraftingSelectionEnum;
    const Row rows[] = {{K::None, {}},       {K::Path, {0}}, {K::Lettering, {1}}, {K::Image, {2}},
                        {K::Multiple, {0, 2}}, {K::Path, {0}}, {K::Image, {2}},     {K::None, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        Vm()->OnSelectNone();
        for (std::size_t i = 0; i < row.selected.size(); ++i)
            Vm()->SetSelectedElement(elements[row.selected[i]].get(), i > 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->CraftingSelectionState() == row.kind; }, 3000));
        harness.Settle();
        const int shown = static_cast<int>(row.kind);
        if (!built[shown])
            built[shown] = Item(editors[shown]);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(Item(editors[s]), built[s]) << editors[s] << (built[s] ? " built once" : " not yet built");
            EXPECT_EQ(Shown(editors[s]), s == shown) << editors[s];
        }
    }
    EXPECT_EQ(Item("CraftingMultiplyPanel"), nullptr) << "its tab never opened";
}

TEST_F(EditorPage, TheZoomBarReachesTheCanvasAndKeepsItClearOfTheRightPanel) {
    OpenPage(testing_support::KyxDesign(""));
    QQuickItem* toSelection = Button("ZoomToSelection");
    EXPECT_DOUBLE_EQ(harness.Find("glyph", toSelection)->opacity(), 0.5) << "nothing to zoom to";
    // A line from the add flyout gives it something.
    testing_support::ShowToolButton(harness, "AddElementMenu");
    Press(Button("AddElementMenu"));
    Pause();
    ASSERT_TRUE(Shown("subMenu")) << Vm()->Toolbars()->SelectedToolbarItem();
    Press(Item("subMenuEntry_17"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Elements().toVector().size() == 1u; }, 3000));
    harness.Settle();
    EXPECT_DOUBLE_EQ(harness.Find("glyph", toSelection)->opacity(), 1.0);

    Press(Button("ZoomButtonPAN"));
    EXPECT_EQ(Vm()->CraftingTouchMode(), editor::CraftingTouchMode::pan);
    Press(Button("ZoomToRectangle"));
    EXPECT_EQ(Vm()->CraftingTouchMode(), editor::CraftingTouchMode::zoomToRectangle);
    Press(Button("ZoomToRectangle"));
    EXPECT_EQ(Vm()->CraftingTouchMode(), editor::CraftingTouchMode::default_);
    const float scale = Vm()->DrawMatrix().getScaleX();
    Press(Button("ZoomIn"));
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), scale * 1.1f, scale * 1e-4);
    Press(Button("ZoomOut"));
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), scale, scale * 1e-4);
    Press(toSelection);
    EXPECT_GT(Vm()->DrawMatrix().getScaleX(), scale) << "the line fills the view";

    // Zoom to canvas with the panel open: the whole sheet between the bars and the panel.
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    Press(Button("ZoomToCanvas"));
    Settle();
    const QRectF panel = SceneRect(Item("rightPanel"));
    const QPointF topLeft = Scene({0, 0}), bottomRight = Scene({300, 200});
    EXPECT_LT(bottomRight.x(), panel.left());
    EXPECT_GT(topLeft.x(), SceneRect(Item("homeButtonFrame")).right());
    EXPECT_GT(topLeft.y(), SceneRect(Item("homeButtonFrame")).bottom());
    // The folded strip keeps only its column clear.
    EXPECT_GT(topLeft.x(), SceneRect(Item("FilmStrip")).right());
    EXPECT_LT(bottomRight.y(), 800);
}

TEST_F(EditorPage, EveryMenuLabelOpensItsMenuAndTwoPicksWithin200MsRunOnce) {
    OpenPage(ThreeKinds());
    const std::pair<const char*, Menu> labels[] = {{"FileMenu", Menu::File},     {"EditMenu", Menu::Edit},
                                                   {"ObjectMenu", Menu::Object}, {"ViewMenu", Menu::View},
                                                   {"OutputMenu", Menu::Output}, {"HelpMenu", Menu::Help}};
    for (const auto& [label, menu] : labels) {
        SCOPED_TRACE(label);
        EXPECT_EQ(Item(label)->property("font").value<QFont>().pixelSize(), 14);
        harness.Click(Item(label));
        QObject* flyout = Menus().Flyout(menu);
        ASSERT_NE(flyout, nullptr);
        EXPECT_TRUE(flyout->property("opened").toBool());
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        harness.Settle();
    }
    // The page's filter reads a clock the test steps.
    qint64 clock = 0;
    Page()->SetClock([&clock] { return clock; });
    const bool grid = Vm()->ViewPanel()->IsGridVisible();
    clock += 201;
    Pick("ViewMenu", Menu::View, "DisplayGrid");
    EXPECT_NE(Vm()->ViewPanel()->IsGridVisible(), grid);
    clock += 100;
    Pick("ViewMenu", Menu::View, "DisplayGrid");
    EXPECT_NE(Vm()->ViewPanel()->IsGridVisible(), grid) << "the second pick came within 200 ms";
}

TEST_F(EditorPage, WhileSavingTheWorkAreaTakesNothingButTheMenuRowOpens) {
    OpenPage(ThreeKinds());
    // While the system's save dialog is open no veil and no ring turn under
    // it: each frame of the ring would draw the whole window again.
    bool pickerChecked = false;
    savePicker->whileAsked = [&] {
        harness.Settle();
        EXPECT_FALSE(Vm()->Files()->IsSaving());
        EXPECT_FALSE(Shown("savingOverlay"));
        EXPECT_FALSE(Item("savingIndicator")->property("running").toBool());
        harness.Screenshot("editor-save-picker-open");
        pickerChecked = true;
    };
    QMetaObject::invokeMethod(Vm(), [this] { Vm()->Files()->SaveAsClickCommand(); }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickerChecked; }, 5000));
    harness.Settle();
    EXPECT_FALSE(Shown("savingOverlay")) << "cancelled";

    // While the picked file is written and stored the page is saving.
    bool checked = false;
    savePicker->whileAsked = nullptr;
    savePicker->answer = harness.DataFolder() + QStringLiteral("/Veiled.kyx");
    QObject context;
    QObject::connect(Vm()->Files(), &editor::CraftingProjectFiles::IsSavingChanged, &context, [&] {
        if (!Vm()->Files()->IsSaving() || checked)
            return;
        checked = true;
        harness.Settle();
        ASSERT_TRUE(Shown("savingOverlay"));
        EXPECT_TRUE(Item("savingIndicator")->property("running").toBool());
        harness.Screenshot("editor-saving");
        harness.ClickAt(Scene({100, 100}));
        EXPECT_TRUE(Doc().SelectedObjects().toVector().empty()) << "the canvas took the click";
        harness.Click(Button("SelectAll"));
        EXPECT_TRUE(Doc().SelectedObjects().toVector().empty()) << "the toolbar took the click";
        harness.Click(Item("FileMenu"));
        EXPECT_TRUE(Menus().Flyout(Menu::File)->property("opened").toBool());
        QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        harness.Settle();
    });
    QMetaObject::invokeMethod(Vm(), [this] { Vm()->Files()->SaveAsClickCommand(); }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked && !Vm()->Files()->IsSaving(); }, 5000));
    harness.Settle();
    EXPECT_FALSE(Shown("savingOverlay"));
    harness.ClickAt(Scene({100, 100}));
    EXPECT_EQ(Doc().SelectedObjects().toVector().size(), 1u);
}

TEST_F(EditorPage, InHelpModeTheCanvasTabsToolsAndFlyoutRowsShowTheirTopics) {
    OpenPage(ThreeKinds());
    struct Row {
        std::function<void()> click;
        const char* topic;
    };
    const Row rows[] = {
        {[&] { harness.ClickAt(Scene({100, 100})); }, "helpid_crafting_machine_canvas_area"},
        {[&] { Press(Button("OutputButton")); }, "helpid_crafting_machine_canvas_output_tab"},
        {[&] { Press(Button("Cut")); }, "helpid_crafting_machine_canvas_toolbar_cut_button"},
        {[&] {
             Press(Button("Alignment"));
             Pause();
             Press(Item("subMenuEntry_26"));
         },
         "helpid_crafting_machine_canvas_align_horizontal_left"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        HelpOn();
        row.click();
        EXPECT_EQ(ShownTopic(), QLatin1String(row.topic));
        EXPECT_FALSE(Vm()->Toolbars()->IsHelpModeActivated());
        EXPECT_TRUE(Doc().SelectedObjects().toVector().empty()) << "nothing acted";
        EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
        if (Vm()->Toolbars()->SelectedToolbarItem()) {
            harness.ClickAt(Scene({150, 190}));
            Pause();
        }
    }
    // Hidden pages never answer: the group tabs of the edit page under the open output page.
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[2].get(), true);
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("multiOrGroupTab1"); }, 3000));
    const QPointF tab = Item("multiOrGroupTab1")->mapToScene({10, 10});
    const QString tabTopic = controls::HelpView::GetID(Item("multiOrGroupTab1"));
    ASSERT_FALSE(tabTopic.isEmpty());
    Press(Button("OutputButton"));
    Pause();
    HelpOn();
    harness.ClickAt(tab);
    // The output page lying there may answer for itself; the hidden tab never does.
    EXPECT_NE(ShownTopic(), tabTopic);
}

// Screenshots of the page at both sizes and in both themes: empty, with a
// flyout open and with each right-panel page; a theme switch recolours the
// same items.
TEST_F(EditorPage, ScreenshotsInBothThemesAndSizes) {
    OpenPage(ThreeKinds());
    QQuickItem* editTab = Button("EditButton");
    QQuickItem* homeFrame = Item("homeButtonFrame");
    const QColor lightTab = editTab->property("color").value<QColor>();
    const char* tabs[] = {"EditButton", "MultiplyButton", "ViewButton", "OutputButton"};
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        harness.Resize(size);
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            const QString tag = QStringLiteral("%1-%2").arg(theme == shell::AppTheme::Light ? "light" : "dark").arg(size.width());
            Shot(QStringLiteral("editor-page-empty-") + tag);
            testing_support::ShowToolButton(harness, "AddElementMenu");
            Press(Button("AddElementMenu"));
            Pause();
            Shot(QStringLiteral("editor-page-flyout-") + tag);
            harness.ClickAt(Scene({150, 190}));
            Pause();
            Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
            for (const char* tab : tabs) {
                ASSERT_TRUE(OpenRightPanelPage(tab));
                Shot(QStringLiteral("editor-page-") + tab + "-" + tag);
            }
            harness.Click(Button(tabs[3]));
            Vm()->OnSelectNone();
            Pause();
        }
    }
    // The same items, recoloured.
    EXPECT_EQ(Button("EditButton"), editTab);
    EXPECT_EQ(Item("homeButtonFrame"), homeFrame);
    EXPECT_NE(editTab->property("color").value<QColor>(), lightTab);
    EXPECT_EQ(editTab->property("color").value<QColor>(),
              shell::AppColors::GetColor(QStringLiteral("EmbroideryMenuButtonColor")));
}

} // namespace
