// The project page's preview against a small view model with the members the
// page uses: the first paint and its zoom, what a frame draws and in which
// order, picking by material, arranging by hand, resizing, and a real
// offscreen window showing the worker's frame.
#include "EditorTestSupport.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "editor/canvas/ProjectPreviewItem.h"
#include "gfx/PictureRecorder.h"
#include "shell/viewmodels/BindableBase.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using editor::ProjectPreviewItem;
using geometry::TouchActionType;

class TestProjectViewModel : public shell::BindableBase, public editor::ICraftingProjectPreviewViewModel {
public:
    std::shared_ptr<document::ICraftingDocument> document;
    gfx::Matrix drawMatrix = gfx::Matrix::makeAll(0, 0, 0, 0, 0, 0, 0, 0, 0);
    float matWidth = 304.8f, matHeight = 304.8f;
    QString matImage = QStringLiteral("Mat_12x12");
    QColor material = QColor(255, 0, 0);
    std::optional<QString> sizeKey = QStringLiteral("letter");
    float sizeWidth = 215.9f, sizeHeight = 279.4f;
    bool canPrint = true;
    bool hasSelection = false;
    bool manual = true;
    int arrange = 0;
    float zoomByPercentage = 100;
    int redraws = 0, resets = 0, bumps = 0;

    shell::BindableBase* Notifier() override { return this; }
    std::shared_ptr<document::ICraftingDocument> CurrentCraftingDocument() override { return document; }
    gfx::Matrix DrawMatrix() const override { return drawMatrix; }
    void SetDrawMatrix(const gfx::Matrix& matrix) override { drawMatrix = matrix; }
    float CraftingMatWidthInMm() const override { return matWidth; }
    float CraftingMatHeightInMm() const override { return matHeight; }
    QString CraftingMatImage() const override { return matImage; }
    QColor SelectedMaterialColor() const override { return material; }
    std::optional<QString> SelectedMaterialSizeKey() const override { return sizeKey; }
    float MaterialSizeWidthInMm() const override { return sizeWidth; }
    float MaterialSizeHeightInMm() const override { return sizeHeight; }
    bool CanPrint() const override { return canPrint; }
    void SetHasSelection(bool value) override { hasSelection = value; }
    bool ManualSwitch() const override { return manual; }
    int ArrangeCutPieces() const override { return arrange; }
    float ZoomByPercentage() const override { return zoomByPercentage; }
    void IncrementPreviewRedrawCounter() override {
        ++redraws;
        RaisePropertyChanged("PreviewRedrawCounter");
    }
    void IncrementPreviewResetSelectionCounter() override {
        ++resets;
        RaisePropertyChanged("PreviewResetSelectionCounter");
    }
    void BumpPrintElements() override { ++bumps; }
};

std::string Piece(const char* type, float x, float y, const char* material, const char* extra = "") {
    const std::string l = std::to_string(x), t = std::to_string(y), r = std::to_string(x + 30),
                      b = std::to_string(y + 30);
    return std::string("<path crafting-type=\"") + type + "\" fill=\"" +
           (std::string(type) == "print" ? "#d02020" : "none") + "\" stroke=\"#000000\" stroke-width=\"0.5\" " +
           "material-color=\"" + material + "\" d=\"M" + l + " " + t + " L" + r + " " + t + " L" + r + " " + b +
           " L" + l + " " + b + " Z\" " + extra + " />";
}

// A cut piece first, then a print piece, in red material; a green piece; an
// attached pair in red.
std::shared_ptr<document::ICraftingDocument> Design() {
    return OpenKyx(Piece("cut", 20, 20, "#ff0000") + Piece("print", 60, 20, "#ff0000") +
                       Piece("cut", 100, 20, "#00ff00") + "<g attached='true'>" + Piece("cut", 20, 80, "#ff0000") +
                       Piece("cut", 60, 80, "#ff0000") + "</g>",
                   215, 279);
}

struct Preview {
    TestProjectViewModel vm;
    ProjectPreviewItem item;
    Preview() {
        vm.document = Design();
        item.setSize(QSizeF(800, 600));
        item.SetViewModel(&vm, &vm);
        item.ZoomToCanvas();
    }
    gfx::Picture Record() {
        gfx::Matrix full;
        const std::function<void(gfx::Canvas&)> painter = item.MakePainter(800, 600, full);
        gfx::PictureRecorder recorder;
        painter(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 800, 600)));
        return recorder.finishRecordingAsPicture();
    }
    gfx::Point View(gfx::Point document) const { return item.FullMatrix().mapPoint(document); }
    void Touch(TouchActionType action, gfx::Point view, std::int64_t id = 1) {
        item.RaiseTouch({id, action, view});
    }
    void Tap(gfx::Point document) {
        Touch(TouchActionType::Pressed, View(document));
        Touch(TouchActionType::Released, View(document));
    }
    void Drag(gfx::Point fromDocument, gfx::Point byView) {
        const gfx::Point from = View(fromDocument);
        Touch(TouchActionType::Pressed, from);
        for (int i = 1; i <= 5; ++i)
            Touch(TouchActionType::Moved, {from.x + byView.x * i / 5, from.y + byView.y * i / 5});
        Touch(TouchActionType::Released, {from.x + byView.x, from.y + byView.y});
    }
    std::vector<document::ICraftingDocumentElement*> Selected() {
        return vm.document->SelectedObjectsAndGroups().toVector();
    }
};

TEST(ProjectPreview, TheFirstPaintDrawsNothingAndZoomsToTheMat5msLater) {
    TestProjectViewModel vm;
    vm.document = Design();
    ProjectPreviewItem item;
    item.setSize(QSizeF(800, 600));
    item.SetViewModel(&vm, &vm);
    editor::PaintSurfaceEventArgs args{800, 600, 1, {}, {}};
    item.OnPaintSurface(args);
    EXPECT_FALSE(args.Painter);
    EXPECT_EQ(vm.drawMatrix.getScaleX(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm.drawMatrix.getScaleX() != 0; }, 1000));
    // Fitted with 5 screen millimetres each side, the mat's middle on the view's.
    const float padding = 10 / 25.4f * 160;
    EXPECT_NEAR(vm.drawMatrix.getScaleX(), (600 - padding) / 304.8f, 1e-4);
    const gfx::Point middle = item.FullMatrix().mapXY(152.4f, 152.4f);
    EXPECT_NEAR(middle.x, 400, 1e-3);
    EXPECT_NEAR(middle.y, 300, 1e-3);
    item.OnPaintSurface(args);
    EXPECT_TRUE(args.Painter);
}

TEST(ProjectPreview, AFrameDrawsMatMaterialBoundaryAndMarksThenPrintUnderCut) {
    struct Row {
        std::optional<QString> key;
        gfx::Rect boundary;
        float right, bottom; // of the marks
    };
    // A letter sheet: 20 mm margins, 30 mm at the bottom of a portrait sheet or the right of a landscape one.
    for (const Row& row : std::vector<Row>{
             {QStringLiteral("letter"), gfx::Rect::fromLTRB(20, 20, 195.9f, 249.4f), 205.9f, 259.4f},
             {std::nullopt, gfx::Rect::fromLTRB(20, 20, 195.9f, 249.4f), 205.9f, 259.4f},
             {QStringLiteral("letter-landscape"), gfx::Rect::fromLTRB(20, 20, 185.9f, 259.4f), 195.9f, 269.4f}}) {
        Preview p;
        p.vm.sizeKey = row.key;
        const gfx::Picture picture = p.Record();
        const auto& ops = picture.ops();
        std::vector<std::string> order;
        std::optional<gfx::Rect> boundary, marks;
        for (const gfx::PictureOp& op : ops) {
            using Kind = gfx::PictureOp::Kind;
            if (op.kind == Kind::Clear && op.color == 0xFF9E9E9Eu)
                order.push_back("clear");
            else if (op.kind == Kind::DrawPicture)
                order.push_back("mat");
            else if (op.kind == Kind::DrawPath && op.paint->getColor() == 0xFFFF0000u &&
                     op.paint->getStyle() == gfx::Paint::Style::Fill)
                order.push_back("material");
            else if (op.kind == Kind::DrawPath && op.paint->getColor() == 0xFF808080u) {
                order.push_back("boundary");
                boundary = op.path.bounds();
                EXPECT_EQ(op.paint->getStrokeWidth(), 1);
            } else if (op.kind == Kind::DrawPath && op.paint->getStyle() == gfx::Paint::Style::Stroke &&
                       op.paint->getStrokeWidth() == 1 && op.paint->getColor() == 0xFF000000u && !marks) {
                order.push_back("marks");
                marks = op.path.bounds();
            } else if (op.kind == Kind::DrawPath && op.paint->getColor() == 0xFFD02020u)
                order.push_back("print piece");
            else if (op.kind == Kind::DrawPath && order.back() != "cut pieces" && order.back() != "marks" &&
                     op.paint->getStyle() == gfx::Paint::Style::Stroke && op.paint->getColor() == 0xFF000000u &&
                     std::find(order.begin(), order.end(), "print piece") != order.end())
                order.push_back("cut pieces");
        }
        EXPECT_EQ(order, (std::vector<std::string>{"clear", "mat", "material", "boundary", "marks", "print piece",
                                                   "cut pieces"}))
            << row.key.value_or("none").toStdString();
        ASSERT_TRUE(boundary && marks);
        EXPECT_NEAR(boundary->left, row.boundary.left, 1e-3);
        EXPECT_NEAR(boundary->right, row.boundary.right, 1e-3);
        EXPECT_NEAR(boundary->bottom, row.boundary.bottom, 1e-3);
        EXPECT_EQ(marks->left, 10);
        EXPECT_EQ(marks->top, 10);
        EXPECT_NEAR(marks->right, row.right, 1e-3);
        EXPECT_NEAR(marks->bottom, row.bottom, 1e-3);
    }

    // Without printing, no boundary and no marks; without a mat, no picture.
    Preview p;
    p.vm.canPrint = false;
    p.vm.matImage.clear();
    p.vm.RaisePropertyChanged("CraftingMatImage");
    EXPECT_FALSE(p.item.HasMatPicture());
    const gfx::Picture plain = p.Record();
    for (const gfx::PictureOp& op : plain.ops()) {
        EXPECT_NE(op.kind, gfx::PictureOp::Kind::DrawPicture);
        if (op.kind == gfx::PictureOp::Kind::DrawPath) {
            EXPECT_NE(op.paint->getColor(), 0xFF808080u);
        }
    }
}

TEST(ProjectPreview, EveryMatDrawingLoadsAndCoversTheMatInMillimetres) {
    for (const char* name : {"Mat_12x12", "Mat_24x12_Ls", "Mat_24x12_Pt", "Mat_24x24"}) {
        Preview p;
        p.vm.matImage = QString::fromLatin1(name);
        p.vm.RaisePropertyChanged("CraftingMatImage");
        EXPECT_TRUE(p.item.HasMatPicture()) << name;
    }
    Preview p;
    p.vm.matImage = QStringLiteral("Mat_none");
    p.vm.RaisePropertyChanged("CraftingMatImage");
    EXPECT_FALSE(p.item.HasMatPicture());
    p.Record(); // the rest still draws
}

TEST(ProjectPreview, ColoursWithinEightTenthsAreTheSameMaterial) {
    struct Row {
        document::CraftingDocumentRGB rgb;
        QColor color;
        bool same;
    };
    for (const Row& row : std::vector<Row>{{{255, 0, 0}, QColor(255, 0, 0), true},
                                           {{255, 0, 0}, QColor::fromRgbF(254.3f / 255, 0, 0), true},
                                           {{255, 0, 0}, QColor::fromRgbF(254.1f / 255, 0, 0), false},
                                           {{10, 20, 30}, QColor::fromRgbF(10.7f / 255, 20 / 255.0f, 29.3f / 255), true},
                                           {{10, 20, 30}, QColor(10, 21, 30), false}})
        EXPECT_EQ(ProjectPreviewItem::ColoursAreEquivalent(row.rgb, row.color), row.same) << row.color.name().toStdString();
}

TEST(ProjectPreview, TapsPickOnlyPiecesOfTheChosenMaterialAndWholeAttachedGroups) {
    Preview p;
    p.Tap({35, 35});
    ASSERT_EQ(p.Selected().size(), 1u);
    EXPECT_TRUE(p.item.SelectionRectangle());
    EXPECT_TRUE(p.vm.hasSelection);

    // Another material: nothing selected, the selection cleared.
    p.Tap({115, 35});
    EXPECT_TRUE(p.Selected().empty());
    EXPECT_FALSE(p.item.SelectionRectangle());
    EXPECT_FALSE(p.vm.hasSelection);

    // A member of an attached group selects the group.
    p.Tap({35, 95});
    const std::vector<document::ICraftingDocumentElement*> selected = p.Selected();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front()->Children().size(), 2u) << "the attached group";
    ASSERT_TRUE(p.item.SelectionRectangle());
    EXPECT_EQ(p.item.SelectionRectangle()->BoxType(), editor::SvgSelectionRectangle::Type::group);
    EXPECT_NEAR(p.item.SelectionRectangle()->Bounds().width(), 70, 1);

    // Resetting the selection picks the first piece of the material.
    p.vm.RaisePropertyChanged("PreviewResetSelectionCounter");
    ASSERT_EQ(p.Selected().size(), 1u);
    EXPECT_NEAR(p.item.SelectionRectangle()->Bounds().left, 20, 1);
}

TEST(ProjectPreview, ArrangingByHandDecidesWhetherTapsSelectAndDragsMovePieces) {
    {
        Preview p;
        p.vm.manual = false;
        p.Tap({35, 35});
        EXPECT_TRUE(p.Selected().empty());
        const float before = p.vm.drawMatrix.getTranslateX();
        p.Drag({35, 35}, {50, 0});
        EXPECT_NEAR(p.vm.drawMatrix.getTranslateX() - before, 50, 0.5) << "a drag pans";
    }
    {
        Preview p;
        p.vm.arrange = 1; // arranged by the machine's order: no hand arranging either
        p.Tap({35, 35});
        EXPECT_TRUE(p.Selected().empty());
    }
    Preview p;
    p.Tap({35, 35});
    ASSERT_TRUE(p.item.SelectionRectangle());
    p.Record(); // the box measures its handles as it paints
    document::ICraftingDocumentElement* piece = p.Selected().front();
    const gfx::Matrix panned = p.vm.drawMatrix;
    const float scale = panned.getScaleX();
    p.Drag({35, 35}, {10 * scale, 5 * scale});
    const std::optional<gfx::Rect> moved = document::CraftingExtensions::CalculateTotalTransformedBounds(
        std::vector<document::ICraftingDocumentElement*>{piece});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->left, 30, 0.2);
    EXPECT_NEAR(moved->top, 25, 0.2);
    EXPECT_EQ(p.vm.drawMatrix.getTranslateX(), panned.getTranslateX()) << "no pan while moving a piece";

    // The turning handle turns the piece about its middle.
    const auto handles = p.item.SelectionRectangle()->RotationHandlePaths();
    ASSERT_FALSE(handles.empty());
    const gfx::Rect handle = *handles.front().SKPath.bounds();
    const gfx::Point grip{handle.centerX(), handle.centerY()};
    const gfx::Point centre = p.item.SelectionRectangle()->CenterPoint();
    // A quarter turn around the middle, in steps.
    const float radius = std::hypot(grip.x - centre.x, grip.y - centre.y);
    const gfx::Point start = p.View(grip);
    p.Touch(TouchActionType::Pressed, start);
    for (int i = 1; i <= 9; ++i) {
        const float a = -1.5707963f + 1.5707963f * i / 9;
        p.Touch(TouchActionType::Moved, p.View({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
    }
    p.Touch(TouchActionType::Released, p.View({centre.x + radius, centre.y}));
    // The first move only starts the drag: eight of the nine steps turn.
    EXPECT_NEAR(std::abs(p.item.SelectionRectangle()->RotationInRadians()), 1.5708 * 8 / 9, 0.05);
}

TEST(ProjectPreview, ZoomByPercentageAndPinchKeepTheirCentres) {
    Preview p;
    const gfx::Point docAtMiddle = p.item.FullMatrix().invert()->mapXY(400, 300);
    p.vm.zoomByPercentage = 150;
    p.vm.RaisePropertyChanged("ZoomByPercentage");
    const gfx::Point stays = p.item.FullMatrix().mapPoint(docAtMiddle);
    EXPECT_NEAR(stays.x, 400, 1e-2);
    EXPECT_NEAR(stays.y, 300, 1e-2);

    geometry::TouchEventsSanitizer& sanitizer = p.item.Handler().Sanitizer();
    const gfx::Point pivotDoc = p.item.FullMatrix().invert()->mapXY(200, 100);
    sanitizer.OnTwoFingerPinch(sanitizer, 2, {200, 100});
    const gfx::Point pivot = p.item.FullMatrix().mapPoint(pivotDoc);
    EXPECT_NEAR(pivot.x, 200, 1e-2);
    EXPECT_NEAR(pivot.y, 100, 1e-2);

    // The touch mapping inverts the full matrix.
    const gfx::Point back = sanitizer.CanvasViewDrawCoordToDocument(p.View({50, 60}));
    EXPECT_NEAR(back.x, 50, 1e-3);
    EXPECT_NEAR(back.y, 60, 1e-3);
}

TEST(ProjectPreview, ABurstOfResizesZoomsOnce) {
    Preview p;
    for (int i = 0; i < 6; ++i)
        p.item.setSize(QSizeF(700 + i, 500 + i));
    QTest::qWait(60);
    EXPECT_EQ(p.item.SizeZooms(), 1);
    const gfx::Point middle = p.item.FullMatrix().mapXY(152.4f, 152.4f);
    EXPECT_NEAR(middle.x, 705 / 2.0, 1e-2);
    EXPECT_NEAR(middle.y, 505 / 2.0, 1e-2);
}

TEST(ProjectPreview, FlippingForReverseCuttingResetsRecomputesAndRedraws) {
    Preview p;
    p.item.SwitchFlipForReverseCuttingToggled();
    EXPECT_EQ(p.vm.resets, 1);
    EXPECT_EQ(p.vm.bumps, 1);
    EXPECT_EQ(p.vm.redraws, 1);
    EXPECT_FALSE(p.Selected().empty()) << "manual mode selects the first piece";
}

TEST(ProjectPreview, AnOffscreenWindowShowsTheWorkersFrame) {
    TestProjectViewModel vm;
    vm.document = Design();
    vm.matWidth = vm.sizeWidth; // no mat: the preview fits the material
    vm.matHeight = vm.sizeHeight;
    vm.matImage.clear();
    QQuickWindow window;
    window.resize(500, 600);
    auto* item = new ProjectPreviewItem(window.contentItem());
    item->setSize(QSizeF(500, 600));
    item->SetViewModel(&vm, &vm);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->RenderedFrames() > 0 && !item->IsRendering(); }, 10000));
    QImage shot = window.grabWindow();
    const QString dir = QDir::current().filePath(QStringLiteral("test-artifacts"));
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/project-preview-01-letter.png"));
    const float ratio = static_cast<float>(window.effectiveDevicePixelRatio());
    const auto pixel = [&](gfx::Point document) {
        const gfx::Point view = item->FullMatrix().mapPoint(document);
        return shot.pixelColor(static_cast<int>(view.x / ratio * shot.devicePixelRatio()),
                               static_cast<int>(view.y / ratio * shot.devicePixelRatio()));
    };
    EXPECT_EQ(pixel({150, 200}), QColor(255, 0, 0)) << "the material";
    EXPECT_EQ(pixel({75, 35}), QColor(0xd0, 0x20, 0x20)) << "a printed piece";
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x9e, 0x9e, 0x9e)) << "the backdrop";

    // A pan shows the old frame moved at once, then the new one lands.
    const int frames = item->RenderedFrames();
    gfx::Matrix panned = vm.drawMatrix;
    panned.postTranslate(40, 0);
    vm.drawMatrix = panned;
    item->InvalidateSurface();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->RenderedFrames() > frames && !item->IsRendering(); }, 10000));
    shot = window.grabWindow();
    shot.save(dir + QStringLiteral("/project-preview-02-panned.png"));
    EXPECT_EQ(pixel({75, 35}), QColor(0xd0, 0x20, 0x20));
    delete item;
}

} // namespace
