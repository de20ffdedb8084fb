// The editor page offscreen on a real design: the rendered canvas, selecting,
// moving, scaling and turning with the mouse, undo and redo, Save As through
// a scripted picker and Open… of another design.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/platform/ISaveFilePicker.h"
#include "shell/theme/AppColors.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include "TestPaths.h"

using testing_support::QuickHarness;

namespace {

// The dialogs answer what the test put in them.
struct ScriptedSavePicker final : shell::ISaveFilePicker {
    QString answer;
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override { return answer; }
};
struct ScriptedOpenPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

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

class EditorPageTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedSavePicker> savePicker = std::make_shared<ScriptedSavePicker>();
    std::shared_ptr<ScriptedOpenPicker> openPicker = std::make_shared<ScriptedOpenPicker>();
    QuickHarness harness{app::MakeNavigationTable(), [this](shell::ServiceRegistry& r, const QString&) {
                             r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(savePicker));
                             r.addInstance<shell::IOpenFilePicker>(openPicker);
                         }};

    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas()->ViewModel(); }
    document::ICraftingDocument& Doc() { return *Vm()->CraftingDocument(); }

    // Waits until the newest render has landed and been shown.
    QImage Shot(const QString& name) {
        editor::EditorCanvasItem* canvas = Canvas();
        EXPECT_TRUE(QTest::qWaitFor([canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering(); }, 5000));
        return harness.Screenshot(name);
    }
    // A document point in window coordinates.
    QPoint Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)).toPoint();
    }
    // The document point under a window point.
    gfx::Point DocumentAt(QPoint scene) {
        const QPointF item = Canvas()->mapFromScene(QPointF(scene));
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->Controller().PaintMatrix().invert()->mapXY(static_cast<float>(item.x() * ratio),
                                                                   static_cast<float>(item.y() * ratio));
    }
    void Drag(gfx::Point from, gfx::Point to, int steps = 8) {
        const QPoint a = Scene(from), b = Scene(to);
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&harness.Window(), a + (b - a) * i / steps, 5);
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, b, 5);
    }
};

TEST_F(EditorPageTest, MouseEditsUndoRedoSaveAsAndOpen) {
    const QString fixture = testing_support::TestDataPath(QStringLiteral("/editor/canvas-fixture.kyx"));
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("canvas-fixture"));
    parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenFile(fixture)));
    ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
    ASSERT_TRUE(Canvas());
    const std::string opened = Kyx(Doc());

    // The landed render shows the filled print square.
    QImage shot = Shot("editor-01-opened");
    EXPECT_EQ(shot.pixelColor(Scene({80, 80})), QColor(0xd0, 0x20, 0x20));
    EXPECT_EQ(shot.pixelColor(Scene({155, 145})), QColor(Qt::white)) << "the sheet between the shapes";
    const QPoint belowSheet = Scene({150, 300}) + QPoint(0, 8);
    EXPECT_EQ(shot.pixelColor(belowSheet), shell::AppColors::GetColor(QStringLiteral("WizardBackground")))
        << "the backdrop around the sheet";

    // A click on one path of the group selects the whole group.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Scene({90, 220}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().SelectedObjects().toVector().size() == 2; }, 2000));
    ASSERT_TRUE(Canvas()->Controller().SelectionRectangle());
    Shot("editor-02-group-selected");

    // Moving: the group follows the mouse exactly.
    const gfx::Rect before = SelectionBounds(Doc());
    Drag({90, 220}, {110, 200});
    const gfx::Rect moved = SelectionBounds(Doc());
    // By what the mouse moved in whole pixels.
    const gfx::Point dragged = DocumentAt(Scene({110, 200})) - DocumentAt(Scene({90, 220}));
    EXPECT_NEAR(moved.left - before.left, dragged.x, 0.05);
    EXPECT_NEAR(moved.top - before.top, dragged.y, 0.05);
    EXPECT_NEAR(dragged.x, 20, 0.5);
    EXPECT_EQ(Doc().UndoRedoManager().UndoCount(), 1);
    Shot("editor-03-moved");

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
    EXPECT_EQ(Doc().UndoRedoManager().UndoCount(), 2);
    Shot("editor-04-scaled");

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
    const QPoint a = Scene(grip);
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
    for (int i = 1; i <= 12; ++i) {
        const float angle = start + static_cast<float>(M_PI / 2) * i / 12;
        QTest::mouseMove(&harness.Window(),
                         Scene({pivot.x + radius * std::cos(angle), pivot.y + radius * std::sin(angle)}), 5);
    }
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {},
                        Scene({pivot.x + radius * std::cos(start + static_cast<float>(M_PI / 2)),
                               pivot.y + radius * std::sin(start + static_cast<float>(M_PI / 2))}),
                        5);
    const gfx::Rect turned = SelectionBounds(Doc());
    EXPECT_NEAR(turned.width(), scaled.height(), 1.0) << "a quarter turn swaps width and height";
    EXPECT_NEAR(turned.centerX(), pivot.x, 1.0);
    EXPECT_EQ(Doc().UndoRedoManager().UndoCount(), 3);
    Shot("editor-05-turned");

    // Three undos give the opened design back exactly; redo moves it again.
    for (int i = 0; i < 3; ++i)
        harness.Click(harness.Find("UndoButton"));
    EXPECT_EQ(Kyx(Doc()), opened);
    EXPECT_FALSE(harness.Find("UndoButton")->isEnabled());
    Shot("editor-06-undone");
    harness.Click(harness.Find("RedoButton"));
    Doc().SetSelectedAll();
    document::ICraftingDocumentElement* group = Doc().RootElement()->Children()[2].get();
    const gfx::Rect redone = *document::CraftingExtensions::CalculateTotalTransformedBounds(
        std::vector<document::ICraftingDocumentElement*>{group->Children()[0].get(), group->Children()[1].get()});
    EXPECT_NEAR(redone.left, moved.left, 1e-3);
    EXPECT_NEAR(redone.top, moved.top, 1e-3);
    Shot("editor-07-redone");

    // Save As writes a file that reads back equal.
    const QString saved = harness.DataFolder() + QStringLiteral("/Garden.kyx");
    savePicker->answer = saved;
    harness.Click(harness.Find("SaveAsButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->HasDocumentBeenSaved(); }, 5000));
    const auto reread = OpenFile(saved);
    ASSERT_TRUE(reread);
    EXPECT_EQ(Kyx(*reread), Kyx(Doc()));
    EXPECT_EQ(Vm()->ProjectName(), QStringLiteral("Garden"));
    EXPECT_EQ(harness.Find("projectName")->property("text").toString(), QStringLiteral("Garden"));

    // Open… brings another design into a new editor.
    openPicker->answer = testing_support::TestDataPath(QStringLiteral("/document/kyx/nested-groups.kyx"));
    harness.Click(harness.Find("OpenButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Canvas() && Vm() && std::abs(Vm()->CraftingDocument()->HeightInMm() - 200) < 1e-3; }, 5000));
    EXPECT_EQ(Vm()->ProjectName(), QStringLiteral("nested-groups"));
    EXPECT_EQ(Doc().RootElement()->Children().size(), 2u);
    Shot("editor-08-opened-another");

    // The backdrop follows a theme switch.
    const int renders = Canvas()->LandedRenders();
    harness.SetTheme(shell::AppTheme::Dark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas()->LandedRenders() > renders; }, 5000));
    shot = Shot("editor-09-dark");
    EXPECT_EQ(shot.pixelColor(Scene({150, 200}) + QPoint(0, 8)),
              shell::AppColors::GetColor(QStringLiteral("WizardBackground")));
}

} // namespace
