// The editor's view settings on real preferences: defaults, colour texts,
// notifications on every assignment, the unit switch, the preset sizes, the
// rubber band and the view-to-document mapping against the paint matrix.
#include "EditorTestSupport.h"

#include "editor/canvas/EditorCanvasController.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using editor::CraftingMachineCanvasPageViewModel;

QString Stored(EditorFixture& f, const char* key) {
    return f.preferences->Get(QString::fromLatin1(key), QStringLiteral("<none>"));
}

TEST(CanvasViewSettings, AFreshInstallationShowsGridAndRulerOnWhite) {
    EditorFixture f;
    EXPECT_TRUE(f.vm->ViewPanel()->IsGridVisible());
    EXPECT_TRUE(f.vm->ViewPanel()->IsRulerVisible());
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->GridSizeInMm(), 10);
    EXPECT_EQ(f.vm->ViewPanel()->GridColor(), QColor(0x70, 0x92, 0xBE));
    EXPECT_EQ(f.vm->ViewPanel()->BackgroundColor(), QColor(Qt::white));
    EXPECT_EQ(f.vm->ViewPanel()->InvalidGridColor(), QColor(0xFF, 0, 0));
    EXPECT_FALSE(f.vm->Multiply()->TilesVisible());
    EXPECT_EQ(f.vm->DrawMatrix(), gfx::Matrix());
    f.vm->Multiply()->SetMultiplySelectionState(editor::MultiplySelectionEnum::Tiles);
    EXPECT_TRUE(f.vm->Multiply()->TilesVisible());
}

TEST(CanvasViewSettings, ColoursAreStoredAsTruncatedArgbTexts) {
    struct Row {
        QColor colour;
        const char* text;
    };
    const Row rows[] = {
        {QColor(Qt::white), "#FFFFFFFF"},
        {QColor::fromRgbF(0.2f, 0.4f, 0.6f), "#FF336699"},
        {QColor::fromRgbF(0.999f, 0, 0), "#FFFE0000"},
        {QColor::fromRgbF(0, 0, 1, 0.5f), "#7F0000FF"},
    };
    EditorFixture f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        f.vm->ViewPanel()->SetBackgroundColor(row.colour);
        EXPECT_EQ(Stored(f, "BackgroundColor"), QLatin1String(row.text));
        f.vm->ViewPanel()->SetGridColor(row.colour);
        EXPECT_EQ(Stored(f, "GridColor"), QLatin1String(row.text));
        EXPECT_EQ(f.vm->ViewPanel()->GridColor().rgba(), QColor::fromString(QLatin1String(row.text)).rgba())
            << "the getter reads the stored text back";
    }
    f.preferences->Set(QStringLiteral("GridColor"), QStringLiteral("not a colour"));
    EXPECT_EQ(f.vm->ViewPanel()->GridColor(), QColor(0x70, 0x92, 0xBE)) << "an unreadable text falls back to the default";
}

TEST(CanvasViewSettings, SettersStoreAndRaiseOnEveryAssignment) {
    EditorFixture f;
    QStringList raised;
    QObject::connect(f.vm->ViewPanel(), &shell::BindableBase::propertyRaised,
                     [&](const QString& name) { raised << name; });
    struct Row {
        const char* name;
        std::function<void()> assign;
    };
    const Row rows[] = {
        {"IsGridVisible", [&] { f.vm->ViewPanel()->SetIsGridVisible(true); }},
        {"IsRulerVisible", [&] { f.vm->ViewPanel()->SetIsRulerVisible(true); }},
        {"GridSizeInMm", [&] { f.vm->ViewPanel()->SetGridSizeInMm(10); }},
        {"GridColor", [&] { f.vm->ViewPanel()->SetGridColor(f.vm->ViewPanel()->GridColor()); }},
        {"BackgroundColor", [&] { f.vm->ViewPanel()->SetBackgroundColor(Qt::white); }},
        {"ZoomByPercentage", [&] { f.vm->ViewPanel()->OnZoomIn(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        raised.clear();
        row.assign();
        row.assign();
        EXPECT_EQ(raised, QStringList(2, QString::fromLatin1(row.name))) << "the same value raises again";
    }
    EXPECT_EQ(Stored(f, "IsGridVisible"), QLatin1String("true"));
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->ZoomByPercentage(), 110);
    f.vm->ViewPanel()->OnZoomOut();
    EXPECT_EQ(f.vm->ViewPanel()->ZoomByPercentage(), 90.90908813476562f);
    f.vm->ViewPanel()->SetIsGridVisible(false);
    EXPECT_FALSE(f.Make()->IsGridVisible()) << "another editor reads the stored preference";
}

TEST(CanvasViewSettings, SwitchingTheUnitResetsTheGrid) {
    EditorFixture f;
    f.vm->ViewPanel()->SetGridSizeInMm(7.5f);
    // The settings page sends the message before it stores the new unit.
    f.messages->Send(QStringLiteral("MeasurementChanged"));
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->GridSizeInMm(), 12.7f);
    f.preferences->Set(QStringLiteral("Units"), QStringLiteral("inch"));
    f.messages->Send(QStringLiteral("MeasurementChanged"));
    EXPECT_FLOAT_EQ(f.vm->ViewPanel()->GridSizeInMm(), 10.0f);
    f.preferences->Set(QStringLiteral("Units"), QStringLiteral("mm"));
    f.vm.reset();
    f.messages->Send(QStringLiteral("MeasurementChanged")); // a gone view model is not called
    EXPECT_DOUBLE_EQ(f.preferences->Get(QStringLiteral("GridSizeInMm"), 0.0), 10.0);
}

TEST(CanvasViewSettings, PresetsMatchTheCanvasSizeExactlyInFloats) {
    EditorFixture f;
    const QList<editor::MaterialSizeItem*>& presets = f.vm->ViewPanel()->PresetCanvasSizes();
    ASSERT_EQ(presets.size(), 12);
    EXPECT_EQ(f.vm->ViewPanel()->CustomPresetCanvasSize(), presets.front());
    EXPECT_EQ(presets[1]->HeightInMm(), 304.79998779296875f);
    EXPECT_EQ(presets[4]->WidthInMm(), 215.89999389648438f);
    struct Row {
        float width;
        float height;
        const char* key;
    };
    const Row rows[] = {
        {210, 297, "a4-portrait"},       {297, 210, "a4-landscape"},   {215.9f, 279.4f, "letter-portrait"},
        {215.9f, 280, "custom"},         {210.05f, 297, "custom"},     {304.8f, 304.8f, "12-inch-by-12-inch"},
        {420, 297, "a3-landscape"},      {-1, -1, "custom"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        f.vm->SetSvgCanvasWidth(row.width);
        f.vm->SetSvgCanvasHeight(row.height);
        EXPECT_EQ(f.vm->ViewPanel()->SelectedPresetCanvasSize()->Key(), QLatin1String(row.key));
    }
}

TEST(CanvasViewSettings, ChoosingAPresetSizesTheSheetOnceAndCustomChangesNothing) {
    EditorFixture f;
    f.Open(OpenKyx(""));
    const int counter = f.vm->SvgElementCounter();
    f.vm->ViewPanel()->SetSelectedPresetCanvasSize(f.vm->ViewPanel()->CustomPresetCanvasSize());
    EXPECT_FLOAT_EQ(f.vm->SvgCanvasWidth(), 300);
    EXPECT_EQ(f.vm->SvgElementCounter(), counter);

    editor::MaterialSizeItem* twelve = f.vm->ViewPanel()->PresetCanvasSizes()[1];
    f.vm->ViewPanel()->SetSelectedPresetCanvasSize(twelve);
    EXPECT_EQ(f.vm->SvgCanvasWidth(), 304.8f);
    EXPECT_EQ(f.vm->SvgCanvasHeight(), 304.8f);
    EXPECT_EQ(f.vm->ViewPanel()->SelectedPresetCanvasSize(), twelve) << "the nested size change does not re-select";
    EXPECT_EQ(f.vm->SvgElementCounter(), counter + 1);
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_FLOAT_EQ(f.Doc().WidthInMm(), 304.8f);
    EXPECT_EQ(UndoCount(f.Doc()), 1);
}

TEST(CanvasViewSettings, RubberBandIsNormalised) {
    EditorFixture f;
    EXPECT_FALSE(f.vm->ViewPanel()->RectForZoomToRect());
    f.vm->ViewPanel()->zoomToRectanglePoints = {{50, 80}, {10, 20}};
    const gfx::Rect r = *f.vm->ViewPanel()->RectForZoomToRect();
    EXPECT_EQ(r, gfx::Rect::fromLTRB(10, 20, 50, 80));
    EXPECT_FALSE(editor::CraftingViewPanel::GetTotalBoundsF({}));
}

TEST(CanvasViewSettings, ViewPixelsMapBackThroughThePaintMatrixOnOddSurfaces) {
    struct Row {
        QSizeF view;
        gfx::Matrix draw;
    };
    const Row rows[] = {
        {QSizeF(801, 601), gfx::Matrix()},
        {QSizeF(801, 600), gfx::Matrix::then(gfx::Matrix::scale(2.5f, 2.5f), gfx::Matrix::translate(-13.25f, 7))},
        {QSizeF(1000.5, 333), gfx::Matrix::then(gfx::Matrix::scale(0.37f, 0.37f), gfx::Matrix::translate(3, 9.5f))},
    };
    for (const Row& row : rows) {
        EditorFixture f;
        f.Open(OpenKyx("", 300, 200));
        editor::EditorCanvasController controller;
        controller.SetViewModel(f.vm.get());
        controller.SetViewSize(row.view);
        f.vm->SetDrawMatrix(row.draw);
        f.vm->SetDrawBounds(QRect(0, 0, controller.SurfaceWidth(), controller.SurfaceHeight()));
        for (const gfx::Point document : {gfx::Point{0, 0}, gfx::Point{150, 100}, gfx::Point{300.5f, -20}}) {
            const gfx::Point back = f.vm->CanvasViewDrawCoordToDocument(controller.PaintMatrix().mapPoint(document));
            EXPECT_NEAR(back.x, document.x, 1e-3);
            EXPECT_NEAR(back.y, document.y, 1e-3);
        }
    }
}

} // namespace
